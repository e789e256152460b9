/*
 * Listens on a free loopback port and serves one connection at a time on its own thread: it reads
 * up to the blank line that ends the request head, stores the head, then replies, cuts the reply
 * short or stays silent. The test thread and the server thread share the stop flag and the stored
 * heads under one mutex. The destructor raises the flag, wakes a silent connection and joins the
 * thread before closing the socket.
 */
#pragma once
// A one-thread HTTP server on a loopback port for transport tests: it answers every connection the way
// its mode says and keeps the request heads it read.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace servicestest {

class LoopbackServer {
 public:
  enum class Mode { Answer, Silent, CutShort };

  LoopbackServer(Mode mode, int status = 200, std::string body = {}) : mode_(mode), status_(status), body_(std::move(body)) {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
    addr.sin_port = 0;
    ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listen_, 8);
    socklen_t len = sizeof addr;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started in the constructor body because Run uses the mutex and the flag, which are declared
    // after thread_ and so are initialised later.
    thread_ = std::thread([this] { Run(); });
  }
  ~LoopbackServer() {
    {
      // The flag changes under the mutex so that a silent connection cannot miss it between
      // testing the flag and going to sleep.
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    ::close(listen_);
  }

  // A port on which nothing listens (bound once, then closed).
  static int ClosedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
  }

  std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + "/" + path; }
  std::vector<std::string> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  bool Stopped() {
    std::lock_guard lock(mutex_);
    return stop_;
  }

  void Run() {
    while (!Stopped()) {
      pollfd p{listen_, POLLIN, 0};
      // The 20 millisecond limit bounds how long a stop request goes unnoticed.
      if (::poll(&p, 1, 20) <= 0) continue;
      const int c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      Serve(c);
      ::close(c);
    }
  }

  void Serve(int c) {
    std::string head;
    char buf[1024];
    while (head.find("\r\n\r\n") == std::string::npos && !Stopped()) {
      pollfd p{c, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = ::recv(c, buf, sizeof buf, 0);
      // A client that leaves before finishing its head is neither recorded nor answered.
      if (n <= 0) return;
      head.append(buf, static_cast<size_t>(n));
    }
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(head);
    }
    if (mode_ == Mode::Silent) {
      // Holds the connection without a word until the test ends.
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_; });
      return;
    }
    std::string reply = "HTTP/1.1 " + std::to_string(status_) + " Status\r\nContent-Type: text/plain\r\n";
    if (mode_ == Mode::CutShort) {
      // Promises 100 bytes but sends 10; Run then closes the connection, so the client sees a body
      // that ends early.
      reply += "Content-Length: 100\r\nConnection: close\r\n\r\n" + std::string(10, 'x');
    } else {
      reply += "Content-Length: " + std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
    }
    ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
  }

  Mode mode_;
  int status_;
  std::string body_;
  int listen_ = -1;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::vector<std::string> requests_;
};

}  // namespace servicestest

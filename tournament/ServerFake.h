#pragma once
// The local responder of every game-server POST, 0.5 s of game time later; nothing is sent. It answers
// the game configuration (the device's time), the event list (empty), the player record (the first body
// it received), the tournament configuration (built here) and the opponent search (403: none); every
// other endpoint gets status 200 and an empty body.
#include <functional>
#include <map>
#include <utility>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class ServerFake {
 public:
  static constexpr double kReplyDelay = 0.5;  // seconds of game time
  static constexpr size_t kMaxNameBytes = 64;  // the longest name a rename takes

  static void CreatePOST(const std::string& url, const nlohmann::json& param,
                         std::function<void(int status, const std::string& body)> callback);
  // The envelope answering "get-game-config".
  static std::string GetGameConfig();
  // The player record kept for the run and every canned reply are forgotten (tests).
  static void ResetForTests();
  // Tests: the endpoint answers this status and body until the reset.
  static void SetCannedReplyForTests(const std::string& endpoint, int status, std::string body);
  // The text after the last "/" (the whole url without one).
  static std::string_view EndpointOf(std::string_view url);

 private:
  static std::string Envelope(const nlohmann::json& data);
  static std::optional<nlohmann::json>& PlayerRecord();
  static std::map<std::string, std::pair<int, std::string>, std::less<>>& Canned();
};

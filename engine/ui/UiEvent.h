#pragma once
// A list of listeners for a widget's event (onClick, onValueChanged, ...). Listeners may add or remove
// listeners while it is invoked: removals take effect at once, additions wait for the next invoke.
// Copying a widget (Instantiate) does not copy its listeners: they belong to whoever added them.
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  UiEvent() = default;
  UiEvent(const UiEvent&) {}
  UiEvent& operator=(const UiEvent&) { return *this; }

  // Returns an id for RemoveListener.
  int AddListener(Listener fn) {
    entries_.push_back({nextId_, std::move(fn), true});
    return nextId_++;
  }
  void RemoveListener(int id) {
    for (auto& e : entries_)
      if (e.id == id) e.live = false;
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) e.live = false;
    Compact();
  }
  int listenerCount() const {
    int n = 0;
    for (auto& e : entries_) n += e.live ? 1 : 0;
    return n;
  }

  void Invoke(Args... args) {
    struct Depth {
      UiEvent& e;
      explicit Depth(UiEvent& ev) : e(ev) { ++e.depth_; }
      ~Depth() {
        --e.depth_;
        e.Compact();
      }
    } guard(*this);
    const size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
      if (!entries_[i].live) continue;
      Listener fn = entries_[i].fn;  // a copy: the listener may remove itself
      fn(args...);
    }
  }

 private:
  struct Entry {
    int id;
    Listener fn;
    bool live;
  };
  void Compact() {
    if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.live; });
  }
  std::vector<Entry> entries_;
  int nextId_ = 1;
  int depth_ = 0;
};

}  // namespace engine

#pragma once
// A multicast callback of a unit (damage taken, damage dealt, zero hit points). Listeners are keyed so
// they can be removed; invoking walks a copy, so listeners may add or remove listeners while it runs.
#include <functional>
#include <string>
#include <utility>
#include <vector>

template <class... Args>
class UnitCallback {
 public:
  using Fn = std::function<void(Args...)>;

  void Add(std::string key, Fn fn) {
    if (fn) listeners_.push_back({std::move(key), std::move(fn)});
  }
  // Removes every listener with this key.
  void Remove(const std::string& key) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.key == key; });
  }
  bool Has(const std::string& key) const {
    for (const Listener& l : listeners_)
      if (l.key == key) return true;
    return false;
  }
  void Clear() { listeners_.clear(); }
  bool Empty() const { return listeners_.empty(); }
  size_t Count() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    std::vector<Listener> copy = listeners_;
    for (const Listener& l : copy) l.fn(args...);
  }

 private:
  struct Listener {
    std::string key;
    Fn fn;
  };
  std::vector<Listener> listeners_;
};

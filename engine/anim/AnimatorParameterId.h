#pragma once
// An animator parameter looked up by name once per controller binding, so setting it every frame
// compares no strings. Keep one per animator user: it remembers the last animator binding it was
// resolved for and looks the name up again when the controller was replaced or another animator is used.
#include <cstdint>
#include <string>
#include <utility>

namespace engine {

class AnimatorParameterId {
 public:
  explicit AnimatorParameterId(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

 private:
  friend class Animator;
  std::string name_;
  mutable uint64_t binding_ = 0;  // 0: never resolved (bindings start at 1)
  mutable int index_ = -1;
};

}  // namespace engine

#pragma once
// A service that may be absent: the app (or a test) installs one, callers ask Current() and skip the
// call when it is null. The installed object is shared so a caller may keep it for the call's length.
#include <memory>

template <class T>
class OptionalService {
 public:
  static T* Current() { return current_.get(); }
  static void Install(std::shared_ptr<T> service) { current_ = std::move(service); }
  static void Uninstall() { current_.reset(); }

 private:
  static inline std::shared_ptr<T> current_;
};

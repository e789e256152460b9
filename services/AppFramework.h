#pragma once
// The app framework the analytics and remote configuration sit on: a dependency check that completes on
// a later frame, on the main thread, and the switch of analytics collection. Locally there is nothing to
// install, so the check always reports its dependencies available.
#include <functional>
#include <string>

#include "core/Singleton.h"

class AppFramework : public Singleton<AppFramework> {
 public:
  static constexpr const char* kAvailable = "Available";

  void CheckAndFixDependencies(std::function<void(const std::string& status)> done);
  void SetAnalyticsCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }
  bool IsAnalyticsCollectionEnabled() const { return collectionEnabled_; }
  // The framework's default app name.
  static std::string DefaultAppName() { return "[DEFAULT]"; }

 private:
  bool collectionEnabled_ = false;
};

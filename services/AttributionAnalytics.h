#pragma once
// The install-attribution service. It starts once per process, whatever scene asks again.
#include <string>

#include "core/Singleton.h"

class AttributionAnalytics : public Singleton<AttributionAnalytics> {
 public:
  // The first call only: sets the debug mode, keeps the key and app id and starts the service.
  void Init(bool debug, std::string devKey, std::string appId);

  bool IsStarted() const { return started_; }
  bool IsDebug() const { return debug_; }

 private:
  bool started_ = false;
  bool debug_ = false;
  std::string devKey_;  // a secret: never logged
  std::string appId_;
};

#pragma once
// The tournament's view of the device. The player id is the device identifier.
#include <string>

class TourV2Service {
 public:
  static std::string UserID();
  // The platform's identifier of this machine: the system's machine id, "unknown" when it has none.
  static std::string DeviceUniqueIdentifier();
};

#include "tournament/TourV2Service.h"

#include <cctype>
#include <fstream>

std::string TourV2Service::UserID() { return DeviceUniqueIdentifier(); }

std::string TourV2Service::DeviceUniqueIdentifier() {
  static const std::string id = [] {
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
      std::ifstream in(file);
      std::string line;
      if (!std::getline(in, line)) continue;
      std::string hex;
      for (char c : line)
        if (std::isxdigit(static_cast<unsigned char>(c))) hex.push_back(c);
      if (!hex.empty()) return hex;
    }
    return std::string("unknown");
  }();
  return id;
}

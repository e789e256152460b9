#pragma once
// The cross-promotion banner (record "newuser_newgame"); the two names are Base64 forms of UTF-8 texts.
#include <string>

#include "data/assets/AssetReader.h"

class NewUserRemoteData {
 public:
  bool enable = false;   // "00"
  std::string gameName;  // "01"
  std::string idName;    // "02"
};

void ReadNewUserRemoteData(AssetReader& reader, NewUserRemoteData& item);

#pragma once
// The edition the build is for; indexes every per-edition settings list.
#include <string>

enum class GameProviderType {
  ANDROID = 0,          // store edition with ads
  IOS = 1,              // the other mobile platform's edition
  ANDROID_PREMIUM = 2,  // premium edition
};

// "ANDROID", "IOS", "ANDROID_PREMIUM", or the number for any other value.
std::string GameProviderTypeName(GameProviderType type);

/*
 * Names an edition for messages; the switch has no default, so 7 falls through to "7".
 */
#include "core/GameProviderType.h"

std::string GameProviderTypeName(GameProviderType type) {
  switch (type) {
    case GameProviderType::ANDROID:
      return "ANDROID";
    case GameProviderType::IOS:
      return "IOS";
    case GameProviderType::ANDROID_PREMIUM:
      return "ANDROID_PREMIUM";
  }
  return std::to_string(static_cast<int>(type));
}

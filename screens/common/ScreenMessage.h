#pragma once
// The shared message dialog as the menu screens use it: texts already translated.
#include <string>
#include <vector>

#include "core/screens/PopupMessageData.h"
#include "data/BaseItem.h"

namespace ScreenMessage {
// Opens the dialog on the Setup manager; false when the scene has none.
bool Show(PopupMessageData data);
// A notice with one button.
bool Notice(const std::string& title, const std::string& message, PopupMessageData::Action onClose = {});
// The reward layout titled "ui/rewards_name" listing the items.
bool Rewards(std::vector<BaseItem> items);
// The missing-coins question; Yes opens the shop.
bool NotEnoughCoins();
}  // namespace ScreenMessage

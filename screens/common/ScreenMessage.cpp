/*
 * Builds the data for each kind of message and passes it through Show, which opens the dialog and
 * returns the result of OpenScreen.
 */
#include "screens/common/ScreenMessage.h"

#include "core/GameLocalize.h"
#include "core/screens/MenuManagerFactory.h"
#include "screens/home/MenuUIController.h"

namespace ScreenMessage {

bool Show(PopupMessageData data) { return MenuUIController::OpenScreen(MenuType::Setup, PanelType::PopupMessage, data); }

bool Notice(const std::string& title, const std::string& message, PopupMessageData::Action onClose) {
  PopupMessageData data(PopupMessageType::Notice, title, message);
  // An empty onClose, the default, is stored as it is.
  data.onClose = std::move(onClose);
  return Show(std::move(data));
}

bool Rewards(std::vector<BaseItem> items) {
  PopupMessageData data(PopupMessageType::Reward, GameLocalize::GetText("ui/rewards_name"));
  data.items = std::move(items);
  return Show(std::move(data));
}

bool NotEnoughCoins() {
  PopupMessageData data(PopupMessageType::YesNo, GameLocalize::GetText("NOT_ENOUGHT_COIN"),
                        GameLocalize::GetText("NOT_ENOUGHT_COIN_MSG"));
  // Only Yes gets an action here. The lambda captures nothing, so it can run long after this
  // function has returned.
  data.onClickYes = [] { MenuUIController::OpenScreen(MenuType::Setup, PanelType::Shop); };
  return Show(std::move(data));
}

}  // namespace ScreenMessage

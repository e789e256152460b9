#pragma once
// What a message shows and does: its layout, texts, button captions (empty: the translated default) and
// the actions of its buttons and of the back key (empty: nothing runs).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/screens/PopupMessageType.h"
#include "data/BaseItem.h"

class PopupMessageData {
 public:
  using Action = std::function<void()>;

  PopupMessageData() = default;
  explicit PopupMessageData(::PopupMessageType type, std::string title = {}, std::string message = {},
                            std::string buttonYesCap = {}, std::string buttonNoCap = {}, std::string buttonCap = {},
                            Action onClickYes = {}, Action onClose = {}, Action onClickNo = {},
                            std::vector<BaseItem> items = {}, Action onBackKey = {})
      : title(std::move(title)),
        message(std::move(message)),
        buttonYesCap(std::move(buttonYesCap)),
        onClickYes(std::move(onClickYes)),
        buttonNoCap(std::move(buttonNoCap)),
        onClickNo(std::move(onClickNo)),
        items(std::move(items)),
        popupMessageType(type),
        buttonCap(std::move(buttonCap)),
        onClose(std::move(onClose)),
        onBackKey(std::move(onBackKey)) {}

  const std::string& Title() const { return title; }
  const std::string& Message() const { return message; }
  const std::string& ButtonYesCap() const { return buttonYesCap; }
  const Action& OnClickYes() const { return onClickYes; }
  const std::string& ButtonNoCap() const { return buttonNoCap; }
  const Action& OnClickNo() const { return onClickNo; }
  const std::vector<BaseItem>& Items() const { return items; }
  ::PopupMessageType PopupMessageType() const { return popupMessageType; }
  const std::string& ButtonCap() const { return buttonCap; }
  const Action& OnClose() const { return onClose; }

  std::string title;    // first line, in bold
  std::string message;  // may be empty
  std::string buttonYesCap;
  Action onClickYes;  // after the yes button closed the popup
  std::string buttonNoCap;
  Action onClickNo;  // after the no button closed the popup
  std::vector<BaseItem> items;  // the Reward layout's list
  ::PopupMessageType popupMessageType = ::PopupMessageType::Notice;
  std::string buttonCap;  // the single button of Notice and Reward
  Action onClose;         // the single button, or the close cross of Info
  Action onBackKey;       // when the back key closes the popup
};

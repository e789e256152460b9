/*
 * Turns a message payload into one visible dialog layout and wires its buttons. SetData stores the
 * payload and picks a layout method, which clears the old button actions, switches parts on or
 * off, sets texts and captions, and attaches the new actions last. Becoming active or inactive
 * also switches the home panel and troop input off or on. The back key has its own path,
 * HandleOnBackKey, which runs onBackKey rather than a button's action.
 */
#include "core/screens/PopupMessage.h"

#include "core/GameLocalize.h"
#include "core/GameSetup.h"
#include "engine/core/ComponentRegistry.h"
#include "screens/home/MenuUIController.h"
#include "screens/home/PanelHome.h"
#include "platform/localisation/TextCase.h"
#include "battle/ui/TroopInputController.h"

ENGINE_REGISTER_COMPONENT(PopupMessage, "PopupMessage");

namespace {

std::string Upper(std::string_view text) { return platform::UpperText(text); }

void SetButtonVisible(const engine::Handle<engine::Button>& button, bool visible) {
  if (engine::Button* b = button.Get()) b->gameObject()->SetActive(visible);
}

}  // namespace

void PopupMessage::Fields(engine::FieldVisitor& v) {
  SimplePopUpBase::Fields(v);
  v("m_buttonClose", m_buttonClose);
  v("singleButton", singleButton);
  v("multiButtons", multiButtons);
  v("textMsg", textMsg);
  v("itemsUI", itemsUI);
  v("giftsLb", giftsLb);
  v("giftsGo", giftsGo);
}

// An empty message drops the newline as well, so the text does not end in a blank second line.
std::string PopupMessage::FormatText(const std::string& title, const std::string& message) {
  return message.empty() ? "<b>" + title + "</b>" : "<b>" + title + "</b>\n" + message;
}

void PopupMessage::SetCaption(engine::Button* button, const std::string& caption) {
  if (!button) return;
  if (engine::Text* text = button->gameObject()->GetComponentInChildren<engine::Text>(true)) text->SetText(caption);
}

void PopupMessage::SetData(const std::any& data) {
  // The pointer form of any_cast gives null for an empty payload or one of another type instead of
  // throwing; the stored message and layout then stay as they were.
  const PopupMessageData* d = std::any_cast<PopupMessageData>(&data);
  if (!d) return;
  // Kept as a member because HandleOnBackKey reads onBackKey from it later, after this call has
  // returned.
  popupMessageData = *d;
  hasData_ = true;
  const PopupMessageData& m = popupMessageData;
  switch (m.popupMessageType) {
    case PopupMessageType::Notice:
      Open(m.title, m.message, m.buttonCap, m.onClose);
      break;
    case PopupMessageType::Reward:
      OpenReward(m.title, m.message, m.items, m.buttonCap, m.onClose);
      break;
    case PopupMessageType::YesNo:
      OpenYesNo(m.title, m.message, m.buttonYesCap, m.onClickYes, m.buttonNoCap, m.onClickNo);
      break;
    case PopupMessageType::Info:
      OpenInfo(m.title, m.message, m.onClose);
      break;
  }
}

// Sets every switch each time, so no part of the previous layout is left showing. The order is
// cross, text, gifts, single, multi: {false, true, false, true, false} shows the text and the
// single button.
void PopupMessage::Apply(const Layout& layout) {
  SetButtonVisible(m_buttonClose, layout.cross);
  if (engine::Text* t = textMsg.Get()) t->gameObject()->SetActive(layout.text);
  if (engine::GameObject* go = giftsGo.Get()) go->SetActive(layout.gifts);
  SetButtonVisible(singleButton, layout.single);
  for (auto& b : multiButtons) SetButtonVisible(b, layout.multi);
}

void PopupMessage::ClearButtonActions() {
  // Actions of an earlier message must not run for this one.
  if (engine::Button* b = singleButton.Get()) b->onClick.RemoveAllListeners();
  if (engine::Button* b = m_buttonClose.Get()) b->onClick.RemoveAllListeners();
  for (auto& h : multiButtons)
    if (engine::Button* b = h.Get()) b->onClick.RemoveAllListeners();
}

void PopupMessage::Open(const std::string& title, const std::string& message, const std::string& buttonCap,
                        std::function<void()> onClose) {
  ClearButtonActions();
  Apply({false, true, false, true, false});
  if (engine::Text* t = textMsg.Get()) t->SetText(FormatText(title, message));
  // The default caption is used as translated; only a caption from the payload is upper-cased
  // here.
  SetCaption(singleButton.Get(), buttonCap.empty() ? GameLocalize::GetText("CLOSE") : Upper(buttonCap));
  if (engine::Button* b = singleButton.Get()) {
    b->onClick.AddListener([this, onClose = std::move(onClose)] {
      // Closing comes first, so that a message shown by the action is not closed again by this
      // same click.
      OnClose();
      if (onClose) onClose();
    });
  }
}

void PopupMessage::OpenReward(const std::string& title, const std::string& message, const std::vector<BaseItem>& items,
                              const std::string& buttonCap, std::function<void()> onClose) {
  ClearButtonActions();
  Apply({false, false, true, true, false});
  if (engine::Text* t = giftsLb.Get()) t->SetText(FormatText(title, message));
  // Slots are filled from the front and the rest hidden: with 5 slots and 3 items, slots 0 to 2
  // get data and 3 and 4 are switched off. Items beyond the last slot are not shown.
  for (size_t i = 0; i < itemsUI.size(); ++i) {
    BasicItemUI* view = itemsUI[i].Get();
    if (!view) continue;
    if (i < items.size()) view->SetData(items[i]);
    view->SetActive(i < items.size());
  }
  SetCaption(singleButton.Get(), buttonCap.empty() ? GameLocalize::GetText("CLOSE") : Upper(buttonCap));
  if (engine::Button* b = singleButton.Get()) {
    b->onClick.AddListener([this, onClose = std::move(onClose)] {
      // Unlike in the other layouts, the action runs while the popup is still up, and Hide then
      // closes it with the animation instead of at once.
      if (onClose) onClose();
      Hide();
    });
  }
}

void PopupMessage::OpenYesNo(const std::string& title, const std::string& message, const std::string& buttonYesCap,
                             std::function<void()> onClickYes, const std::string& buttonNoCap,
                             std::function<void()> onClickNo) {
  ClearButtonActions();
  Apply({false, true, false, false, true});
  if (engine::Text* t = textMsg.Get()) t->SetText(FormatText(title, message));
  // A list with fewer than two buttons gives null here, which SetCaption and the checks below
  // accept.
  engine::Button* yes = multiButtons.size() > 0 ? multiButtons[0].Get() : nullptr;
  engine::Button* no = multiButtons.size() > 1 ? multiButtons[1].Get() : nullptr;
  SetCaption(yes, Upper(buttonYesCap.empty() ? GameLocalize::GetText("YES") : buttonYesCap));
  SetCaption(no, Upper(buttonNoCap.empty() ? GameLocalize::GetText("NO") : buttonNoCap));
  if (yes) {
    yes->onClick.AddListener([this, onClickYes = std::move(onClickYes)] {
      OnClose();
      if (onClickYes) onClickYes();
    });
  }
  if (no) {
    no->onClick.AddListener([this, onClickNo = std::move(onClickNo)] {
      OnClose();
      if (onClickNo) onClickNo();
    });
  }
}

void PopupMessage::OpenInfo(const std::string& title, const std::string& message, std::function<void()> onClose) {
  ClearButtonActions();
  // The one layout that shows the cross, so m_buttonClose gets its action only here.
  Apply({true, true, false, false, false});
  if (engine::Text* t = textMsg.Get()) t->SetText(FormatText(title, message));
  if (engine::Button* b = m_buttonClose.Get()) {
    b->onClick.AddListener([this, onClose = std::move(onClose)] {
      OnClose();
      if (onClose) onClose();
    });
  }
}

// Called through CbOnClose, which OnBackPressed invokes before it dismisses the screen, so the
// popup is still open at this point.
void PopupMessage::HandleOnBackKey() {
  if (GameSetup* setup = GameSetup::Instance()) setup->OnClosePopup.Invoke();
  if (hasData_ && popupMessageData.onBackKey) {
    // A copy: the action may show another message, which replaces the payload.
    const std::function<void()> action = popupMessageData.onBackKey;
    action();
  }
}

void PopupMessage::SetUnderneathEnabled(bool enabled) {
  // The home panel is touched only while a MenuUIController exists; without one, just the troop
  // input is switched.
  if (MenuUIController::Instance()) {
    if (PanelHome* home = PanelHome::Instance()) home->SetEnabled(enabled);
  }
  // Touching the battlefield commands no troop while a message shows.
  if (TroopInputController* input = TroopInputController::Instance()) input->SetEnabled(enabled);
}

void PopupMessage::OnActivated() {
  SimplePopUpBase::OnActivated();
  SetUnderneathEnabled(false);
}

void PopupMessage::OnDeactivated() {
  SimplePopUpBase::OnDeactivated();
  // Listeners do not outlive a close, so a reused copy needs SetData again before its message
  // buttons have actions.
  ClearButtonActions();
  SetUnderneathEnabled(true);
}

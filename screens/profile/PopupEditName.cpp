/*
 * Runs the rename dialog from prefilled input to stored name. OnActivated chooses between the free
 * and the priced look by the save's edited flag, and Confirm reads the same flag to decide whether
 * to charge. Confirm works in a fixed order: validate, charge, store, save, announce, close.
 */
#include "screens/profile/PopupEditName.h"

#include "core/EventDispatcher.h"
#include "core/GameLocalize.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "screens/common/ScreenMessage.h"
#include "screens/profile/PlayerNameRule.h"
#include "tournament/TournamentManager.h"
#include "tournament/TournamentRoamingData.h"
#include "tournament/TournamentService.h"

ENGINE_REGISTER_COMPONENT(PopupEditName, "PopupEditName");

void PopupEditName::Fields(engine::FieldVisitor& v) {
  SimplePopUpBase::Fields(v);
  v("quantity", quantity);
  v("inputField", inputField);
  v("btnClaim", btnClaim);
  v("textFree", textFree);
  v("textCrystal", textCrystal);
}

void PopupEditName::OnCreated() {
  SimplePopUpBase::OnCreated();
  if (engine::Button* b = btnClaim.Get())
    b->onClick.AddListener([self = engine::Handle<PopupEditName>(this)] {
      PopupEditName* p = self.Get();
      // The input is read at the moment of the click; without an input field an empty name goes to
      // Confirm, which refuses it with the rule message.
      const engine::InputField* input = p ? p->inputField.Get() : nullptr;
      if (p) p->Confirm(input ? input->text() : std::string());
    });
}

void PopupEditName::OnActivated() {
  SimplePopUpBase::OnActivated();
  if (!DataUtility::IsValidRoamingData()) return;
  const PlayerRoammingData& save = DataUtility::RoammingData();
  const bool paid = save.IsEditedName();
  if (engine::Text* t = textFree.Get()) t->gameObject()->SetActive(!paid);
  if (engine::Text* t = textCrystal.Get()) {
    t->gameObject()->SetActive(paid);
    t->SetText(std::to_string(quantity));
  }
  // The field starts with the current name after an earlier rename, and with the login name before
  // the first one.
  if (engine::InputField* input = inputField.Get())
    input->SetText(paid ? save.PlayerNameCostume() : save.DefaultLoginName(), false);
}

void PopupEditName::Confirm(const std::string& typed) {
  const std::optional<std::string> name = PlayerNameRule::Accept(typed);
  // A refused name returns before any coins are taken and leaves the dialog open for another try.
  if (!name) {
    ScreenMessage::Show(PopupMessageData(PopupMessageType::Info, GameLocalize::GetText("ui/notice"),
                                         GameLocalize::GetText("ui/rule_edit_name")));
    return;
  }
  PlayerRoammingData& save = DataUtility::RoammingData();
  // Must be read before SetIsEditedName(true) below, or the free first rename would be charged as
  // well.
  if (save.IsEditedName()) {
    // A balance equal to the price is enough: at a quantity of 50, 50 coins pass and 49 do not.
    if (save.Money() < quantity) {
      ScreenMessage::NotEnoughCoins();
      return;
    }
    DataUtility::AddSpentData(std::vector<BaseItem>{BaseItem(0, quantity, ItemType::Coin)}, kSource, false);
  }
  save.SetPlayerNameCostume(*name);
  // A failed update is not reported and keeps the local rename.
  if (save.TournamentRoamingData().IsInitServer() && TournamentManager::Instance().IsInit())
    TournamentService::ChangeName(TournamentManager::Instance().YourData, *name, nullptr, true);
  save.SetIsEditedName(true);
  DataUtility::SaveRoammingData(true);
  // Posted after the name is stored, because PlayerNameText reads it back from the save when the
  // event arrives.
  EventDispatcher::Instance().PostEvent(EventID::UpdatePlayerName);
  Close();
}

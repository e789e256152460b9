/*
 * Sells the speed-up unlock while the units are paused. Opening pauses them, fills the texts,
 * shows the purchase controls if the store has the product, and starts listening for purchases;
 * closing undoes the pause and the listener. A click only starts the purchase, and the dialog
 * changes to its unlocked state when the InApppPurchased event arrives.
 */
#include "battle/ui/PopupSpeedUp.h"

#include <string>

#include "battle/managers/UnitManager.h"
#include "core/AnalyticsConstants.h"
#include "core/EventDispatcher.h"
#include "core/GameLocalize.h"
#include "data/ConfigConstants.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/GameIAP.h"

ENGINE_REGISTER_COMPONENT(PopupSpeedUp, "PopupSpeedUp");

void PopupSpeedUp::Fields(engine::FieldVisitor& v) {
  SimplePopUpBase::Fields(v);
  v("textDescription", textDescription);
  v("textState", textState);
  v("purchaseBtn", purchaseBtn);
  v("textPrice", textPrice);
}

void PopupSpeedUp::OnCreated() {
  SimplePopUpBase::OnCreated();
  if (engine::Button* b = purchaseBtn.Get())
    b->onClick.AddListener([self = engine::Handle<PopupSpeedUp>(this)] {
      if (PopupSpeedUp* s = self.Get()) s->OnClickPurchase();
    });
}

void PopupSpeedUp::OnActivated() {
  SimplePopUpBase::OnActivated();
  if (UnitManager* units = UnitManager::Instance()) units->SetPause(true);
  if (engine::Text* t = textDescription.Get())
    t->SetText(GameLocalize::GetTextFormat("ui/unlock_speed_up_description", ConfigConstants::StageUnlockSpeedUp));
  if (engine::Text* t = textState.Get()) t->SetText(GameLocalize::GetText("ui/unlock_now"));
  // Readiness is asked for this one product. Until it is ready, the button and the state text stay
  // hidden and the price is not requested.
  const bool ready = GameIAP::Instance().IsInitialized(GameIAP::kProductSpeedUp);
  if (engine::Button* b = purchaseBtn.Get()) b->gameObject()->SetActive(ready);
  if (engine::Text* t = textState.Get()) t->gameObject()->SetActive(ready);
  if (engine::Text* t = textPrice.Get(); t && ready) t->SetText(GameIAP::Instance().GetLocalizePriceString(GameIAP::kProductSpeedUp));
  EventDispatcher::Instance().RegisterListener(EventID::InApppPurchased, this, &PopupSpeedUp::OnPurchased);
}

void PopupSpeedUp::OnDeactivated() {
  SimplePopUpBase::OnDeactivated();
  // Must name the same object and method as the registration in OnActivated, which would otherwise
  // add another listener on each opening.
  EventDispatcher::Instance().RemoveListener(EventID::InApppPurchased, this, &PopupSpeedUp::OnPurchased);
  if (UnitManager* units = UnitManager::Instance()) units->SetPause(false);
}

void PopupSpeedUp::OnClickPurchase() {
  GameIAP& iap = GameIAP::Instance();
  if (!iap.IsInitialized()) return;
  iap.Purchase(GameIAP::kProductSpeedUp, AnalyticsConstants::campaign, true, {});
}

// The event must carry a std::string to be recognised; a value of another type, or another
// product's name, leaves the dialog unchanged.
void PopupSpeedUp::OnPurchased(engine::Component*, const std::any& param) {
  const std::string* product = std::any_cast<std::string>(&param);
  if (!product || *product != GameIAP::kProductSpeedUp) return;
  if (engine::Text* t = textState.Get()) t->SetText(GameLocalize::GetText("ui/unlocked"));
  if (engine::Button* b = purchaseBtn.Get()) b->gameObject()->SetActive(false);
}

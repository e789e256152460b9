/*
 * Fills a buy button's labels from store prices. Both SetData overloads first decide whether the
 * whole game object shows, then write the labels that are wired up; a later call that finds a
 * price shows a hidden button again.
 */
#include "services/ButtonBuyIAP.h"

#include "core/GameLocalize.h"
#include "data/ConvertData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "services/GameIAP.h"

ENGINE_REGISTER_COMPONENT(ButtonBuyIAP, "ButtonBuyIAP");

void ButtonBuyIAP::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("m_textSaleOff", m_textSaleOff);
  v("m_textPreviousPrice", m_textPreviousPrice);
  v("m_textPrice", m_textPrice);
}

void ButtonBuyIAP::SetActive(bool value) { gameObject()->SetActive(value); }

// Leaves the sale-off label as it was, unlike the percentage overload.
void ButtonBuyIAP::SetData(std::string_view currentProductName, std::string_view fakeProductName) {
  const std::string price = ConvertData::GetPriceLocalize(currentProductName);
  const std::string previous = ConvertData::GetPriceLocalize(fakeProductName);
  // Only the current price decides visibility; an empty previous price is written to its label as
  // it is.
  if (price.empty()) {
    SetActive(false);
    return;
  }
  SetActive(true);
  if (engine::Text* t = m_textPrice.Get()) t->SetText(price);
  if (engine::Text* t = m_textPreviousPrice.Get()) t->SetText(previous);
}

void ButtonBuyIAP::SetData(std::string_view productName, float saleOffPercent) {
  GameIAP& iap = GameIAP::Instance();
  // This local copy must outlive the labels' updates, because the price below is a reference into
  // it.
  const std::optional<platform::StoreProductMetadata> metadata = iap.GetMetadata(productName);
  if (!iap.IsInitialized() || !metadata) {
    SetActive(false);
    return;
  }
  SetActive(true);
  const std::string& price = metadata->localizedPriceString;
  if (engine::Text* t = m_textPrice.Get()) t->SetText(price);
  if (engine::Text* t = m_textPreviousPrice.Get()) t->SetText(ConvertData::ChangePriceLocal(price, saleOffPercent));
  if (engine::Text* t = m_textSaleOff.Get()) t->SetText(GameLocalize::GetTextFormat("ui/sale_off", saleOffPercent));
}

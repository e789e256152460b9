/*
 * Binds both buttons once at creation to whatever actions are stored at the time of the press, so
 * a later SetData changes what they do without binding again. SetData is the way in: it stores the
 * values, raises the panel and ends in Refresh. Refresh redraws from the stored fields and from
 * whether an advert is ready at that moment.
 */
#include "screens/PopupRewardAds.h"

#include "core/screens/MenuManager.h"
#include "core/screens/MenuManagerFactory.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "services/AdsManager.h"

ENGINE_REGISTER_COMPONENT(PopupRewardAds, "PopupRewardAds");

void PopupRewardAds::Fields(engine::FieldVisitor& v) {
  Panel::Fields(v);
  v("continueButton", continueButton);
  v("watchButton", watchButton);
  v("watchLabel", watchLabel);
  v("itemViews", itemViews);
}

void PopupRewardAds::OnCreated() {
  Panel::OnCreated();
  if (engine::Button* b = continueButton.Get()) {
    b->onClick.AddListener([self = engine::Handle<PopupRewardAds>(this)] {
      if (PopupRewardAds* p = self.Get(); p && p->onContinue_) p->onContinue_();
    });
  }
  if (engine::Button* b = watchButton.Get()) {
    b->onClick.AddListener([self = engine::Handle<PopupRewardAds>(this)] {
      if (PopupRewardAds* p = self.Get(); p && p->onWatch_) p->onWatch_();
    });
  }
}

void PopupRewardAds::SetData(int xReward, std::vector<BaseItem> items, Action onContinue, Action onWatch) {
  xReward_ = xReward;
  items_ = std::move(items);
  onContinue_ = std::move(onContinue);
  onWatch_ = std::move(onWatch);
  if (MenuManagerFactory* factory = MenuManagerFactory::Instance())
    MenuManager::SetSortingOrder(this, factory->MaxSortingOder() + 1);
  Refresh();
}

void PopupRewardAds::Refresh() {
  if (engine::Text* label = watchLabel.Get()) {
    label->SetText(std::string("X").append(std::to_string(xReward_)));
    label->gameObject()->SetActive(xReward_ != 1);
  }
  // Three items and five views fill views 0 to 2 and hide 3 and 4; items beyond the last view are
  // not drawn.
  for (size_t i = 0; i < itemViews.size(); ++i) {
    BasicItemUI* view = itemViews[i].Get();
    if (!view) continue;
    if (i < items_.size()) view->SetData(items_[i]);
    view->SetActive(i < items_.size());
  }
  // Readiness is sampled here, so an advert that loads later shows the button at the next Refresh.
  if (engine::Button* b = watchButton.Get()) b->gameObject()->SetActive(AdsManager::Instance().IsRewardedAdReady() && xReward_ != 0);
}

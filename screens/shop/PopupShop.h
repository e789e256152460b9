#pragma once
// The store screen for real-money products: one row per catalogue product with its name, the store's
// price and a buy button, the first-purchase note while that offer runs, and a waiting text until the
// store is ready. The purchase fulfilment grants what is bought; this screen only redraws.
#include <any>

#include "core/screens/SimplePopUpBase.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class PopupShop : public SimplePopUpBase<PopupShop> {
 public:
  static constexpr const char* kSource = "shop";
  static constexpr const char* kDisableAds = "Disable Ads";

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  void RefreshListUI();
  // Whether the product is one the player already holds for good (ads removed, battle speed-up).
  static bool IsOwnedNonConsumable(const std::string& productName);

  engine::Handle<engine::Transform> itemsParent;  // rows in catalogue order; the last child is not a row
  engine::Handle<engine::Button> buttonRestore;
  engine::Handle<engine::Text> textWaiting;
  bool canDoublePurchaseReward = false;

 private:
  engine::Routine WaitForStore();
  engine::Routine RefreshNextFrame();
  void OnPurchased(engine::Component* sender, const std::any& param);
  void OnPurchaseFailed(engine::Component* sender, const std::any& param);
  void ShowRows(bool shown);
};

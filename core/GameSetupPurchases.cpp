// The root object's store handlers: what a completed purchase grants and what a failed one shows.
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/ExternalLink.h"
#include "core/GameLocalize.h"
#include "core/GameSetup.h"
#include "core/Log.h"
#include "core/screens/MenuManager.h"
#include "core/screens/MenuManagerFactory.h"
#include "core/screens/PanelController.h"
#include "core/screens/PopupMessageData.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "liveops/PopupPromoService.h"
#include "services/GameIAP.h"
#include "services/PurchaseFulfilment.h"
#include "services/analytics/GameAnalytics.h"

namespace {

// Does nothing when there is no panel controller or no processing panel, so both handlers can call
// it without checking first.
void CloseProcessing() {
  if (PanelController* panels = PanelController::Instance())
    if (::PanelProcessing* processing = panels->PanelProcessing()) processing->Close();
}

MenuManager* SetupMenu() { return MenuManagerFactory::GetMenuManager(MenuType::Setup); }

}  // namespace

void GameSetup::SubscribePurchases() {
  GameIAP& iap = GameIAP::Instance();
  // The listeners capture a handle instead of `this`: an event that arrives once the root object
  // is gone finds Get() null and is dropped.
  engine::Handle<GameSetup> self(this);
  purchaseCompletedHook_ = iap.OnPurchaseCompleted.AddListener(
      [self](const platform::StoreProduct& product, const platform::StoreTransaction& transaction) {
        if (GameSetup* s = self.Get()) s->HandlePurchaseCompleted(product, transaction);
      });
  purchaseFailedHook_ =
      iap.OnPurchaseFailed.AddListener([self](const platform::StoreProduct& product, const std::string& message) {
        if (GameSetup* s = self.Get()) s->PurchaseFailedHandler(product, message);
      });
}

void GameSetup::UnsubscribePurchases() {
  GameIAP& iap = GameIAP::Instance();
  // Zero means no listener is registered. Resetting both ids below makes a second call harmless.
  if (purchaseCompletedHook_) iap.OnPurchaseCompleted.RemoveListener(purchaseCompletedHook_);
  if (purchaseFailedHook_) iap.OnPurchaseFailed.RemoveListener(purchaseFailedHook_);
  purchaseCompletedHook_ = purchaseFailedHook_ = 0;
}

void GameSetup::HandlePurchaseCompleted(const platform::StoreProduct& product,
                                        const platform::StoreTransaction& transaction) {
  GameIAP& iap = GameIAP::Instance();
  // Closed before the outcome is known, so the early returns below do not leave the processing
  // panel open.
  CloseProcessing();
  const PurchaseFulfilment::Outcome outcome = PurchaseFulfilment::Fulfil(product, transaction);
  if (outcome.alreadyFulfilled) {
    // Granted and saved before: the store only missed the acknowledgement.
    iap.Acknowledge(transaction);
    // The waiting caller still gets its product, but the return skips analytics, the event and the
    // reward popup, so a purchase delivered twice is reported once.
    iap.InvokeCallback(&product);
    return;
  }
  if (outcome.refused) return;  // not a transaction of our store: grant nothing, keep nothing
  // Told only once the grant is saved; otherwise the store delivers it again at the next start.
  if (outcome.saved) iap.Acknowledge(transaction);
  GameAnalytics& analytics = GameAnalytics::Instance();
  const std::optional<platform::StoreProductMetadata> metadata = iap.GetMetadata(product.name);
  // Metadata is optional, and null tells analytics there is none. The pointer refers to the local
  // copy, so it is good only during this call.
  analytics.IAPPurchased(product.name, product.id, metadata ? &*metadata : nullptr);
  analytics.LogUserProperty("number_purchased", DataUtility::RoammingData().Iap().NumberPurchased());
  // The waiting caller runs before the listeners of InApppPurchased.
  iap.InvokeCallback(&product);
  EventDispatcher::Instance().PostEvent(EventID::InApppPurchased, product.name);
  // The popup needs the flag, at least one reward and a Setup menu; without them the purchase
  // still completes, just silently.
  if (CanShowPopupPurchased() && !outcome.rewards.empty())
    if (MenuManager* setup = SetupMenu())
      setup->ShowPanel(PanelType::PopupMessage,
                       PopupMessageData(PopupMessageType::Reward, GameLocalize::GetText("ui/transaction_success"),
                                        iap.GetLocalizedTitle(product.name), {}, {}, {}, {}, {}, {}, outcome.rewards));
}

void GameSetup::PurchaseFailedHandler(const platform::StoreProduct& product, const std::string& message) {
  GameAnalytics::Instance().EventPurchaseFail(message);
  CloseProcessing();
  // Cleared before the callback below, so code run by the waiting caller no longer finds the promo
  // purchase pending.
  PopupPromoService::Instance().ClearPendingPurchase();
  GameIAP& iap = GameIAP::Instance();
  // A null product is how the waiting caller learns of the failure; the success path passes the
  // product's address.
  iap.InvokeCallback(nullptr);
  MenuManager* setup = SetupMenu();
  // Copied because the popup's callbacks run after this handler has returned, when the `product`
  // reference may no longer be valid.
  const std::string name = product.name;
  auto posted = [name] { EventDispatcher::Instance().PostEvent(EventID::InAppPurchaseFail, name); };
  // With no menu there is no popup to answer, so the event is posted at once. Otherwise it waits
  // for the player's choice, and both popup callbacks post it.
  if (!setup) {
    posted();
    return;
  }
  engine::Handle<GameSetup> self(this);
  setup->ShowPanel(
      PanelType::PopupMessage,
      PopupMessageData(PopupMessageType::YesNo, GameLocalize::GetText("ui/transaction_fail"),
                       GameLocalize::GetTextFormat("ui/product_fail", iap.GetLocalizedTitle(product.name)),
                       GameLocalize::GetText("ui/contact"), {}, {},
                       [self, posted] {
                         // The root object may be destroyed while the popup is open. The contact
                         // links are then skipped, but listeners still get the failure event.
                         if (GameSetup* s = self.Get()) {
                           s->OpenDiscordURL();
                           posted();
                           s->StartCoroutine(s->MailSupportLater());
                         } else {
                           posted();
                         }
                       },
                       {}, posted));
}

engine::Routine GameSetup::MailSupportLater() {
  // Leaves half a second between opening the Discord link and the mail link. The wait is in real
  // time, so a time scale of 0 does not hold it up.
  co_await engine::WaitRealtime{0.5};
  ExternalLink::Open("mailto:" + emailSupport);
}

// Buying through GameIAP with the scripted store: each caller hears one answer, a completion of another
// product leaves the awaited one waiting, a failure offers the support contact (links recorded), the
// reward popup follows the last purchase's choice, and the price labels of a buy button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/GameLocalize.h"
#include "core/screens/PopupMessage.h"
#include "data/ConvertData.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/store/FakeStore.h"
#include "services/ButtonBuyIAP.h"
#include "services/GameIAP.h"
#include "services/PurchaseFulfilment.h"
#include "tests/core/ScreenTestFixture.h"

namespace {

using namespace screentest;

// Records the product names that one event carries, in order of arrival. The listener is
// registered under the id, this object and the key "count", and the destructor removes it with the
// same three values. The callback captures `this`, so the object has to stay where it is while it
// listens.
class EventCount {
 public:
  explicit EventCount(EventID id) : id_(id) {
    EventDispatcher::Instance().RegisterListener(id_, this, "count", [this](engine::Component*, const std::any& p) {
      // The pointer form of any_cast gives null for another payload type instead of throwing, so a
      // wrong payload becomes a readable mismatch in `names`.
      const std::string* name = std::any_cast<std::string>(&p);
      names.push_back(name ? *name : "<not a name>");
    });
  }
  ~EventCount() { EventDispatcher::Instance().RemoveListener(id_, this, "count"); }
  std::vector<std::string> names;

 private:
  EventID id_;
};

// Tests drive a purchase from both ends: Buy asks through GameIAP, then the fake store answers or
// delivers. GameIAP is shared by the whole process, so each test gets it reset and with its own
// store attached.
class PurchaseFlowTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // {0} is filled in by the code under test: "{0} was not bought." becomes "Double Speed was not
    // bought." and "-{0}%" becomes "-50%".
    WriteResource("Localization/English.json", R"({"language": "English", "code": "en", "terms": {
      "YES": "Yes", "NO": "No", "CLOSE": "Close",
      "ui/cant_connect_internet": "No connection.", "ui/transaction_fail": "Purchase failed",
      "ui/product_fail": "{0} was not bought.", "ui/contact": "Contact",
      "ui/transaction_success": "Purchase complete", "ui/sale_off": "-{0}%"}})");
    ASSERT_TRUE(GameLocalize::Service().LoadFolder("Localization"));
    store = std::make_shared<platform::FakeStore>();
    store->initialized = true;
    // The first argument is the id that the store records in `purchased`, the second is the name
    // that GameIAP looks up and the events carry.
    store->AddProduct("mb.speed", "Speed Up");
    store->AddProduct("mb.sack", "Sack of Coins");
    store->prices["Speed Up"] = "1,99 €";
    // This title differs from the product name on purpose, so a test can tell which of the two a
    // message shows.
    store->titles["Speed Up"] = "Double Speed";
    store->prices["Sack of Coins"] = "0,99 €";
    GameIAP& iap = GameIAP::Instance();
    iap.Reset();
    iap.SetBackend(store);
    // The check reads `online` whenever it is called, so a test goes offline simply by changing
    // the field.
    iap.SetNetworkCheck([this] { return online; });
    // Fulfilment has to hold the same key as the store whose purchases it handles, so it is taken
    // from this store object.
    PurchaseFulfilment::SetStoreKey(store->signingKey);
    Step();
  }
  void TearDown() override {
    // These services outlive the fixture, so the store and key given to them in SetUp are taken
    // back before the scene goes.
    GameIAP::Instance().SetBackend(nullptr);
    GameIAP::Instance().Reset();
    PurchaseFulfilment::SetStoreKey({});
    ScreenFixture::TearDown();
  }


 public:
  // Starts a purchase whose answers land in `answers`.
  void Buy(std::string_view name, bool popup = true) {
    // The lookup result is passed on unchecked, so an unknown name exercises Purchase's own
    // handling of a missing product. The answer may arrive before Purchase returns, as with a
    // refusal, or later through the store.
    GameIAP::Instance().Purchase(GameIAP::Instance().GetProduct(name), "shop", popup,
                                 [this](bool ok) { answers.push_back(ok); });
  }
  PopupMessage* Message() {
    PopupMessage* p = PopupMessage::Instance();
    // A copy that exists but is hidden counts as no message, so callers can use null for "nothing
    // on show".
    return p && p->gameObject()->activeInHierarchy() ? p : nullptr;
  }
  int Coins() { return DataUtility::RoammingData().Money(); }

  std::shared_ptr<platform::FakeStore> store;
  bool online = true;
  std::vector<bool> answers;
};

TEST_F(PurchaseFlowTest, EveryPurchaseIsAnsweredOnce) {
  struct Row {
    const char* name;
    // The actions are lambdas without captures and receive the fixture as an argument. Access
    // through such a reference needs public members, which is why Buy, `store` and `online` are
    // not protected.
    std::function<void(PurchaseFlowTest&)> act;
    std::vector<bool> answers;
    std::vector<std::string> asked;  // product ids the store was asked for
    bool pendingAfter;
  };
  const Row rows[] = {
      {"no such product", [](PurchaseFlowTest& t) { t.Buy("Bag of Gold"); }, {false}, {}, false},
      {"offline",
       [](PurchaseFlowTest& t) {
         t.online = false;
         t.Buy("Speed Up");
       },
       {false},
       {},
       false},
      {"waiting for the store", [](PurchaseFlowTest& t) { t.Buy("Speed Up"); }, {}, {"mb.speed"}, true},
      {"completed",
       [](PurchaseFlowTest& t) {
         t.Buy("Speed Up");
         t.store->Answer(true);
       },
       {true},
       {"mb.speed"},
       false},
      {"failed",
       [](PurchaseFlowTest& t) {
         t.Buy("Speed Up");
         t.store->Answer(false, "declined");
       },
       {false},
       {"mb.speed"},
       false},
      {"a second purchase while one waits is refused; the first still completes",
       [](PurchaseFlowTest& t) {
         // The second request is refused at once while the first is still open, so its false lands
         // before the first one's true: {false, true}. The store hears only of mb.speed.
         t.Buy("Speed Up");
         t.Buy("Sack of Coins");
         t.store->Answer(true);
       },
       {false, true},
       {"mb.speed"},
       false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    online = true;
    answers.clear();
    // The "waiting for the store" row ends with a purchase open on both sides. The store's lists
    // and GameIAP's pending purchase are both cleared, otherwise the next row's Buy would be
    // refused as a second purchase.
    store->purchased.clear();
    store->waiting.clear();
    GameIAP::Instance().Reset();
    GameIAP::Instance().SetNetworkCheck([this] { return online; });
    r.act(*this);
    // Comparing whole vectors checks number and order as well, so a caller answered twice fails
    // the row.
    EXPECT_EQ(answers, r.answers);
    EXPECT_EQ(store->purchased, r.asked);
    EXPECT_EQ(GameIAP::Instance().HasPending(), r.pendingAfter);
  }
}

TEST_F(PurchaseFlowTest, OfflineShowsANoticeAndAMissingProductOnlyLogs) {
  Buy("Bag of Gold");
  EXPECT_TRUE(logs.Has("[IAP] Product null"));
  EXPECT_EQ(Message(), nullptr);
  online = false;
  Buy("Speed Up");
  PopupMessage* notice = Message();
  ASSERT_NE(notice, nullptr);
  // The notice has no title, which leaves an empty bold line above the text.
  EXPECT_EQ(notice->textMsg->text(), "<b></b>\nNo connection.");
  // Neither the unknown product nor the offline attempt counts as a click in the analytics.
  EXPECT_TRUE(analytics->Of("event", "iap_click").empty());
}

TEST_F(PurchaseFlowTest, ACompletionOfAnotherProductIsGrantedAndTheAwaitedOneStillWaits) {
  Buy("Speed Up");
  // The balance is read before the delivery, so only the 300 coins of the sack are measured.
  const int coins = Coins();
  EventCount purchased(EventID::InApppPurchased);
  // The delivery is granted on its own account: it pays out and raises the event, yet leaves the
  // caller's answer and the pending product untouched.
  store->Deliver("mb.sack");  // bought elsewhere, or left from an earlier run
  EXPECT_EQ(Coins(), coins + 300);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(GameIAP::Instance().PendingProductName(), "Speed Up");
  store->Answer(true);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(DataUtility::RoammingData().Setting().CanSpeedUpBattle());
  EXPECT_THAT(purchased.names, ::testing::ElementsAre("Sack of Coins", "Speed Up"));
  // Both completions are acknowledged to the store, the unexpected one included.
  EXPECT_EQ(store->acknowledged.size(), 2u);
}

TEST_F(PurchaseFlowTest, AFailureOffersTheContactAndTellsTheAppAfterTheAnswer) {
  for (bool contact : {true, false}) {
    SCOPED_TRACE(contact ? "contact" : "no contact");
    launched.clear();
    // Created inside the loop, so each round starts with no names and the previous listener is
    // already gone.
    EventCount failed(EventID::InAppPurchaseFail);
    Buy("Speed Up");
    store->Answer(false, "card declined");
    // Answers and analytics events pile up over both rounds, so only the latest entry of each is
    // compared.
    EXPECT_EQ(answers.back(), false);
    EXPECT_FALSE(GameIAP::Instance().HasPending());
    const auto sent = analytics->Of("event", "purchase_fail");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().params.dump(), R"({"content":"card declined"})");
    PopupMessage* popup = Message();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->textMsg->text(), "<b>Purchase failed</b>\nDouble Speed was not bought.");
    EXPECT_TRUE(failed.names.empty()) << "told only once the player answered";
    Step(kAnimationFrames);
    // Button 0 accepts the contact offer and button 1 declines it. The failure event follows
    // either choice.
    popup->multiButtons[contact ? 0 : 1]->Press();
    EXPECT_THAT(failed.names, ::testing::ElementsAre("Speed Up"));
    // 65 frames are about 1.02 s: 25 for the animation and another 0.625 s, by which time both
    // links have been opened, the chat first and the mail second.
    Step(kAnimationFrames + 40);  // past half a second
    if (contact) {
      ASSERT_EQ(launched.size(), 2u);
      EXPECT_EQ(launched[0].back(), "https://chat.example.invalid/join");
      EXPECT_EQ(launched[1].back(), "mailto:help@example.invalid");
    } else {
      EXPECT_TRUE(launched.empty());
    }
  }
}

TEST_F(PurchaseFlowTest, TheRewardPopupFollowsTheLastPurchasesChoice) {
  // Popup is false here, so the purchase succeeds silently. The same product bought again with
  // true shows that the choice belongs to the purchase and not to the product.
  Buy("Sack of Coins", false);
  store->Answer(true);
  EXPECT_EQ(Message(), nullptr);
  EXPECT_FALSE(root->CanShowPopupPurchased());
  Buy("Sack of Coins", true);
  store->Answer(true);
  PopupMessage* popup = Message();
  ASSERT_NE(popup, nullptr);
  Step(kAnimationFrames);
  EXPECT_EQ(popup->giftsLb->text(), "<b>Purchase complete</b>\nSack of Coins");
  // The amount shown matches the 300 coins that this product grants.
  EXPECT_EQ(popup->itemsUI[0]->quantityLb->text(), "300");
}

TEST_F(PurchaseFlowTest, TheBuyButtonShowsTheStorePricesOrHides) {
  engine::GameObject* go = engine::GameObject::Create("Buy");
  ButtonBuyIAP* button = go->AddComponent<ButtonBuyIAP>();
  auto label = [go](const char* name) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->transform()->SetParent(go->transform(), false);
    return child->AddComponent<engine::Text>();
  };
  button->m_textPrice = label("Price");
  button->m_textPreviousPrice = label("Previous");
  button->m_textSaleOff = label("Sale");

  button->SetData("Speed Up", "Sack of Coins");
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(button->m_textPrice->text(), "1,99 €");
  EXPECT_EQ(button->m_textPreviousPrice->text(), "0,99 €");
  // One unknown name is enough to hide the whole button, even though the other product has a
  // price. The next SetData with a known product must bring it back.
  button->SetData("Unknown Pack", "Speed Up");
  EXPECT_FALSE(go->activeSelf());

  // With a number as the second argument, the previous price is worked out from the store's price
  // and the percentage instead of being read from another product.
  button->SetData("Speed Up", 50.0f);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(button->m_textPrice->text(), "1,99 €");
  EXPECT_EQ(button->m_textPreviousPrice->text(), ConvertData::ChangePriceLocal("1,99 €", 50.0f));
  // The line above compares with the same helper the button may rely on, so this one makes sure
  // that the helper changed the price at all.
  EXPECT_NE(button->m_textPreviousPrice->text(), "1,99 €");
  EXPECT_EQ(button->m_textSaleOff->text(), "-50%");
  store->initialized = false;
  button->SetData("Speed Up", 50.0f);
  EXPECT_FALSE(go->activeSelf());
}

}  // namespace

// The message popup on its shipped template: the four layouts, texts and captions, the button and
// back-key actions, a second message replacing the first, the immediate take-away and what it switches
// off underneath.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/GameLocalize.h"
#include "core/screens/PopupMessage.h"
#include "engine/io/PlayerPrefs.h"
#include "screens/home/MenuUIController.h"
#include "screens/home/PanelHome.h"
#include "tests/core/ScreenTestFixture.h"

namespace {

using namespace screentest;

class PopupMessageTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    // Stored preferences are cleared before and after each test, so no saved value passes from one
    // test to another.
    engine::PlayerPrefs::Reset();
    // Defines just the three default captions. They are written in mixed case so that a test can
    // tell a caption shown as translated from one that was upper-cased.
    WriteResource("Localization/English.json", R"({"language": "English", "code": "en",
      "terms": {"YES": "Yes", "NO": "No", "CLOSE": "Close"}})");
    ASSERT_TRUE(GameLocalize::Service().LoadFolder("Localization"));
    Step();
  }
  void TearDown() override {
    engine::PlayerPrefs::Reset();
    ScreenFixture::TearDown();
  }

  // Goes through the setup object, as a normal request does, and returns the popup now open, or
  // null if none is. Calling it again without closing replaces the message on screen.
  PopupMessage* Show(const PopupMessageData& data) {
    setup->ShowPanel(PanelType::PopupMessage, data);
    return PopupMessage::Instance();
  }
  // Looks at the object's own active flag, not at its parents, and treats a missing component as
  // not visible.
  static bool Visible(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
  static std::string Caption(engine::Button* b) {
    engine::Text* t = b->gameObject()->GetComponentInChildren<engine::Text>(true);
    // A button without a text yields this marker, so the comparison fails with a readable value
    // and no null pointer is followed.
    return t ? t->text() : "<no text>";
  }
};

TEST_F(PopupMessageTest, EachTypeShowsItsLayout) {
  struct Row {
    PopupMessageType type;
    bool cross, text, gifts, single, multi;
  };
  const Row rows[] = {
      {PopupMessageType::Notice, false, true, false, true, false},
      {PopupMessageType::Reward, false, false, true, true, false},
      {PopupMessageType::YesNo, false, true, false, false, true},
      {PopupMessageType::Info, true, true, false, false, false},
  };
  // The popup is not closed between rows, so each layout must also switch off what the previous
  // one showed. After the Reward row, for instance, YesNo has to hide the gifts and the single
  // button again.
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.type));
    PopupMessage* p = Show(PopupMessageData(r.type, "T", "M"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Visible(p->m_buttonClose.Get()), r.cross);
    EXPECT_EQ(Visible(p->textMsg.Get()), r.text);
    EXPECT_EQ(p->giftsGo->activeSelf(), r.gifts);
    EXPECT_EQ(Visible(p->singleButton.Get()), r.single);
    for (auto& b : p->multiButtons) EXPECT_EQ(Visible(b.Get()), r.multi);
    EXPECT_EQ(Order(p), 201);
  }
}

// The title is set in bold, and the message follows on a new line only if there is one. The last
// three arguments are the yes, no and close captions. Captions passed in are upper-cased, and so
// are the default yes and no, where the term "Yes" is shown as YES; the default close caption
// keeps its translated form.
TEST_F(PopupMessageTest, TextsAndCaptions) {
  PopupMessage* p = Show(PopupMessageData(PopupMessageType::Notice, "T"));
  EXPECT_EQ(p->textMsg->text(), "<b>T</b>");
  EXPECT_EQ(Caption(p->singleButton.Get()), "Close") << "the default caption as translated";
  p = Show(PopupMessageData(PopupMessageType::Notice, "T", "M", "", "", "got it"));
  EXPECT_EQ(p->textMsg->text(), "<b>T</b>\nM");
  EXPECT_EQ(Caption(p->singleButton.Get()), "GOT IT");
  p = Show(PopupMessageData(PopupMessageType::YesNo, "Q"));
  EXPECT_EQ(Caption(p->multiButtons[0].Get()), "YES");
  EXPECT_EQ(Caption(p->multiButtons[1].Get()), "NO");
  p = Show(PopupMessageData(PopupMessageType::YesNo, "Q", "", "sure", "never"));
  EXPECT_EQ(Caption(p->multiButtons[0].Get()), "SURE");
  EXPECT_EQ(Caption(p->multiButtons[1].Get()), "NEVER");
  p = Show(PopupMessageData(PopupMessageType::YesNo, "Q", "", "réessayer", "à plus tard"));
  EXPECT_EQ(Caption(p->multiButtons[0].Get()), "RÉESSAYER") << "accented letters are upper-cased too";
  EXPECT_EQ(Caption(p->multiButtons[1].Get()), "À PLUS TARD");
}

TEST_F(PopupMessageTest, TheRewardLayoutShowsOneViewPerItemAndClosesWithItsAnimation) {
  PopupMessageData data(PopupMessageType::Reward, "Gifts");
  data.items = {BaseItem(100, ItemType::Coin), BaseItem(7, ItemType::Exp)};
  int closed = 0;
  data.onClose = [&closed] { ++closed; };
  PopupMessage* p = Show(data);
  Step(kAnimationFrames);
  // The template must hold more than two views, otherwise the loop below would never meet one that
  // has to be hidden.
  ASSERT_GT(p->itemsUI.size(), 2u);
  for (size_t i = 0; i < p->itemsUI.size(); ++i) EXPECT_EQ(Visible(p->itemsUI[i].Get()), i < 2) << i;
  EXPECT_EQ(p->itemsUI[0]->quantityLb->text(), "100");
  EXPECT_EQ(p->giftsLb->text(), "<b>Gifts</b>");

  // The close action runs at once on the press, while the popup itself remains until its animation
  // has played. Code called from onClose can therefore still find this instance.
  p->singleButton->Press();
  EXPECT_EQ(closed, 1);
  EXPECT_NE(PopupMessage::Instance(), nullptr) << "it closes with its animation";
  Step(kAnimationFrames);
  EXPECT_EQ(PopupMessage::Instance(), nullptr);
}

TEST_F(PopupMessageTest, ButtonsCloseFirstAndTheBackKeyRunsOnlyItsOwnAction) {
  std::vector<std::string> ran;
  auto data = [&ran] {
    PopupMessageData d(PopupMessageType::YesNo, "Q");
    // Records whether the popup still exists when the action runs. The expected plain "yes" shows
    // that it was gone first, so an action may open another message without the closing one
    // getting in its way.
    d.onClickYes = [&ran] { ran.push_back(PopupMessage::Instance() ? "yes while open" : "yes"); };
    d.onClickNo = [&ran] { ran.push_back("no"); };
    d.onBackKey = [&ran] { ran.push_back("back"); };
    return d;
  };
  int closePopupHook = 0;
  root->OnClosePopup.AddListener([&closePopupHook] { ++closePopupHook; });

  Show(data())->multiButtons[0]->Press();
  EXPECT_THAT(ran, ::testing::ElementsAre("yes"));

  ran.clear();
  Show(data());
  Step(kAnimationFrames);
  // The back key does not stand in for the No button: onBackKey runs and onClickNo does not. The
  // root's close hook has fired once in total, counted over both halves of the test.
  TapEscape();
  Step(kAnimationFrames);
  EXPECT_THAT(ran, ::testing::ElementsAre("back"));
  EXPECT_EQ(closePopupHook, 1);
  EXPECT_EQ(PopupMessage::Instance(), nullptr);
}

TEST_F(PopupMessageTest, ASecondMessageDropsTheFirstMessagesActions) {
  std::vector<std::string> ran;
  PopupMessageData first(PopupMessageType::YesNo, "first");
  first.onClickYes = [&ran] { ran.push_back("first"); };
  PopupMessageData second(PopupMessageType::YesNo, "second");
  second.onClickYes = [&ran] { ran.push_back("second"); };
  Show(first);
  // The first message is still open here. Pressing yes must run the second action alone, so
  // replacing a message may not add its actions to those already attached.
  Show(second)->multiButtons[0]->Press();
  EXPECT_THAT(ran, ::testing::ElementsAre("second"));

  // Two Info messages one after the other: the cross runs only the second's action.
  ran.clear();
  PopupMessageData a(PopupMessageType::Info, "a");
  a.onClose = [&ran] { ran.push_back("a"); };
  PopupMessageData b(PopupMessageType::Info, "b");
  b.onClose = [&ran] { ran.push_back("b"); };
  Show(a)->m_buttonClose->Press();
  Show(b)->m_buttonClose->Press();
  // Had the action of a stayed attached after its own press, the second press would have run it
  // again and the list would hold a third entry.
  EXPECT_THAT(ran, ::testing::ElementsAre("a", "b"));
}

TEST_F(PopupMessageTest, TakingTheMessageAwayRunsNoAction) {
  int ran = 0;
  PopupMessageData d(PopupMessageType::Notice, "T");
  d.onClose = [&ran] { ++ran; };
  d.onBackKey = [&ran] { ++ran; };
  Show(d);
  // The second argument takes the popup away immediately, so the instance is already null without
  // a Step. Neither the close action nor the back-key action counts as chosen by the player, and
  // ran stays 0.
  setup->HidePanel(PanelType::PopupMessage, true);
  EXPECT_EQ(PopupMessage::Instance(), nullptr);
  EXPECT_EQ(ran, 0);
}

TEST_F(PopupMessageTest, ANonMessagePayloadShowsNothingNew) {
  PopupMessage* p = Show(PopupMessageData(PopupMessageType::Info, "kept"));
  // An int is no PopupMessageData. The popup ignores it and keeps the text and the layout of the
  // message already showing, here the Info cross.
  setup->ShowPanel(PanelType::PopupMessage, 5);
  EXPECT_EQ(p->textMsg->text(), "<b>kept</b>");
  EXPECT_TRUE(Visible(p->m_buttonClose.Get()));
}

TEST_F(PopupMessageTest, TheHomeMenuIsSwitchedOffWhileAMessageShows) {
  engine::GameObject::Create("MenuUIController")->AddComponent<MenuUIController>();
  WriteResource("Screens/PanelHome.prefab.json",
                R"({"name": "PanelHome", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
                    {"type": "PanelHome", "menuType": 0, "panelType": 20}]})");
  // Links the panel type to the prefab written above, so that the menu can create the home panel
  // by its type.
  menu->panelBaseData.menuTemplates.push_back({PanelType::Home, "PanelHome"});
  menu->ShowPanel(PanelType::Home, 0);
  PanelHome* home = PanelHome::Instance();
  ASSERT_NE(home, nullptr);
  Show(PopupMessageData(PopupMessageType::Notice, "T"));
  EXPECT_FALSE(home->enabled());
  PopupMessage::Instance()->singleButton->Press();
  // Checked straight after the press with no Step between, so closing a Notice has to switch the
  // home panel back on within the same call.
  EXPECT_TRUE(home->enabled());
}

}  // namespace

/*
 * Drives the dropdown, the input field and the recycling list as a user would, with taps, typed
 * text and scrolling, and checks their state and not their pixels. Input goes into the engine's
 * queue and takes effect when Frame steps the engine, so a check follows at least one Frame.
 * Listeners collect the values the widgets report, which also shows that nothing was reported
 * twice. The list tests share a fixture whose row count can be changed while a test runs.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class UiWidgetTest : public uitest::UiFixture {
 protected:
  // Only queues the text; the caller must run Frame before looking at the field. Key and Tap step
  // the engine themselves.
  void Type(const std::string& s) { Input::Queue().PushText(s); }
  void Key(KeyCode k) {
    Input::Queue().PushKey(k, KeyAction::Down);
    Frame();
    Input::Queue().PushKey(k, KeyAction::Up);
    Frame();
  }
};

TEST_F(UiWidgetTest, DropdownOpensAListAndTakesTheTappedOption) {
  GameObject* canvas = MakeCanvas("Canvas", 3);
  GameObject* box = MakeBox("Dropdown", canvas, {100, 800, 300, 60});
  GameObject* caption = MakeBox("Caption", box, {0, 0, 300, 60}, false);
  auto* captionText = caption->AddComponent<Text>();
  auto* dd = box->AddComponent<Dropdown>();
  dd->SetCaptionText(captionText);
  dd->SetOptions({"Easy", "Normal", "Hard"});
  std::vector<int> picked;
  dd->onValueChanged.AddListener([&](int v) { picked.push_back(v); });
  Frame();
  EXPECT_EQ(captionText->text(), "Easy");

  Tap({250, 830});
  ASSERT_TRUE(dd->IsExpanded());
  // Items are numbered from 0, so Item 2 is the third option, "Hard". The path depends on the
  // names the dropdown gives the objects it creates.
  GameObject* item2 = GameObject::Find("Canvas/Dropdown List/Panel/Item 2");
  ASSERT_NE(item2, nullptr);
  const Rect r = RT(item2)->ScreenRect();
  // The dropdown's lower edge is at y = 800; the half pixel allows for rounding.
  EXPECT_LT(r.yMax(), 800.5f);  // below the dropdown
  Tap(r.center());
  EXPECT_EQ(picked, std::vector<int>{2});
  EXPECT_EQ(captionText->text(), "Hard");
  Frame();
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_EQ(GameObject::Find("Canvas/Dropdown List"), nullptr);

  // A press outside closes it without a choice.
  Tap({250, 830});
  ASSERT_TRUE(dd->IsExpanded());
  Tap({1500, 200});
  EXPECT_FALSE(dd->IsExpanded());
  // Still the one earlier entry: neither opening the list nor closing it from outside calls the
  // listener.
  EXPECT_EQ(picked, std::vector<int>{2});
}

TEST_F(UiWidgetTest, InputFieldTakesTypedTextWhileSelected) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* box = MakeBox("Name", canvas, {100, 100, 400, 60});
  GameObject* label = MakeBox("Text", box, {0, 0, 400, 60}, false);
  auto* field = box->AddComponent<InputField>();
  auto* text = label->AddComponent<Text>();
  field->SetTextComponent(text);
  field->characterLimit = 6;
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });

  // The Frame uses up the queued text while no field has focus, so it is dropped and doesn't turn
  // up once the field is tapped.
  Type("ignored");  // not selected yet
  Frame();
  EXPECT_EQ(field->text(), "");

  Tap({300, 130});
  EXPECT_TRUE(field->isFocused());
  Type("Zeus ");
  Frame();
  // "Zeus " already takes five of the six places, so one more letter fits. The Backspace below
  // must remove that letter whole, though it is several bytes long.
  Type("Ἥρα!");  // cut at six characters, whatever their byte length
  Frame();
  EXPECT_EQ(field->text(), "Zeus Ἥ");
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "Zeus ");
  Key(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"Zeus "});
  EXPECT_EQ(text->text(), "Zeus ");

  // Content types filter; a tap elsewhere ends the edit too.
  field->contentType = InputField::ContentType::Pin;
  // Clearing the text from code does not count as an edit: the final check finds only the two
  // edits ended by Return and by the outside tap.
  field->SetText("");
  Tap({300, 130});
  Type("12a-3");
  Frame();
  EXPECT_EQ(field->text(), "123");
  // The label shows one star for each digit while the field itself keeps the real text.
  EXPECT_EQ(text->text(), "***");
  Tap({1500, 900});
  EXPECT_EQ(ended, (std::vector<std::string>{"Zeus ", "123"}));
}

// A 300-high view over 1000 rows of 50 with 10 spacing: 5 rows fit (300 / 60).
class UiRecyclingTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* view = MakeBox("View", canvas, {100, 100, 400, 300});
    view->AddComponent<RectMask>();
    scroll_ = view->AddComponent<ScrollRect>();
    scroll_->horizontal = false;
    scroll_->inertia = false;
    GameObject* content = MakeBox("Content", view, {0, 0, 0, 0}, false);
    // Anchored to the view's top edge with the pivot at the top, the content grows downwards, and
    // a positive y position scrolls towards later rows.
    RT(content)->SetAnchors({0, 1}, {1, 1});
    RT(content)->SetPivot({0.5f, 1});
    RT(content)->SetSizeDelta({0, 0});
    RT(content)->SetAnchoredPosition({0, 0});
    scroll_->SetContent(RT(content));
    GameObject* tmpl = MakeBox("Row", content, {0, 0, 100, 50});
    MakeBox("Label", tmpl, {0, 0, 100, 50}, false)->AddComponent<Text>();
    tmpl->SetActive(false);
    list_ = view->AddComponent<RecyclingListView>();
    list_->SetCellTemplate(tmpl);
    list_->cellSize = 50;
    list_->spacing = 10;
    // The count is read through the fixture's field whenever the list asks, so a test changes
    // count_ and calls Reload. binds_ counts how often a cell is filled.
    list_->SetDataSource({[this] { return count_; }, nullptr, [this](GameObject& cell, int index) {
                            ++binds_;
                            cell.GetComponentInChildren<Text>()->SetText("Row " + std::to_string(index));
                          }});
    Frame();
  }
  std::set<int> Shown() {
    std::set<int> out;
    for (int i = 0; i < count_; ++i)
      if (list_->CellAt(i)) out.insert(i);
    return out;
  }
  ScrollRect* scroll_ = nullptr;
  RecyclingListView* list_ = nullptr;
  int count_ = 1000;
  int binds_ = 0;
};

TEST_F(UiRecyclingTest, ReusesCellsWhileScrollingThroughAThousandRows) {
  EXPECT_EQ(Shown(), (std::set<int>{0, 1, 2, 3, 4}));
  // The gap lies between rows only, so the last one adds none: 1000 × 60 - 10 = 59990.
  EXPECT_NEAR(scroll_->content()->size().y, 1000 * 60 - 10, 0.01f);
  const int fit = 5;
  int most = 0;
  for (int step = 0; step < 400; ++step) {
    // 37 and 60 share no factor, so the steps reach every whole-pixel offset within a row. At step
    // 3 the offset is 111, just past row 1, which ends at 110; row 1 must still have its cell.
    scroll_->content()->SetAnchoredPosition({0, step * 37.0f});
    Frame();
    most = std::max(most, list_->cellObjectCount());
    // Every row in the view has a cell showing its own index.
    const int top = static_cast<int>(step * 37.0f / 60.0f);
    GameObject* cell = list_->CellAt(top);
    ASSERT_NE(cell, nullptr) << "step " << step;
    EXPECT_EQ(cell->GetComponentInChildren<Text>()->text(), "Row " + std::to_string(top));
  }
  // At offset 45 the view touches rows 0 to 5, six in all; the limit leaves room for one spare
  // cell.
  EXPECT_LE(most, fit + 2);

  list_->ScrollToIndex(998);
  Frame();
  // The furthest offset is 59990 - 300 = 59690, short of the 59880 where row 998 starts, and 59690
  // / 60 rounds down to 994.
  EXPECT_EQ(list_->firstShown(), 994);  // the content ends first: the last rows fill the view
  EXPECT_NE(list_->CellAt(999), nullptr);
  list_->ScrollToIndex(500);
  Frame();
  EXPECT_EQ(list_->firstShown(), 500);
  const Rect row = RT(list_->CellAt(500))->ScreenRect();
  // The view starts at y = 100 and is 300 high, so its top is at 400.
  EXPECT_NEAR(row.yMax(), 400.0f, 0.01f);  // at the view's top edge
  EXPECT_LE(list_->cellObjectCount(), fit + 2);
}

TEST_F(UiRecyclingTest, ReloadReadsTheCountAgain) {
  count_ = 3;
  const int before = binds_;
  list_->Reload();
  Frame();
  EXPECT_EQ(Shown(), (std::set<int>{0, 1, 2}));
  // Each of the three rows is filled once by the reload, even though cells for them existed
  // already.
  EXPECT_EQ(binds_ - before, 3);
  EXPECT_NEAR(scroll_->content()->size().y, 170.0f, 0.01f);
  count_ = 0;
  list_->Reload();
  Frame();
  EXPECT_TRUE(Shown().empty());
  // Shown looks only at indices below count_, which is none here, so the list is asked for its own
  // count too.
  EXPECT_EQ(list_->shownCount(), 0);
}

}  // namespace

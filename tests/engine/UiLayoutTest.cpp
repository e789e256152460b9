/*
 * Checks where UI rectangles end up under anchors, canvas scaling, layout groups, fitters, prefab
 * data and scrolling. The tests build small trees under a canvas and compare screen rectangles or
 * sizes with values worked out by hand; the last two also compare against a forced full layout or
 * a fresh measurement. Anchors and scaling show as soon as a rectangle is read, while groups and
 * fitters do their work in a frame, so those tests call Frame between a change and its check.
 * Screen y grows upwards, so columns that fill from the top have falling y values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "UiTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class UiLayoutTest : public uitest::UiFixture {
 protected:
  // Compares each component on its own with a tolerance of 0.01, so one failure still reports the
  // others; the label tells apart the many rectangles of one test.
  static void ExpectRect(const Rect& r, Rect want, const char* what) {
    EXPECT_NEAR(r.x, want.x, 0.01f) << what;
    EXPECT_NEAR(r.y, want.y, 0.01f) << what;
    EXPECT_NEAR(r.width, want.width, 0.01f) << what;
    EXPECT_NEAR(r.height, want.height, 0.01f) << what;
  }
};

TEST_F(UiLayoutTest, AnchorsFollowTheParentAndKeepTheAnchoredOffset) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* panel = MakeBox("Panel", canvas, {100, 100, 800, 600});
  GameObject* fill = MakeBox("Fill", panel, {0, 0, 0, 0});
  // The insets are left, bottom, right and top. In the 800 by 600 panel at (100, 100) that gives x
  // 110, y 120, width 800 - 10 - 30 = 760 and height 600 - 20 - 40 = 540.
  RT(fill)->Stretch(10, 20, 30, 40);
  ExpectRect(RT(fill)->ScreenRect(), {110, 120, 760, 540}, "stretched");

  // A badge in the top-right corner, 20 px in.
  GameObject* badge = MakeBox("Badge", panel, {0, 0, 50, 50});
  RT(badge)->SetAnchors({1, 1}, {1, 1});
  RT(badge)->SetPivot({1, 1});
  // Measured from the panel's corner at (900, 700) to the badge's own top right corner, which
  // lands on (880, 680); less its size of 50, the badge starts at (830, 630).
  RT(badge)->SetAnchoredPosition({-20, -20});
  ExpectRect(RT(badge)->ScreenRect(), {830, 630, 50, 50}, "badge");

  // The panel's lower left corner stays at (100, 100) while its top right moves to (1100, 800).
  // The fill must grow by 200 and 100, and the badge must keep its size and move by the same
  // amounts. No frame runs in between.
  RT(panel)->SetSizeDelta({1000, 700});
  ExpectRect(RT(fill)->ScreenRect(), {110, 120, 960, 640}, "stretched after resize");
  ExpectRect(RT(badge)->ScreenRect(), {1030, 730, 50, 50}, "badge after resize");
  EXPECT_NEAR(RT(badge)->anchoredPosition().x, -20.0f, 1e-4f);

  // Reparenting keeps the world position; a copy under another parent keeps its anchored offset.
  GameObject* other = MakeBox("Other", canvas, {1200, 0, 400, 400});
  // With true, the anchored offset is recalculated so that the badge stays put on the screen. Its
  // anchor is now the corner of the new parent at (1600, 400).
  RT(badge)->SetParent(other->transform(), true);
  ExpectRect(RT(badge)->ScreenRect(), {1030, 730, 50, 50}, "reparented");
  // The copy takes over the offset and not the screen position: its top right corner lands at
  // (1100 - 520, 800 + 380) = (580, 1180), so it starts at (530, 1130).
  GameObject* copy = Instantiate(badge, panel->transform());
  EXPECT_NEAR(RT(copy)->anchoredPosition().x, RT(badge)->anchoredPosition().x, 1e-3f);
  // Its offset from the top-right corner of Other is (-520, 380); under the panel's corner (1100, 800):
  ExpectRect(RT(copy)->ScreenRect(), {530, 1130, 50, 50}, "copy");
}

TEST_F(UiLayoutTest, CanvasScalerMapsTheReferenceResolutionToTheScreen) {
  // Half the reference size on both axes, so everything under the canvas is drawn at scale 0.5
  // while the canvas itself still covers the full 960 by 540.
  Screen::SetResolution(960, 540);
  GameObject* canvas = MakeCanvas("Canvas", 0);
  canvas->AddComponent<CanvasScaler>();
  GameObject* box = MakeBox("Box", canvas, {100, 100, 200, 100});
  ExpectRect(RT(box)->ScreenRect(), {50, 50, 100, 50}, "half size");
  ExpectRect(RT(canvas)->ScreenRect(), {0, 0, 960, 540}, "canvas");
  // The point is in screen pixels. It lies inside the scaled box, 50 to 150 by 50 to 100, but
  // outside the unscaled one, which starts at 100, so a raycast that ignored the scale would miss.
  EXPECT_EQ(Names(EventSystem::RaycastAll({75, 60})), std::vector<std::string>{"Box"});

  auto* scaler = canvas->GetComponent<CanvasScaler>();
  Screen::SetResolution(1920, 1200);
  EXPECT_FLOAT_EQ(scaler->ScaleFor(1920, 1200), 1.0f);  // matching the width
  // At 1 only the height counts: 1200 / 1080 is about 1.111.
  scaler->matchWidthOrHeight = 1;
  EXPECT_NEAR(scaler->ScaleFor(1920, 1200), 1200.0f / 1080.0f, 1e-5f);
  scaler->matchWidthOrHeight = 0.5f;
  // Halfway, the two ratios are blended by their geometric mean: 2560 / 1920 is 1.333 and 1080 /
  // 1080 is 1, so the scale is about 1.155. A plain average would give 1.167 and fail.
  EXPECT_NEAR(scaler->ScaleFor(2560, 1080), std::sqrt(2560.0f / 1920.0f), 1e-5f);
}

TEST_F(UiLayoutTest, GroupsPlaceChildrenAndFittersSizeToThem) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* column = MakeBox("Column", canvas, {100, 1000, 300, 0}, false);
  // With the pivot at the top, the column keeps its upper edge at y 1000 and grows downwards when
  // the fitter changes its height.
  RT(column)->SetPivot({0, 1});
  auto* v = column->AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom; the unequal 5 and 15 would expose a swap of top and
  // bottom.
  v->padding = {10, 10, 5, 15};
  v->spacing = 4;
  column->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  const float heights[3] = {40, 60, 20};
  for (int i = 0; i < 3; ++i) {
    GameObject* row = MakeBox(std::string(1, static_cast<char>('a' + i)), column, {0, 0, 10, 10});
    row->AddComponent<LayoutElement>()->preferredHeight = heights[i];
  }
  GameObject* skipped = MakeBox("skipped", column, {0, 0, 10, 10});
  // Leaves this child out of both the placing and the height of the column, although it is an
  // ordinary child otherwise.
  skipped->AddComponent<LayoutElement>()->ignoreLayout = true;
  Frame();
  // 5 + 40 + 4 + 60 + 4 + 20 + 15
  EXPECT_NEAR(RT(column)->size().y, 148.0f, 0.01f);
  // The rows are 300 - 10 - 10 = 280 wide. Going down from 1000: 5 of padding and 40 of height
  // give 955, then 4 and 60 give 891, then 4 and 20 give 867.
  ExpectRect(RT(column->transform()->GetChild(0)->gameObject())->ScreenRect(), {110, 955, 280, 40}, "a");
  ExpectRect(RT(column->transform()->GetChild(1)->gameObject())->ScreenRect(), {110, 891, 280, 60}, "b");
  ExpectRect(RT(column->transform()->GetChild(2)->gameObject())->ScreenRect(), {110, 867, 280, 20}, "c");
  // The child stays at the column's lower left corner, and that corner has moved down to 1000 -
  // 148 = 852.
  ExpectRect(RT(skipped)->ScreenRect(), {100, 852, 10, 10}, "ignored child keeps its place");

  // A row sized by its labels' text.
  GameObject* row = MakeBox("Row", canvas, {100, 100, 0, 50}, false);
  auto* h = row->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 10;
  // Without this the group could share out spare width among the labels; here each is to have just
  // the width of its own text.
  h->childForceExpandWidth = false;
  row->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* shortText = MakeBox("Short", row, {0, 0, 1, 1}, false)->AddComponent<Text>();
  shortText->SetText("Go");
  auto* longText = MakeBox("Long", row, {0, 0, 1, 1}, false)->AddComponent<Text>();
  longText->SetText("Go further");
  Frame();
  // The expected widths are read from the texts themselves, so the checks hold for whatever font
  // is in use.
  const float a = shortText->preferredWidth(), b = longText->preferredWidth();
  EXPECT_GT(b, a * 2);
  EXPECT_NEAR(RT(row)->size().x, a + b + 10, 0.01f);
  EXPECT_NEAR(RT(longText->gameObject())->ScreenRect().x, 100 + a + 10, 0.01f);

  // A grid of three columns, filled row by row from the top-left.
  GameObject* grid = MakeBox("Grid", canvas, {1000, 100, 400, 400}, false);
  // Index 4 falls in the second column of the second row: x is 1000 + 110 = 1110. The grid's top
  // is at 500, so y is 500 - 50 - 20 - 50 = 380.
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 20};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 3;
  for (int i = 0; i < 5; ++i) MakeBox("cell", grid, {0, 0, 1, 1});
  Frame();
  ExpectRect(RT(grid->transform()->GetChild(4)->gameObject())->ScreenRect(), {1110, 380, 100, 50}, "cell 4");
  // Axis 1 is the vertical one: five cells in three columns make two rows, and 2 * 50 + 20 = 120.
  EXPECT_NEAR(g->Preferred(1), 120.0f, 0.01f);
}

// Layout remembers which objects of a tree hold groups and fitters; a change of the tree in a later frame
// must still be laid out.
TEST_F(UiLayoutTest, TreeChangesAfterTheFirstLayoutAreLaidOut) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* column = MakeBox("Column", canvas, {100, 1000, 300, 0}, false);
  RT(column)->SetPivot({0, 1});
  auto* v = column->AddComponent<VerticalLayoutGroup>();
  v->childForceExpandHeight = false;
  column->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  // Adds a row of fixed preferred height under the column, so the expected column height is simply
  // the sum of its rows; there is no padding or spacing.
  auto row = [&](const char* name, float height) {
    GameObject* r = MakeBox(name, column, {0, 0, 10, 10});
    r->AddComponent<LayoutElement>()->preferredHeight = height;
    return r;
  };
  GameObject* a = row("a", 40);
  Frame();
  EXPECT_NEAR(RT(column)->size().y, 40.0f, 0.01f);

  GameObject* b = row("b", 60);
  Frame();
  EXPECT_NEAR(RT(column)->size().y, 100.0f, 0.01f) << "a row added";
  // Only the order changes, not the height. With b on top, a sits below 60 units of b, and its
  // lower edge is at 1000 - 60 - 40 = 900.
  RT(b)->SetAsFirstSibling();
  Frame();
  EXPECT_NEAR(RT(a)->ScreenRect().y, 1000.0f - 100.0f, 0.01f) << "rows reordered";
  // The frame that follows carries out the removal and the new layout, so the height is read only
  // after it.
  Destroy(b);
  Frame();
  EXPECT_NEAR(RT(column)->size().y, 40.0f, 0.01f) << "a row destroyed";

  // A group added to a child later, and a child moved in from elsewhere.
  GameObject* inner = MakeBox("inner", a, {0, 0, 0, 0}, false);
  // The inner group starts with nothing to fit, because the cell still hangs from the canvas. Its
  // width is therefore 0 first and must become 70 once the cell is moved in.
  inner->AddComponent<HorizontalLayoutGroup>();
  inner->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  GameObject* cell = MakeBox("cell", canvas, {0, 0, 10, 10});
  cell->AddComponent<LayoutElement>()->preferredWidth = 70;
  Frame();
  EXPECT_NEAR(RT(inner)->size().x, 0.0f, 0.01f);
  RT(cell)->SetParent(inner->transform(), false);
  Frame();
  EXPECT_NEAR(RT(inner)->size().x, 70.0f, 0.01f) << "a child moved under a later group";
  // Switching a group off and on again needs no change of the tree.
  v->SetEnabled(false);
  // Added while the group is off, so the row has to be picked up when the group comes back: 40 for
  // a and 30 for c give the final 70.
  row("c", 30);
  Frame();
  EXPECT_NEAR(RT(column)->size().y, 0.0f, 0.01f) << "the group is off: nothing for the fitter to fit";
  v->SetEnabled(true);
  Frame();
  EXPECT_NEAR(RT(column)->size().y, 70.0f, 0.01f);
}

TEST_F(UiLayoutTest, ScreensLoadFromPrefabJson) {
  // A button with a stretched label under a scaled canvas. The button names its target graphic by
  // a path from the prefab's root, and enums are given by name.
  const Json nodes = Json::parse(R"([{
    "name": "Screen",
    "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 7}, {"type": "CanvasScaler"}],
    "children": [{
      "name": "Play",
      "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
         "sizeDelta": [300, 90], "anchoredPosition": [0, 40]},
        {"type": "Image", "color": "#3366CCFF"},
        {"type": "Button", "targetGraphic": "Play", "interactable": true}],
      "children": [{
        "name": "Label",
        "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Text", "text": "PLAY", "fontSize": 40, "alignment": "MiddleCenter", "fontStyle": "Bold"}]
      }]
    }]
  }])");
  // Builds the objects in the template store first; Instantiate then makes the copy in the scene
  // that the checks below look at.
  auto roots = BuildFromJson(nodes, *SceneManager::TemplateStore(), nullptr, RefPaths::FromPrefabRoot, "test");
  ASSERT_EQ(roots.size(), 1u);
  GameObject* screen = Instantiate(roots[0]);
  ASSERT_NE(screen, nullptr);
  GameObject* play = GameObject::Find("Screen/Play");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(screen->GetComponent<Canvas>()->sortingOrder(), 7);
  auto* button = play->GetComponent<Button>();
  ASSERT_NE(button, nullptr);
  // If the reference were copied as it stood, it would point to the template's Image and the
  // copy's button would work on the wrong object.
  EXPECT_EQ(button->targetGraphic(), play->GetComponent<Image>());  // remapped to the copy
  auto* label = GameObject::Find("Screen/Play/Label")->GetComponent<Text>();
  EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
  EXPECT_EQ(label->fontStyle(), FontStyle::Bold);
  // Anchored and pivoted at the middle of the bottom edge, 40 up: x is 960 - 300 / 2 = 810. The
  // label stretches over the button with no size of its own to add, so it has the same rectangle.
  ExpectRect(RT(play)->ScreenRect(), {810, 40, 300, 90}, "button");
  ExpectRect(RT(label->gameObject())->ScreenRect(), {810, 40, 300, 90}, "label");

  // What the driver's `get` reads.
  const Json textFields = DumpFields(*label);
  EXPECT_EQ(textFields["text"], "PLAY");
  // Fields are dumped in the form the prefab data uses: an enum as its name and a vector as an
  // array.
  EXPECT_EQ(textFields["alignment"], "MiddleCenter");
  EXPECT_EQ(DumpFields(*button)["interactable"], true);
  EXPECT_EQ(DumpFields(*RT(play))["anchoredPosition"], Json::parse("[0, 40]"));

  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // The label covers the whole button, so the tap also shows that text on top does not swallow the
  // click, and that one tap gives exactly one.
  Tap(RT(play)->ScreenRect().center());
  EXPECT_EQ(clicks, 1);
}

// A tree left alone is not laid out again; each kind of change that moves a layout is still seen. Each
// case must end where a forced full pass puts everything (what laying out every frame gave).
TEST_F(UiLayoutTest, LayoutRunsAgainForEveryChangeThatMovesIt) {
  // The parts of one test tree that the cases change or measure. A case that destroys a row sets
  // its pointer to null, so later code must check before using it.
  struct Tree {
    GameObject* canvas;
    GameObject* column;
    Text* label;
    GameObject* rowA;
    GameObject* rowB;
    LayoutElement* sizeOfA;
    ScrollRect* scroll;
  };
  auto build = [&]() {
    Tree t{};
    t.canvas = MakeCanvas("Canvas", 0);
    GameObject* view = MakeBox("View", t.canvas, {100, 100, 400, 200}, false);
    t.scroll = view->AddComponent<ScrollRect>();
    // Sideways scrolling, inertia and clamping are all off, so the scroll view adds no movement of
    // its own to what the layout does.
    t.scroll->horizontal = false;
    t.scroll->inertia = false;
    t.scroll->movementType = ScrollRect::MovementType::Unrestricted;
    t.column = MakeBox("Column", view, {0, 200, 300, 0}, false);
    // The column hangs from the view's top edge, at 300 on the screen, and grows downwards.
    RT(t.column)->SetPivot({0, 1});
    auto* v = t.column->AddComponent<VerticalLayoutGroup>();
    v->childForceExpandHeight = false;
    t.column->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    t.scroll->SetContent(RT(t.column));
    t.rowA = MakeBox("a", t.column, {0, 0, 10, 10});
    t.sizeOfA = t.rowA->AddComponent<LayoutElement>();
    t.sizeOfA->preferredHeight = 150;
    // This row gets no LayoutElement; its height comes from its text, which is why changes of text
    // or font size must reach the column.
    t.rowB = MakeBox("b", t.column, {0, 0, 10, 10}, false);
    t.label = t.rowB->AddComponent<Text>();
    t.label->SetText("one line");
    return t;
  };
  auto columnHeight = [](const Tree& t) { return RT(t.column)->size().y; };
  // One change to the tree with a test of its effect. The test gets the column height from just
  // before the change, since the text's share of it depends on the font.
  struct Case {
    const char* change;
    std::function<void(Tree&)> apply;
    std::function<bool(const Tree&, float heightBefore)> seen;
  };
  // Expected steps follow from the tree: losing row a takes 150 off the height, one gap between
  // two rows adds the whole spacing of 25, and 150 cut to 90 removes 60. For a child moved from
  // outside, the layout must put it back, so x may not stay at 7.
  const std::vector<Case> cases = {
      {"text changed", [](Tree& t) { t.label->SetText("one line\nand another\nand a third"); },
       [&](const Tree& t, float before) { return columnHeight(t) > before; }},
      {"font size changed", [](Tree& t) { t.label->SetFontSize(60); },
       [&](const Tree& t, float before) { return columnHeight(t) > before; }},
      {"child added", [&](Tree& t) { MakeBox("c", t.column, {0, 0, 10, 10})->AddComponent<LayoutElement>()->preferredHeight = 70; },
       [&](const Tree& t, float before) { return std::abs(columnHeight(t) - before - 70) < 0.01f; }},
      {"child removed", [](Tree& t) { Destroy(std::exchange(t.rowA, nullptr)); },
       [&](const Tree& t, float before) { return std::abs(before - columnHeight(t) - 150) < 0.01f; }},
      {"child hidden", [](Tree& t) { t.rowA->SetActive(false); },
       [&](const Tree& t, float before) { return std::abs(before - columnHeight(t) - 150) < 0.01f; }},
      {"child's size setting switched off", [](Tree& t) { t.sizeOfA->SetEnabled(false); },
       [&](const Tree& t, float before) { return columnHeight(t) < before - 100; }},
      {"group's spacing written", [](Tree& t) { t.column->GetComponent<VerticalLayoutGroup>()->spacing = 25; },
       [&](const Tree& t, float before) { return std::abs(columnHeight(t) - before - 25) < 0.01f; }},
      {"child's preferred height written", [](Tree& t) { t.sizeOfA->preferredHeight = 90; },
       [&](const Tree& t, float before) { return std::abs(before - columnHeight(t) - 60) < 0.01f; }},
      {"fitter's mode written",
       [](Tree& t) { t.column->GetComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::MinSize; },
       [&](const Tree& t, float) { return columnHeight(t) == 0; }},
      {"group's width changed", [](Tree& t) { RT(t.column)->SetSizeDelta({500, RT(t.column)->sizeDelta().y}); },
       [](const Tree& t, float) { return std::abs(RT(t.rowA)->size().x - 500) < 0.01f; }},
      {"screen resized", [](Tree&) { Screen::SetResolution(1280, 720); },
       [](const Tree& t, float) { return std::abs(RT(t.canvas)->size().x - 1280) < 0.01f; }},
      {"placed child moved from outside", [](Tree& t) { RT(t.rowB)->SetLocalPosition({7, 7, 0}); },
       [](const Tree& t, float) { return RT(t.rowB)->localPosition().x != 7; }},
      {"scroll content resized", [](Tree& t) { t.label->SetText("1\n2\n3\n4\n5\n6\n7"); },
       [&](const Tree& t, float before) {
         // Scrolled to the bottom end, the grown content's bottom edge meets the view's.
         t.scroll->SetVerticalNormalizedPosition(0);
         // The content must be taller than the 200 high view, or there would be no scroll range.
         // At the bottom end its lower edge then meets the view's, at 100 on the screen.
         return columnHeight(t) > 200 && columnHeight(t) > before &&
                std::abs(RT(t.column)->ScreenRect().y - 100) < 0.01f;
       }},
  };
  for (const Case& c : cases) {
    // One case changes the resolution, so each case starts from a screen that has been reset.
    Screen::Reset();
    Tree t = build();
    Frame(3);
    RectTransform* root = RT(t.canvas);
    // Proves that nothing is pending before the change. Otherwise a leftover layout could move
    // things in the next frame, and the case would pass without its change having been noticed.
    ASSERT_FALSE(LayoutRebuilder::RebuildIfChanged(root)) << c.change << ": a settled tree is laid out again";
    const float before = columnHeight(t);
    c.apply(t);
    Frame();
    EXPECT_TRUE(c.seen(t, before)) << c.change;
    // Nothing a full pass would still move.
    std::vector<std::pair<RectTransform*, Rect>> now;
    // Records where the ordinary frame put everything, skipping a destroyed row, so that the
    // forced rebuild below can be compared with it.
    for (GameObject* go : {t.column, t.rowA, t.rowB})
      if (go) now.emplace_back(RT(go), RT(go)->ScreenRect());
    LayoutRebuilder::Rebuild(root);
    for (const auto& [rt, r] : now) ExpectRect(rt->ScreenRect(), r, c.change);
    // Removes the tree and lets a frame pass, so the next case is built on an empty scene.
    Destroy(t.canvas);
    Frame();
  }
}

// A scroll view keeps its measured bounds between frames: every change that moves the content against
// the view must still be seen, whether it comes through a rectangle or a plain pose up either chain.
TEST_F(UiLayoutTest, ScrollBoundsFollowEveryMoveOfTheContentOrTheView) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* view = MakeBox("View", canvas, {100, 100, 400, 200}, false);
  GameObject* holder = MakeBox("Holder", canvas, {100, 100, 400, 200}, false);
  GameObject* content = MakeBox("Content", holder, {0, 0, 400, 600}, false);
  // The scroll view sits on the canvas, while the viewport and the content hang in separate
  // branches. Each can then be moved through its own parents without carrying the other along.
  auto* scroll = canvas->AddComponent<ScrollRect>();
  scroll->SetViewport(RT(view));
  scroll->SetContent(RT(content));
  scroll->horizontal = false;
  // Inertia and clamping would move the content between the change and the check; with both off,
  // only the steps move it.
  scroll->inertia = false;
  scroll->movementType = ScrollRect::MovementType::Unrestricted;
  // Measured afresh: the content's lower edge and height in the view's space.
  auto fresh = [&] {
    Vector3 c[4];
    RT(content)->GetWorldCorners(c);
    const float lo = RT(view)->InverseTransformPoint(c[0]).y, hi = RT(view)->InverseTransformPoint(c[1]).y;
    const Rect v = RT(view)->rect();
    // Gives 0 when the lower edges meet and 1 when the upper edges do. With the content's lower
    // edge 200 below the view's, a height of 600 and a view of 200, it is 200 / 400 = 0.5.
    return (v.yMin() - lo) / ((hi - lo) - v.height);
  };
  // Moves an object through its plain local position and not through the rectangle's own setters,
  // so a scroll view watching just those would miss it.
  auto Shift = [](GameObject* go, Vector3 by) { go->transform()->SetLocalPosition(go->transform()->localPosition() + by); };
  // The steps build on each other, so their order matters. The position starts at 0 and goes to
  // 0.5, 0.25, 0.375, 0.5, about 0.667 and back to 0.5; each value differs clearly from the one
  // before.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"content moved", [&] { RT(content)->SetAnchoredPosition({0, -200}); }},
      {"content resized", [&] { RT(content)->SetSizeDelta({400, 1000}); }},
      {"a plain pose above the content moved", [&] { Shift(holder, {300, -100, 0}); }},
      {"the view moved", [&] { Shift(view, {0, 100, 0}); }},
      {"the view resized", [&] { RT(view)->SetSizeDelta({400, 400}); }},
      {"the view scaled", [&] { view->transform()->SetLocalScale({1, 0.5f, 1}); }},
  };
  Frame();
  float last = scroll->verticalNormalizedPosition();
  EXPECT_NEAR(last, fresh(), 1e-4f);
  for (const auto& [change, apply] : steps) {
    apply();
    Frame();
    const float now = scroll->verticalNormalizedPosition();
    EXPECT_NEAR(now, fresh(), 1e-4f) << change;
    // Guards the test itself: if a step left the position unchanged, a stale value would agree
    // with the fresh one and prove nothing.
    EXPECT_GT(std::abs(now - last), 0.01f) << change << " moved nothing: the step tests nothing";
    last = now;
  }
}

}  // namespace

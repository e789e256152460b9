// Every widget on one screen, drawn offscreen to ui-gallery.png beside the test binary's build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "UiRenderSupport.h"
#include "UiTestSupport.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

// Points Resources at the test art for the length of one test and offers helpers that build on
// MakeBox. Each helper returns the piece its caller goes on to configure. Rects are measured from
// the parent's lower left corner, with y growing upwards.
class UiGalleryTest : public uitest::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The old root is saved before it is replaced; saved afterwards, it would be the test folder
    // that TearDown puts back. Reset follows the switch, so what is loaded next is looked up under
    // the new root.
    previousRoot_ = Paths::ResourcesRoot();
    Paths::SetResourcesRoot(std::filesystem::path(MB_SOURCE_DIR) / "tests/engine/resources");
    Resources::Reset();
  }
  void TearDown() override {
    // The base fixture takes its things down while the test root is still in force; only then are
    // the resources reset and the old root restored.
    UiFixture::TearDown();
    Resources::Reset();
    Paths::SetResourcesRoot(previousRoot_);
  }

  // Adds a text that covers its parent except for 12 units at the left and right. It is no raycast
  // target, so a pointer over the letters reaches the button or box beneath.
  Text* Label(GameObject* parent, const std::string& s, float size, TextAnchor align = TextAnchor::MiddleCenter,
              Color c = Color::white()) {
    GameObject* go = MakeBox("Label", parent, {0, 0, 0, 0}, false);
    RT(go)->Stretch(12, 0, 12, 0);
    auto* t = go->AddComponent<Text>();
    t->SetText(s);
    t->SetFontSize(size);
    t->SetAlignment(align);
    t->SetColor(c);
    t->SetRaycastTarget(false);
    return t;
  }
  // Uses the Image without a null check, so it relies on MakeBox adding one when its later
  // arguments are left out. Slicing keeps the sprite's corners unstretched, so one picture serves
  // both a 580 by 880 column and a 500 by 80 button.
  GameObject* Panel(const std::string& name, GameObject* parent, Rect r, Color tint) {
    GameObject* go = MakeBox(name, parent, r);
    auto* img = go->GetComponent<Image>();
    img->SetSprite("ui_gallery/panel");
    img->SetType(Image::Type::Sliced);
    img->SetColor(tint);
    return go;
  }
  // Takes its look from Panel and its bold text from Label. The caption also goes into the
  // object's name, as in "Button Play".
  Button* MakeButton(GameObject* parent, const std::string& caption, Rect r, Color tint) {
    GameObject* go = Panel("Button " + caption, parent, r, tint);
    auto* b = go->AddComponent<Button>();
    Label(go, "<b>" + caption + "</b>", 34, TextAnchor::MiddleCenter, {0.25f, 0.15f, 0.05f, 1});
    return b;
  }
  // Unlike Label, this text has a rect of its own instead of filling a parent, and it sits at the
  // lower left, close to the widgets under it.
  Text* Caption(GameObject* parent, const std::string& s, Rect r) {
    GameObject* go = MakeBox("Caption", parent, r, false);
    auto* t = go->AddComponent<Text>();
    t->SetText(s);
    t->SetFontSize(26);
    t->SetColor({0.35f, 0.22f, 0.1f, 1});
    t->SetAlignment(TextAnchor::LowerLeft);
    return t;
  }

  // Kept in a member because it must last from SetUp to TearDown: the root is set through a static
  // call and would otherwise stay changed for later tests in the same process.
  std::filesystem::path previousRoot_;
};

TEST_F(UiGalleryTest, EveryWidgetDrawsLegibly) {
  // Matches the scaler's reference size of 1920 by 1080, so the scale is 1 and canvas units are
  // also pixels in the picture.
  uitest::OffscreenTarget target(1920, 1080);
  ASSERT_TRUE(target.ok()) << SDL_GetError();
  GameObject* canvas = MakeCanvas("Gallery", 0);
  canvas->AddComponent<CanvasScaler>();
  GameObject* bg = MakeBox("Background", canvas, {0, 0, 0, 0}, true, {0.13f, 0.15f, 0.2f, 1});
  RT(bg)->Stretch();

  // The title's box starts at y 960, 20 above the columns, which run from 60 to 940. Across, the
  // columns span 40 to 620, 660 to 1260 and 1300 to 1880, leaving 40 between them and at both
  // screen edges.
  GameObject* title = MakeBox("Title", canvas, {0, 960, 1920, 110}, false);
  auto* titleText = title->AddComponent<Text>();
  // Covers bold, italic, colour and size markup, then Greek, Cyrillic and accented Latin letters,
  // which need glyphs beyond ASCII.
  titleText->SetText("<b>UI gallery</b>  <i>italic</i>, <color=#F2C14E>gold</color>, <size=30>small</size>"
                     "  ·  Ζεύς, Афина, Héraclès");
  titleText->SetFontSize(52);
  titleText->SetColor(Color::white());
  titleText->SetAlignment(TextAnchor::MiddleCenter);

  // Column 1: buttons, toggles, slider on a 9-sliced panel.
  GameObject* left = Panel("Left", canvas, {40, 60, 580, 880}, Color::white());
  Caption(left, "Buttons: normal, pressed, disabled", {30, 800, 520, 40});
  // At (40, 690) on a panel at (40, 60), this button starts at (80, 750) on the screen.
  MakeButton(left, "Play", {40, 690, 500, 100}, {0.55f, 0.85f, 0.55f, 1});
  // Kept in a variable because it is pressed only after the first frame.
  Button* pressed = MakeButton(left, "Shop", {40, 580, 500, 100}, {0.55f, 0.75f, 1.0f, 1});
  MakeButton(left, "Locked", {40, 470, 500, 100}, Color::white())->SetInteractable(false);
  Caption(left, "Toggle group", {30, 400, 520, 40});
  auto* group = left->AddComponent<ToggleGroup>();
  const char* modes[] = {"Easy", "Normal", "Hard"};
  for (int i = 0; i < 3; ++i) {
    // The rows start at x 40, 210 and 380; each is 160 wide, so 10 stays free between them.
    GameObject* row = MakeBox(std::string("Toggle ") + modes[i], left, {40.0f + i * 170.0f, 320, 160, 70}, false);
    GameObject* box = MakeBox("Box", row, {0, 10, 50, 50}, true, {0.96f, 0.96f, 0.9f, 1});
    GameObject* check = MakeBox("Check", box, {3, 3, 44, 44});
    check->GetComponent<Image>()->SetSprite("ui_gallery/check");
    auto* t = row->AddComponent<Toggle>();
    t->SetTargetGraphic(box->GetComponent<Image>());
    t->SetGraphic(check->GetComponent<Image>());
    // Only "Normal" (i == 1) is on, and the state is set before the toggle joins the group, so the
    // group starts with a single choice.
    t->SetIsOn(i == 1);
    t->SetGroup(group);
    GameObject* text = MakeBox("Text", row, {58, 0, 110, 70}, false);
    auto* tt = text->AddComponent<Text>();
    tt->SetText(modes[i]);
    tt->SetFontSize(30);
    tt->SetColor({0.3f, 0.2f, 0.1f, 1});
    tt->SetAlignment(TextAnchor::MiddleLeft);
  }
  Caption(left, "Slider (0.65)", {30, 240, 520, 40});
  GameObject* track = MakeBox("Slider", left, {50, 190, 480, 24}, true, {0.45f, 0.35f, 0.25f, 1});
  // An area without an image that spans the whole track, so the fill and the handle are placed
  // against the same extent.
  GameObject* fillArea = MakeBox("Fill Area", track, {0, 0, 0, 0}, false);
  RT(fillArea)->Stretch();
  GameObject* fill = MakeBox("Fill", fillArea, {0, 0, 0, 0}, true, {0.95f, 0.65f, 0.2f, 1});
  RT(fill)->Stretch();
  GameObject* handle = MakeBox("Handle", fillArea, {0, 0, 44, 0}, true, {0.98f, 0.95f, 0.85f, 1});
  // A centred pivot puts the middle of the handle, not its edge, on its point along the track.
  RT(handle)->SetPivot({0.5f, 0.5f});
  RT(handle)->SetSizeDelta({44, 24});
  auto* slider = track->AddComponent<Slider>();
  slider->SetFillRect(RT(fill));
  slider->SetHandleRect(RT(handle));
  // Set once both rects are attached; 0.65 of the 480 wide track is 312 from its left end.
  slider->SetValue(0.65f);
  Caption(left, "Faded group (alpha 0.4)", {30, 120, 520, 40});
  GameObject* faded = MakeButton(left, "Faded", {40, 40, 500, 80}, {1, 0.6f, 0.6f, 1})->gameObject();
  // The group sits on the button's root object, so the panel and its label fade together while
  // their own colours stay as set.
  faded->AddComponent<CanvasGroup>()->SetAlpha(0.4f);

  // Column 2: dropdowns, input fields, images and fills.
  GameObject* mid = Panel("Middle", canvas, {660, 60, 600, 880}, {0.9f, 0.95f, 1, 1});
  Caption(mid, "Dropdown (open) and input fields", {30, 800, 540, 40});
  // Both labels stretch over the same panel: the caption is aligned left and the arrow right, so
  // they share it without meeting. The options go in before the value, which is an index into
  // them: 1 picks "Olympus".
  auto makeDropdown = [&](Rect r, int value) {
    GameObject* go = Panel("Dropdown", mid, r, Color::white());
    auto* dd = go->AddComponent<Dropdown>();
    Text* cap = Label(go, "", 32, TextAnchor::MiddleLeft, {0.2f, 0.15f, 0.1f, 1});
    Label(go, "▼", 28, TextAnchor::MiddleRight, {0.45f, 0.3f, 0.15f, 1});
    dd->SetCaptionText(cap);
    dd->SetOptions({"Campaign", "Olympus", "Hell mode"});
    dd->SetValue(value, false);
    dd->itemFontSize = 30;
    return dd;
  };
  Dropdown* open = makeDropdown({40, 710, 250, 80}, 1);
  makeDropdown({310, 710, 250, 80}, 0);
  // The text and the hint cover the same area, one upright and dark, the other italic and grey.
  // The content type is set before SetText, so the password field already has its type when
  // "secret" arrives.
  auto makeField = [&](Rect r, const std::string& s, InputField::ContentType type) {
    GameObject* go = MakeBox("Input", mid, r, true, Color::white());
    auto* field = go->AddComponent<InputField>();
    field->contentType = type;
    Text* text = Label(go, "", 32, TextAnchor::MiddleLeft, {0.1f, 0.1f, 0.1f, 1});
    Text* hint = Label(go, "Enter a name…", 32, TextAnchor::MiddleLeft, {0.55f, 0.55f, 0.55f, 1});
    hint->SetFontStyle(FontStyle::Italic);
    field->SetTextComponent(text);
    field->SetPlaceholder(hint);
    field->SetText(s);
    return field;
  };
  InputField* focused = makeField({310, 600, 250, 80}, "Hercules", InputField::ContentType::Standard);
  makeField({310, 500, 250, 80}, "", InputField::ContentType::Standard);
  makeField({310, 400, 250, 80}, "secret", InputField::ContentType::Password);

  Caption(mid, "SVG, PNG, radial and bar fills", {30, 330, 540, 40});
  GameObject* shield = MakeBox("Shield", mid, {40, 190, 128, 128});
  shield->GetComponent<Image>()->SetSprite("ui_gallery/shield");
  GameObject* coin = MakeBox("Coin", mid, {190, 190, 128, 128});
  coin->GetComponent<Image>()->SetSprite("ui_gallery/coin");
  GameObject* cooldownBase = MakeBox("Cooldown", mid, {340, 190, 128, 128});
  cooldownBase->GetComponent<Image>()->SetSprite("ui_gallery/shield");
  cooldownBase->GetComponent<Image>()->SetColor({0.35f, 0.35f, 0.35f, 1});
  // Lies exactly over a darkened copy of the same sprite. Filled to 0.7, it covers 252 of 360
  // degrees, and the dark shield shows through the remaining 108, as a cooldown would.
  auto* radial = MakeBox("Radial", cooldownBase, {0, 0, 128, 128})->GetComponent<Image>();
  radial->SetSprite("ui_gallery/shield");
  radial->SetType(Image::Type::Filled);
  radial->SetFillMethod(Image::FillMethod::Radial360);
  radial->SetFillOrigin(2);
  radial->SetFillAmount(0.7f);
  GameObject* barBack = MakeBox("Health", mid, {40, 110, 520, 36}, true, {0.25f, 0.05f, 0.05f, 1});
  // Inset by 3 on every side of the 520 by 36 back, which leaves 514 by 30. At 0.4 the fill is
  // 205.6 wide.
  auto* bar = MakeBox("Fill", barBack, {3, 3, 514, 30}, true, {0.85f, 0.15f, 0.15f, 1})->GetComponent<Image>();
  bar->SetType(Image::Type::Filled);
  bar->SetFillMethod(Image::FillMethod::Horizontal);
  bar->SetFillAmount(0.4f);
  Caption(mid, "Wrapped, truncated text in a box:", {30, 60, 540, 40});
  // At 44 high the box is only twice the font size of 22, too low for the whole sentence once it
  // wraps.
  GameObject* wrapBox = MakeBox("Wrap", mid, {40, 12, 520, 44}, true, {1, 1, 1, 0.6f});
  Label(wrapBox, "A long line of text that wraps at the box and loses what does not fit below", 22,
        TextAnchor::UpperLeft, {0.1f, 0.1f, 0.2f, 1});

  // Column 3: a clipped recycling list and layout groups.
  GameObject* right = Panel("Right", canvas, {1300, 60, 580, 880}, {1, 0.95f, 0.88f, 1});
  Caption(right, "Recycling list (clipped), scrolled", {30, 800, 520, 40});
  GameObject* view = MakeBox("View", right, {30, 380, 520, 410}, true, {0.2f, 0.16f, 0.12f, 1});
  view->AddComponent<RectMask>();
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  GameObject* content = MakeBox("Content", view, {0, 0, 0, 0}, false);
  // Anchored along the view's top edge with the pivot at the top, the content takes the view's
  // width and any height it gains extends downwards.
  RT(content)->SetAnchors({0, 1}, {1, 1});
  RT(content)->SetPivot({0.5f, 1});
  RT(content)->SetSizeDelta({0, 0});
  RT(content)->SetAnchoredPosition({0, 0});
  scroll->SetContent(RT(content));
  GameObject* cell = MakeBox("Row", content, {0, 0, 10, 10});
  Label(cell, "", 30, TextAnchor::MiddleLeft, {0.2f, 0.1f, 0.05f, 1});
  // The row is only a pattern for the list's cells, so it is switched off to keep it from showing
  // up as a row itself.
  cell->SetActive(false);
  auto* list = view->AddComponent<RecyclingListView>();
  list->SetCellTemplate(cell);
  // A cell of 64 and a gap of 6 give a step of 70 from row to row, the number the cell count check
  // below divides by.
  list->cellSize = 64;
  list->spacing = 6;
  list->padding = 6;
  // Reports 100 rows and fills a cell for a given index. Cells are reused for other rows, so the
  // callback must write both the colour and the text each time. Index 2 gives "Quest 3" with "+30
  // gold" on the darker, even colour.
  list->SetDataSource({[] { return 100; }, nullptr, [](GameObject& c, int i) {
                         c.GetComponent<Image>()->SetColor(i % 2 ? Color(0.95f, 0.85f, 0.6f, 1)
                                                                 : Color(0.85f, 0.7f, 0.45f, 1));
                         c.GetComponentInChildren<Text>()->SetText("Quest " + std::to_string(i + 1) +
                                                                   "  <color=#2F6FB3>+" + std::to_string(10 * (i + 1)) +
                                                                   " gold</color>");
                       }});
  Caption(right, "Grid and row layout groups", {30, 320, 520, 40});
  GameObject* grid = MakeBox("Grid", right, {30, 120, 520, 190}, false);
  auto* gl = grid->AddComponent<GridLayoutGroup>();
  // Five cells with their gaps take 440 of the 520 width and a sixth would need 530, so the ten
  // icons fit as two rows of five, 170 high in a box of 190.
  gl->cellSize = {80, 80};
  gl->spacing = {10, 10};
  gl->childAlignment = TextAnchor::MiddleCenter;
  for (int i = 0; i < 10; ++i) {
    GameObject* icon = MakeBox("Icon", grid, {0, 0, 1, 1});
    icon->GetComponent<Image>()->SetSprite(i % 2 ? "ui_gallery/coin" : "ui_gallery/shield");
  }
  GameObject* row = MakeBox("Row", right, {30, 30, 520, 70}, true, {0.3f, 0.22f, 0.15f, 1});
  auto* hl = row->AddComponent<HorizontalLayoutGroup>();
  // The order is left, right, top, bottom. With two gaps of 12, the padding leaves 476 of the 520
  // width for the three chips.
  hl->padding = {10, 10, 8, 8};
  hl->spacing = 12;
  for (const char* s : {"Wood", "Gold", "Diamond"}) {
    GameObject* chip = MakeBox(s, row, {0, 0, 1, 1}, true, {0.95f, 0.8f, 0.4f, 1});
    Label(chip, s, 28, TextAnchor::MiddleCenter, {0.25f, 0.12f, 0.05f, 1});
  }

  // Lets the widgets run and be laid out once before their states are changed.
  Frame();
  // States the picture shows: a held button, a focused field, an open list, a scrolled list.
  PointerEventData held;
  // Called directly and with no matching release, so the button stays down for the picture.
  pressed->OnPointerDown(held);
  focused->ActivateInputField();
  // The open list hangs from the canvas itself and not from the dropdown, as the path
  // "Gallery/Dropdown List" in the raycast check shows.
  open->Show();
  list->ScrollToIndex(3);
  // Added to wherever ScrollToIndex left the content; 30 is less than one row step of 70.
  scroll->content()->SetAnchoredPosition(scroll->content()->anchoredPosition() + Vector2(0, 30));
  Frame();

  target.Render({0, 0, 0, 255});
  // Two levels up from the binary: build/bin/tests gives build/ui-gallery.png.
  const std::filesystem::path out = std::filesystem::path(MB_BINARY).parent_path().parent_path() / "ui-gallery.png";
  ASSERT_TRUE(target.Save(out.string())) << SDL_GetError();

  // The list is clipped to its view: the rows stop at its edges.
  const Rect v = RT(view)->ScreenRect();
  // The view covers (1330, 440) to (1850, 850). This samples (1590, 436), just under its lower
  // edge, and the next line (1338, 460), just inside; a row drawn past the edge could make the two
  // alike.
  const SDL_Color below = target.At(static_cast<int>(v.center().x), static_cast<int>(v.y) - 4);
  const SDL_Color inside = target.At(static_cast<int>(v.x) + 8, static_cast<int>(v.y) + 20);
  EXPECT_FALSE(uitest::Near(below, inside, 20));
  // Integer division gives 5, so at most 8 cell objects may exist for the 100 rows; the margin of
  // 3 allows for rows cut at the edges.
  EXPECT_EQ(list->cellObjectCount() <= 410 / 70 + 3, true);
  // The open list draws over the second dropdown's neighbours; its items can be hit.
  EXPECT_EQ(EventSystem::RaycastAll(RT(GameObject::Find("Gallery/Dropdown List/Panel/Item 2"))->ScreenRect().center())
                .front()
                ->name,
            "Item 2");
  // A picture with text and art, not a few flat boxes.
  std::set<uint32_t> colours;
  // Every third pixel both ways gives 640 by 360 samples. Red, green and blue are packed into one
  // number and alpha is left out, so the set counts distinct visible colours.
  for (int y = 0; y < 1080; y += 3)
    for (int x = 0; x < 1920; x += 3) {
      SDL_Color c = target.At(x, y);
      colours.insert((uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b);
    }
  EXPECT_GT(colours.size(), 500u);
}

}  // namespace

/*
 * Shows the chosen option in a caption and, on a click, builds the list of options from ordinary
 * UI objects under the root canvas. Show() creates a rect with its own high-sorted canvas, an
 * invisible blocker button and a panel with one button per option. Picking an option calls
 * SetValue() and then Hide(), while the blocker only calls Hide(). The whole list hangs below the
 * object in list_, which is what Hide() destroys.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Dropdown, "Dropdown");

namespace {
// Lists open above every ordinary canvas.
constexpr int kListOrderOffset = 30000;

RectTransform* NewRect(const std::string& name, Transform* parent) {
  GameObject* go = GameObject::Create(name);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetParent(parent, false);
  return rt;
}
}  // namespace

void Dropdown::Fields(FieldVisitor& v) {
  Selectable::Fields(v);
  v("options", options_);
  v("value", value_);
  v("captionText", captionText_);
  v("itemHeight", itemHeight);
  v("itemFontSize", itemFontSize);
  v("listColor", listColor);
  v("itemColor", itemColor);
  v("selectedItemColor", selectedItemColor);
  v("itemTextColor", itemTextColor);
}

void Dropdown::Awake() {
  Selectable::Awake();
  list_ = nullptr;  // a copy of an open dropdown does not own the original's list
}

void Dropdown::Start() { RefreshCaption(); }
// The list sits under the root canvas, not under this object, so it has to be closed explicitly
// here and in OnDestroy().
void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}
void Dropdown::OnDestroy() { Hide(); }

void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  // With 3 options a value of 4 becomes 2; an empty list gives 0. onValueChanged does not run for
  // this change.
  value_ = std::clamp(value_, 0, std::max(0, static_cast<int>(options_.size()) - 1));
  RefreshCaption();
}

// Out-of-range values are clamped before the comparison, so SetValue(7) with 3 options and 2
// already chosen does nothing. Listeners run after the value and caption are updated.
void Dropdown::SetValue(int v, bool notify) {
  v = std::clamp(v, 0, std::max(0, static_cast<int>(options_.size()) - 1));
  if (v == value_) return;
  value_ = v;
  RefreshCaption();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshCaption() {
  Text* t = captionText_.Get();
  if (!t) return;
  // Fields() can load a value_ outside the options, and an empty list has no entry 0; both show an
  // empty caption.
  t->SetText(value_ >= 0 && value_ < static_cast<int>(options_.size()) ? options_[static_cast<size_t>(value_)] : "");
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (IsExpanded()) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::Show() {
  if (IsExpanded() || !isActiveAndEnabled()) return;
  Canvas* canvas = GetComponentInParent<Canvas>();
  RectTransform* self = rectTransform();
  if (!canvas || !self) return;
  Canvas* root = canvas->rootCanvas();
  const float scale = root->scaleFactor();

  RectTransform* listRt = NewRect("Dropdown List", root->transform());
  listRt->Stretch();
  auto* listCanvas = listRt->gameObject()->AddComponent<Canvas>();
  listCanvas->SetOverrideSorting(true);
  // A dropdown on a canvas drawing at order 5 opens its list at 30005.
  listCanvas->SetSortingOrder(canvas->effectiveSortingOrder() + kListOrderOffset);
  list_ = listRt->gameObject();
  // The listeners keep a handle instead of `this`, so a click that comes after the dropdown is
  // gone does nothing.
  Handle<Dropdown> me(this);

  // A press outside the options closes the list.
  RectTransform* blocker = NewRect("Blocker", listRt);
  blocker->Stretch();
  blocker->gameObject()->AddComponent<Image>()->SetColor(Color::clear());
  blocker->gameObject()->AddComponent<Button>()->onClick.AddListener([me] {
    if (Dropdown* d = me.Get()) d->Hide();
  });

  // Under the dropdown, or above it when the screen ends first.
  const Rect at = self->ScreenRect();
  // ScreenRect() is in pixels and the panel in canvas units: 320 pixels at scale 2 are 160 units.
  const float width = at.width / scale;
  const float height = itemHeight * static_cast<float>(options_.size());
  Vector2 topLeft;
  listRt->ScreenToLocal({at.x, at.y}, topLeft);
  Vector2 bottom;
  listRt->ScreenToLocal({at.x, 0}, bottom);
  // `bottom` is the screen's lower edge in list units. Five options of 30 units need 150; if they
  // do not fit, the top edge moves to 150 * 2 = 300 pixels above the dropdown's top at scale 2.
  if (topLeft.y - height < bottom.y) listRt->ScreenToLocal({at.x, at.yMax() + height * scale}, topLeft);
  RectTransform* panel = NewRect("Panel", listRt);
  panel->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  panel->SetPivot({0, 1});
  panel->SetSizeDelta({width, height});
  panel->SetAnchoredPosition(topLeft);
  panel->gameObject()->AddComponent<Image>()->SetColor(listColor);

  for (size_t i = 0; i < options_.size(); ++i) {
    RectTransform* item = NewRect("Item " + std::to_string(i), panel);
    item->SetAnchors({0, 1}, {1, 1});
    item->SetPivot({0.5f, 1});
    item->SetSizeDelta({-4, itemHeight - 4});
    // With an itemHeight of 30, row 1 starts at -32 and is 26 high, ending at -58. That leaves 2
    // units above and below each row.
    item->SetAnchoredPosition({0, -(itemHeight * static_cast<float>(i)) - 2});
    auto* bg = item->gameObject()->AddComponent<Image>();
    bg->SetColor(static_cast<int>(i) == value_ ? selectedItemColor : itemColor);
    const int index = static_cast<int>(i);
    item->gameObject()->AddComponent<Button>()->onClick.AddListener([me, index] {
      if (Dropdown* d = me.Get()) {
        // Picking the current option makes SetValue() return early, but the list still closes.
        d->SetValue(index);
        d->Hide();
      }
    });
    RectTransform* label = NewRect("Label", item);
    label->Stretch(16, 0, 8, 0);
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetText(options_[i]);
    text->SetFontSize(itemFontSize);
    text->SetColor(itemTextColor);
    text->SetAlignment(TextAnchor::MiddleLeft);
    text->SetRaycastTarget(false);
  }
}

void Dropdown::Hide() {
  if (GameObject* l = list_.Get()) Destroy(l);
  // Cleared at once, so a second call, as from OnDestroy() after OnDisable(), finds nothing to
  // destroy.
  list_ = nullptr;
}

}  // namespace engine

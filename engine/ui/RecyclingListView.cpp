/*
 * Measure turns the data source's count and sizes into a table of running offsets and resizes the
 * scroll content to match. Refresh maps the viewport's corners into the content, looks up which
 * indices they cover in that table, retires the cells outside and places and binds those newly
 * inside. SetDataSource and Reload rebuild the table; LateUpdate and the scroll view's change
 * event just run Refresh, which lays out nothing while the table is empty. Cell objects move
 * between shown_ and spare_, and a new one is instantiated only when no live spare is left.
 */
#include "engine/ui/RecyclingListView.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RecyclingListView, "RecyclingListView");

void RecyclingListView::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("scrollRect", scrollRect_);
  v("cellTemplate", cellTemplate_);
  v("cellSize", cellSize);
  v("spacing", spacing);
  v("padding", padding);
  v("vertical", vertical);
}

void RecyclingListView::Awake() {
  if (!scrollRect_) scrollRect_ = GetComponent<ScrollRect>();
}

void RecyclingListView::SetDataSource(RecyclingListSource source) {
  source_ = std::move(source);
  Reload();
}

void RecyclingListView::Measure() {
  // A source without a count function, or with a negative count, is an empty list: offsets_ then
  // holds the single entry 0.
  const int count = source_.count ? std::max(0, source_.count()) : 0;
  offsets_.assign(static_cast<size_t>(count) + 1, 0.0f);
  float at = 0;
  for (int i = 0; i < count; ++i) {
    offsets_[static_cast<size_t>(i)] = at;
    const float size = source_.cellSize ? source_.cellSize(i) : cellSize;
    at += std::max(0.0f, size) + spacing;
  }
  // Drops the gap after the last cell. Three cells of 100 with spacing 10 give offsets 0, 110, 220
  // and the end 320, not 330.
  offsets_[static_cast<size_t>(count)] = count > 0 ? at - spacing : 0.0f;
  ScrollRect* sr = scrollRect();
  if (RectTransform* content = sr ? sr->content() : nullptr) content->SetSizeWithCurrentAnchors(vertical ? 1 : 0, Length());
}

float RecyclingListView::Length() const { return (offsets_.empty() ? 0.0f : offsets_.back()) + 2 * padding; }

void RecyclingListView::Reload() {
  for (Cell& c : shown_) {
    if (GameObject* go = c.go.Get()) {
      go->SetActive(false);
      spare_.push_back(c.go);
    }
  }
  shown_.clear();
  Measure();
  Refresh();
}

void RecyclingListView::LateUpdate() { Refresh(); }

GameObject* RecyclingListView::CellAt(int index) const {
  for (const Cell& c : shown_)
    if (c.index == index) return c.go.Get();
  return nullptr;
}

void RecyclingListView::Place(GameObject* go, int index) {
  auto* rt = dynamic_cast<RectTransform*>(go->transform());
  if (!rt) return;
  const size_t i = static_cast<size_t>(index);
  const float start = padding + offsets_[i];
  // Every offset difference but the last includes a gap. With offsets 0, 110, 220, 320 and spacing
  // 10, cell 1 is 220 - 110 - 10 = 100 and cell 2 is 320 - 220 = 100.
  const float size = offsets_[i + 1] - offsets_[i] - (i + 2 < offsets_.size() ? spacing : 0.0f);
  if (vertical) {
    // Stretched across the content's width and hung from its top edge; y points up, so later cells
    // get a more negative position.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, size});
    rt->SetAnchoredPosition({0, -start});
  } else {
    rt->SetAnchors({0, 0}, {0, 1});
    rt->SetPivot({0, 0.5f});
    rt->SetSizeDelta({size, 0});
    rt->SetAnchoredPosition({start, 0});
  }
}

void RecyclingListView::Refresh() {
  ScrollRect* sr = scrollRect();
  // Follow the scroll view in its own update too, whichever of the two updates first.
  if (sr && listening_.Get() != sr) {
    listening_ = sr;
    // The listener holds a handle, not `this`, and checks it on each call, since the event belongs
    // to another component.
    Handle<RecyclingListView> me(this);
    sr->onValueChanged.AddListener([me](Vector2) {
      if (RecyclingListView* l = me.Get(); l && l->isActiveAndEnabled()) l->Refresh();
    });
  }
  RectTransform* content = sr ? sr->content() : nullptr;
  RectTransform* view = sr ? sr->viewport() : nullptr;
  if (!content || !view || offsets_.empty()) return;
  const int count = static_cast<int>(offsets_.size()) - 1;

  // The window the view shows, as distances from the content's start edge.
  Vector3 corners[4];
  view->GetWorldCorners(corners);
  // Content space takes the scroll position into account. With the content's top at y = 0 and the
  // view spanning y -250 to -650, the window is 250 to 650.
  const Vector3 topLeft = content->InverseTransformPoint(corners[1]);
  const Vector3 bottomRight = content->InverseTransformPoint(corners[3]);
  const Rect cr = content->rect();
  float from, to;
  if (vertical) {
    from = cr.yMax() - topLeft.y;
    to = cr.yMax() - bottomRight.y;
  } else {
    from = topLeft.x - cr.xMin();
    to = bottomRight.x - cr.xMin();
  }
  // offsets_ leaves out the leading padding, so the window is shifted to match.
  from -= padding;
  to -= padding;

  int first = 0, last = 0;  // [first, last)
  if (count > 0 && to > 0 && from < offsets_.back()) {
    // Finds the last cell starting at or before `from`: with offsets 0, 110, 220 and from = 150,
    // upper_bound stops at 220 and first is 1. A window starting above the first cell gives -1,
    // which the clamp turns into 0.
    first = static_cast<int>(std::upper_bound(offsets_.begin(), offsets_.end() - 1, from) - offsets_.begin()) - 1;
    first = std::clamp(first, 0, count - 1);
    last = first;
    while (last < count && offsets_[static_cast<size_t>(last)] < to) ++last;
  }
  first_ = first;

  // Cells that left the window become spares first, so the new ones can reuse them.
  for (size_t i = 0; i < shown_.size();) {
    Cell& c = shown_[i];
    if (c.index < first || c.index >= last || !c.go) {
      if (GameObject* go = c.go.Get()) {
        go->SetActive(false);
        spare_.push_back(c.go);
      }
      shown_.erase(shown_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  for (int index = first; index < last; ++index) {
    // A cell that stays in the window is neither placed nor bound again; new data or sizes reach
    // it through Reload.
    if (CellAt(index)) continue;
    GameObject* go = nullptr;
    while (!spare_.empty() && !go) {
      go = spare_.back().Get();
      spare_.pop_back();
    }
    if (!go) {
      GameObject* tmpl = cellTemplate();
      if (!tmpl) {
        Debug::LogError("[UI] RecyclingListView '" + name() + "' has no cell template");
        return;
      }
      go = Instantiate(tmpl, content, false);
      if (!go) return;
      go->name = "Cell";
    }
    go->SetActive(true);
    Place(go, index);
    shown_.push_back({Handle<GameObject>(go), index});
    // Binding comes last, so the callback gets an active, placed cell that CellAt already finds.
    if (source_.bindCell) source_.bindCell(*go, index);
  }
}

void RecyclingListView::ScrollToIndex(int index) {
  ScrollRect* sr = scrollRect();
  RectTransform* content = sr ? sr->content() : nullptr;
  RectTransform* view = sr ? sr->viewport() : nullptr;
  if (!content || !view || offsets_.size() < 2) return;
  index = std::clamp(index, 0, static_cast<int>(offsets_.size()) - 2);
  const float viewLen = vertical ? view->rect().height : view->rect().width;
  // The last cells can't reach the start edge. With length 1000 and a view of 400, a cell at 800
  // is held to 600, which is normalised position 0 when vertical.
  const float target = std::clamp(padding + offsets_[static_cast<size_t>(index)], 0.0f, std::max(0.0f, Length() - viewLen));
  // Normalised positions run from the bottom (vertical) or the left (horizontal).
  const float hidden = Length() - viewLen;
  sr->StopMovement();
  if (hidden <= 0) return;
  if (vertical) {
    sr->SetVerticalNormalizedPosition(1.0f - target / hidden);
  } else {
    sr->SetHorizontalNormalizedPosition(target / hidden);
  }
  // Setting the position doesn't raise the scroll view's event by itself, so the cells are laid
  // out here instead of at the next LateUpdate.
  Refresh();
}

}  // namespace engine

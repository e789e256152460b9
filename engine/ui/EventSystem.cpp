/*
 * Works out what the UI draws and what the pointer touches from one ordered list of graphics.
 * Canvases register themselves; the enabled sort groups are ordered, then each tree is walked
 * depth first, carrying clip, alpha and blocking down to its graphics. Hit tests read that list
 * backwards, so what is drawn last is hit first. Each tick lays out the canvases before it handles
 * input, since hit tests need current rectangles. One press at a time lives in data_, filled on
 * down, updated by moves and cleared on release.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderPasses.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"

namespace engine {

ENGINE_REGISTER_SYSTEM(EventSystem, FramePhase::UIEvents);

namespace {

// Where an object sits in the loaded hierarchy: scene order, then sibling indices from its root.
// Written into `path`, whose capacity is kept from frame to frame.
void HierarchyKey(const Transform* t, std::vector<int>& path) {
  // The key is built leaf to root, then reversed, so comparing two keys follows drawing order. The
  // third child of the second root in the first scene gets {0, 1, 2}; its parent, {0, 1}, is a
  // prefix and sorts before it.
  path.clear();
  for (const Transform* p = t; p; p = p->parent()) path.push_back(p->GetSiblingIndex());
  // Loaded scenes in load order, then the persistent one.
  const Scene* scene = t->gameObject()->scene();
  const int loaded = SceneManager::sceneCount();
  // The persistent scene takes the index after the last loaded one, so its canvases sort above the
  // others of equal sorting order. A scene found in neither place counts as 0.
  int sceneIndex = scene && scene == SceneManager::PersistentScene() ? loaded : 0;
  for (int i = 0; i < loaded; ++i)
    if (SceneManager::GetSceneAt(i) == scene) sceneIndex = i;
  path.push_back(sceneIndex);
  std::reverse(path.begin(), path.end());
}

// What ancestors impose on an object. Walk takes it by value, so a change made for one subtree
// does not reach its siblings.
struct WalkState {
  bool clipped = false;
  Rect clip;
  float alpha = 1.0f;
  bool blocks = true;
  float scale = 1.0f;
};

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not meet give zero size, not a negative one: x ranges 0 to 10 and 20 to 30
  // give x 20, width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void ApplyObject(GameObject* go, WalkState& st) {
  for (auto& c : go->components()) {
    if (!c->IsAlive()) continue;
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled()) {
      // A group that ignores its parents replaces the inherited alpha and blocking; others
      // multiply, so 0.5 inside 0.5 gives 0.25. The clip is left alone in both cases.
      if (g->ignoreParentGroups) {
        st.alpha = g->alpha();
        st.blocks = g->blocksRaycasts;
      } else {
        st.alpha *= g->alpha();
        st.blocks = st.blocks && g->blocksRaycasts;
      }
    } else if (auto* m = dynamic_cast<RectMask*>(c.get()); m && m->enabled()) {
      if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) {
        const Rect r = rt->ScreenRect();
        // Nested masks can only narrow the clip. The first one found is taken whole, as st.clip
        // means nothing until clipped is set.
        st.clip = st.clipped ? Intersect(st.clip, r) : r;
        st.clipped = true;
      }
    }
  }
}

void Walk(Transform* t, WalkState st, bool groupRoot, std::vector<UiDrawItem>& out) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy() || !go->IsAlive()) return;
  // The canvas that starts a walk must pass this check, or a nested sort group would return here
  // and never be listed. For the others the return prevents drawing them twice.
  if (!groupRoot) {
    auto* c = go->GetComponent<Canvas>();
    if (c && c->enabled() && c->overrideSorting()) return;  // drawn as its own group
  }
  if (auto* rt = dynamic_cast<RectTransform*>(t)) rt->SyncChain();
  // Applied before the graphics are listed, so a group or mask also affects graphics on its own
  // object. Children come after them and therefore draw on top.
  ApplyObject(go, st);
  for (auto& c : go->components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->enabled() || !g->IsAlive()) continue;
    UiDrawItem item;
    item.graphic = g;
    item.clipped = st.clipped;
    item.clip = st.clip;
    item.alpha = st.alpha;
    item.blocksRaycasts = st.blocks;
    item.canvasScale = st.scale;
    out.push_back(item);
  }
  for (Transform* child : t->children()) Walk(child, st, false, out);
}

bool ContainsInclusive(const Rect& r, Vector2 p) {
  return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

std::vector<GameObject*> Hits(const std::vector<UiDrawItem>& items, Vector2 p) {
  std::vector<GameObject*> out;
  // Runs from the last drawn to the first, which makes the result top first. An object with
  // several graphics is listed once, at its topmost hit.
  for (size_t i = items.size(); i-- > 0;) {
    const UiDrawItem& item = items[i];
    Graphic* g = item.graphic;
    if (!g->raycastTarget() || !item.blocksRaycasts) continue;
    if (item.clipped && !ContainsInclusive(item.clip, p)) continue;
    RectTransform* rt = g->rectTransform();
    if (!rt || !rt->ContainsScreenPoint(p)) continue;
    GameObject* go = g->gameObject();
    if (std::find(out.begin(), out.end(), go) == out.end()) out.push_back(go);
  }
  return out;
}

}  // namespace

EventSystem& EventSystem::Current() { return Engine::Current().System<EventSystem>(); }

void EventSystem::RegisterCanvas(Canvas* c) {
  Handle<Canvas> h(c);
  if (std::find(canvases_.begin(), canvases_.end(), h) == canvases_.end()) canvases_.push_back(h);
}

void EventSystem::UnregisterCanvas(Canvas* c) {
  // Handles whose canvas is already gone are dropped in the same pass.
  std::erase_if(canvases_, [c](const Handle<Canvas>& h) { return !h || h.Get() == c; });
}

std::vector<Canvas*> EventSystem::SortedGroups() {
  std::vector<Canvas*> out;
  SortGroups(out);
  return out;
}

void EventSystem::SortGroups(std::vector<Canvas*>& out) {
  std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
  // Entries and their keys are kept and overwritten: drawing a frame allocates nothing here.
  size_t n = 0;
  for (auto& h : canvases_) {
    Canvas* c = h.Get();
    if (!c->isActiveAndEnabled() || !c->isSortGroup()) continue;
    // Only the first n entries belong to this call; later ones are left from a frame with more
    // canvases and are not read.
    if (n == sortEntries_.size()) sortEntries_.emplace_back();
    SortEntry& e = sortEntries_[n++];
    e.canvas = c;
    e.order = c->sortingOrder();
    HierarchyKey(c->transform(), e.key);
  }
  sortOrder_.clear();
  // Pointers are taken only now that the array has stopped growing: emplace_back above may move
  // the entries and would leave earlier pointers dangling.
  for (size_t i = 0; i < n; ++i) sortOrder_.push_back(&sortEntries_[i]);
  // Pointers into one array: their order breaks ties as registered (a stable sort would allocate).
  std::sort(sortOrder_.begin(), sortOrder_.end(), [](const SortEntry* a, const SortEntry* b) {
    // The sorting order decides first; the place in the hierarchy only separates canvases with
    // equal orders.
    if (a->order != b->order) return a->order < b->order;
    if (a->key != b->key) return a->key < b->key;
    return a < b;
  });
  out.clear();
  for (const SortEntry* e : sortOrder_) out.push_back(e->canvas);
}

void EventSystem::UpdateLayout() {
  // Root canvases hold disjoint trees, so their order does not matter here: no sorted list to build.
  std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
  for (size_t i = 0; i < canvases_.size(); ++i) {
    Canvas* c = canvases_[i].Get();
    // A root is its own sort group; the walk up to tell is taken once.
    if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    RectTransform* rt = c->rectTransform();
    if (!rt) continue;
    // The root gets its rectangle before the rebuild, because the layout below depends on it.
    c->DriveRootRect(rt);
    LayoutRebuilder::RebuildIfChanged(rt);
  }
}

std::vector<UiDrawItem> EventSystem::BuildDrawList() {
  std::vector<UiDrawItem> out;
  BuildDrawList(out);
  return out;
}

void EventSystem::BuildDrawList(std::vector<UiDrawItem>& out) {
  out.clear();
  SortGroups(groups_);
  for (Canvas* c : groups_) {
    WalkState st;
    st.scale = c->scaleFactor();
    // Groups and masks above a nested group still apply to it, outermost first.
    above_.clear();
    for (Transform* p = c->transform()->parent(); p; p = p->parent()) above_.push_back(p);
    // The parents were collected innermost first, hence the backward loop. Order matters for a
    // group that ignores its parents: with 0.5 outside and such a group at 0.8 inside, this gives
    // 0.8, while the reverse would give 0.4.
    for (size_t i = above_.size(); i-- > 0;) ApplyObject(above_[i]->gameObject(), st);
    Walk(c->transform(), st, true, out);
  }
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 screenPoint) {
  if (!Engine::HasCurrent()) return {};
  EventSystem& es = Current();
  // Lays out first, so the answer reflects changes made since the last tick. Without a current
  // engine the result is empty.
  es.UpdateLayout();
  return Hits(es.BuildDrawList(), screenPoint);
}

bool EventSystem::IsPointerOverGameObject(Vector2 screenPoint) const {
  // Uses the rectangles as they stand, without a new layout. The cast is needed because building
  // the list reuses the member buffers.
  return !Hits(const_cast<EventSystem*>(this)->BuildDrawList(), screenPoint).empty();
}

GameObject* EventSystem::TopHit(Vector2 pos) {
  std::vector<GameObject*> hits = Hits(BuildDrawList(), pos);
  return hits.empty() ? nullptr : hits.front();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  if (selected_.Get() == go) return;
  GameObject* old = selected_.Get();
  // Stored before the callbacks, so they already see the new selection. OnDeselect may select
  // something else; the comparison before OnSelect then keeps `go` from being told it is selected
  // when it no longer is.
  selected_ = Handle<GameObject>(go);
  if (old) ExecuteOn<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  if (go && selected_.Get() == go) ExecuteOn<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::EnsureRenderPass() {
  if (renderPassAdded_) return;
  renderPassAdded_ = true;
  RenderPasses::Add(RenderOrder::UI, [](RenderContext& ctx) { UiDraw::DrawAll(ctx); });
}

void EventSystem::Tick() {
  EnsureRenderPass();
  UpdateLayout();
  if (!inputEnabled) {
    // Input switched off during a press ends it as cancelled: the handlers get their up and
    // end-drag events, but no click.
    if (active_) Release(data_.position, true);
    return;
  }
  // A local list, so handlers cannot change what is being looped over.
  const std::vector<PointerEvent> events = Input::FramePointerEvents();
  for (const PointerEvent& e : events) HandlePointer(e);
}

void EventSystem::HandlePointer(const PointerEvent& e) {
  switch (e.kind) {
    case PointerKind::Down:
      // A second pointer is ignored while one is held, and its moves and release fail the id
      // checks below.
      if (!active_) {
        activePointer_ = e.pointerId;
        Press(e.position);
      }
      break;
    case PointerKind::Move:
      if (active_ && e.pointerId == activePointer_) Move(e.position);
      break;
    case PointerKind::Up:
    case PointerKind::Cancel:
      if (active_ && e.pointerId == activePointer_) Release(e.position, e.kind == PointerKind::Cancel);
      break;
  }
}

void EventSystem::Press(Vector2 pos) {
  active_ = true;
  // Starts from fresh data so that nothing of the previous press, such as a cleared drag
  // threshold, carries over.
  data_ = PointerEventData{};
  data_.pointerId = activePointer_;
  data_.position = data_.pressPosition = pos;
  data_.eligibleForClick = true;
  GameObject* hit = TopHit(pos);
  data_.pointerCurrentRaycast = hit;
  data_.rawPointerPress = hit;

  // A press elsewhere ends the current selection.
  if (FindHandlerUp<ISelectHandler>(hit) != selected_.Get()) SetSelectedGameObject(nullptr);

  GameObject* down = FindHandlerUp<IPointerDownHandler>(hit);
  if (down) ExecuteOn<IPointerDownHandler>(down, [this](IPointerDownHandler& h) { h.OnPointerDown(data_); });
  // Without a down handler the click handler stands in, so that Release has an object to compare
  // for the click.
  data_.pointerPress = down ? down : FindHandlerUp<IPointerClickHandler>(hit);
  data_.clickCount = 1;

  GameObject* drag = FindHandlerUp<IDragHandler>(hit);
  data_.pointerDrag = drag;
  if (drag)
    ExecuteOn<IInitializePotentialDragHandler>(
        drag, [this](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::Move(Vector2 pos) {
  // Taken before the position is overwritten, as it is the step since the last event.
  data_.delta = pos - data_.position;
  data_.position = pos;
  GameObject* drag = data_.pointerDrag.Get();
  // With nothing to drag, the press stays eligible for a click however far it moves; Release only
  // looks at where it ends.
  if (!drag) return;
  if (!data_.dragging) {
    // Straight distance from the press point, not the path travelled. With a threshold of 10, a
    // move by (6, 8) measures 10 and starts the drag.
    const float moved = (pos - data_.pressPosition).magnitude();
    if (data_.useDragThreshold && moved < pixelDragThreshold) return;
    data_.dragging = true;
    data_.eligibleForClick = false;
    ExecuteOn<IBeginDragHandler>(drag, [this](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    // The press on something other than the dragged object ends here, without a click.
    GameObject* press = data_.pointerPress.Get();
    if (press && press != drag) {
      ExecuteOn<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
      data_.pointerPress = nullptr;
    }
    // Read again because the handlers just called may have destroyed or cleared the drag target.
    // If it is still there, the same movement also delivers the first OnDrag.
    drag = data_.pointerDrag.Get();
    if (!drag) return;
  }
  ExecuteOn<IDragHandler>(drag, [this](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(Vector2 pos, bool cancelled) {
  data_.delta = pos - data_.position;
  data_.position = pos;
  GameObject* hit = cancelled ? nullptr : TopHit(pos);
  data_.pointerCurrentRaycast = hit;
  GameObject* press = data_.pointerPress.Get();
  if (press) ExecuteOn<IPointerUpHandler>(press, [this](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  // Fetched again, as OnPointerUp may have destroyed or cleared it. A click needs the release to
  // be over an object whose nearest click handler is the pressed one, so sliding off a button and
  // letting go does nothing.
  press = data_.pointerPress.Get();
  if (!cancelled && press && data_.eligibleForClick && FindHandlerUp<IPointerClickHandler>(hit) == press)
    ExecuteOn<IPointerClickHandler>(press, [this](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  GameObject* drag = data_.pointerDrag.Get();
  if (data_.dragging && drag) ExecuteOn<IEndDragHandler>(drag, [this](IEndDragHandler& h) { h.OnEndDrag(data_); });
  // Cleared last: during the up, click and end-drag calls the press still counts as held and its
  // data is complete.
  active_ = false;
  data_ = PointerEventData{};
}

}  // namespace engine

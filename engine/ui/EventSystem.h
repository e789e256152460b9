#pragma once
// The UI's per-engine system. In the frame's UI-events phase it lays out the canvases and turns this
// frame's pointer events from the input queue into UI events: down, up, click and drag (begin, drag,
// end), each to the nearest enabled handler of its kind up the parent chain from the top-most hit.
// One pointer drives the UI at a time; a drag past the threshold cancels the click. It also keeps the
// selected object (input fields take keys while selected) and adds the UI draw pass.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/input/InputQueue.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Canvas;
class Graphic;

// One graphic in draw order, with what its ancestors apply to it.
struct UiDrawItem {
  Graphic* graphic = nullptr;  // borrowed for the walk that built the list
  bool clipped = false;
  Rect clip;              // screen pixels; meaningful when clipped
  float alpha = 1.0f;     // product of the canvas groups above
  bool blocksRaycasts = true;
  float canvasScale = 1.0f;  // the root canvas's scale factor
};

class EventSystem : public EngineSystem {
 public:
  void Tick() override;

  static EventSystem& Current();
  // UI objects under a screen point, top first (graphics that take hits, inside their masks).
  static std::vector<GameObject*> RaycastAll(Vector2 screenPoint);

  // Movement (render pixels) after which a press becomes a drag.
  float pixelDragThreshold = 10.0f;
  // Off: pointer events are ignored (the UI still lays out and draws).
  bool inputEnabled = true;

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* go);
  // True while a pointer press that the UI took is held.
  bool IsPointerPressed() const { return active_; }
  // True when the pointer is over a UI object that takes hits.
  bool IsPointerOverGameObject(Vector2 screenPoint) const;

  // Root canvases sized to the screen and layout groups applied; runs before events and drawing.
  void UpdateLayout();
  // Every visible graphic in draw order (bottom first).
  std::vector<UiDrawItem> BuildDrawList();
  // The same into `out` (cleared first), keeping its capacity.
  void BuildDrawList(std::vector<UiDrawItem>& out);

  // Called by Canvas.
  void RegisterCanvas(Canvas* c);
  void UnregisterCanvas(Canvas* c);
  // Enabled canvases in draw order of their groups (sort groups only).
  std::vector<Canvas*> SortedGroups();
  void SortGroups(std::vector<Canvas*>& out);

 private:
  void EnsureRenderPass();
  void HandlePointer(const PointerEvent& e);
  void Press(Vector2 pos);
  void Move(Vector2 pos);
  void Release(Vector2 pos, bool cancelled);
  GameObject* TopHit(Vector2 pos);

  std::vector<Handle<Canvas>> canvases_;
  // Kept between frames so that sorting and listing the graphics allocate nothing.
  struct SortEntry {
    Canvas* canvas = nullptr;
    int order = 0;
    std::vector<int> key;
  };
  std::vector<SortEntry> sortEntries_;
  std::vector<const SortEntry*> sortOrder_;
  std::vector<Canvas*> groups_;
  std::vector<Transform*> above_;
  Handle<GameObject> selected_;
  bool renderPassAdded_ = false;

  bool active_ = false;
  int activePointer_ = 0;
  PointerEventData data_;
};

// Calls `fn(handler)` on every enabled component of `go` that implements H. Returns how many.
template <class H, class F>
int ExecuteOn(GameObject* go, F&& fn) {
  if (!go || !go->IsAlive()) return 0;
  int n = 0;
  const auto& comps = go->components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (!c->IsAlive()) continue;
    auto* h = ComponentAs<H>(c);
    if (!h) continue;
    if (auto* b = ComponentAs<Behaviour>(c); b && !b->isActiveAndEnabled()) continue;
    fn(*h);
    ++n;
  }
  return n;
}

// The nearest object from `go` up the parent chain with an enabled H, or null.
template <class H>
GameObject* FindHandlerUp(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    GameObject* o = t->gameObject();
    for (auto& c : o->components()) {
      if (!c->IsAlive() || !ComponentAs<H>(c.get())) continue;
      if (auto* b = ComponentAs<Behaviour>(c.get()); b && !b->isActiveAndEnabled()) continue;
      return o;
    }
  }
  return nullptr;
}

}  // namespace engine

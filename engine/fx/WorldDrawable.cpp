/*
 * Keeps each engine's enabled drawables and lights in one system and draws the drawables once per
 * world pass. Enabling a component lists it and disabling unlists it; the first drawable enabled
 * also registers the pass. The pass collects the listed drawables, sorts them, and has them draw
 * through a WorldPainter tinted by the summed lights. Listing is by serial number, so switching a
 * drawable off touches only its mark and a counter, and leaves a stale entry behind.
 */
#include "engine/fx/WorldDrawable.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/Light.h"
#include "engine/render/Camera.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Light, "Light");

namespace detail {

// The drawables and lights of one engine, in enable order, and the id of its world pass.
class WorldDrawList : public EngineSystem {
 public:
  struct Entry {
    Handle<WorldDrawable> drawable;
    uint32_t serial;
  };
  std::vector<Entry> drawables;  // with stale entries, at most about twice the listed ones
  size_t listed = 0;
  std::vector<Handle<Light>> lights;
  int passId = 0;
  // A frame's draw order, kept so that drawing allocates nothing.
  struct Item {
    WorldDrawable* d;
    float depth;
    size_t order;
  };
  std::vector<Item> items;
  std::vector<Handle<WorldDrawable>> order;

  // An entry counts only while its serial is the drawable's current one. Listing sets serial 1,
  // unlisting 2 and listing again 3, so the old entry with 1 stays dead and the drawable is not
  // drawn twice.
  static WorldDrawable* Listed(const Entry& e) {
    WorldDrawable* d = e.drawable.Get();
    return d && d->list_.listed && d->list_.serial == e.serial ? d : nullptr;
  }
  void List(WorldDrawable* d) {
    if (d->list_.listed) return;
    d->list_.listed = true;
    ++listed;
    drawables.push_back({Handle<WorldDrawable>(d), ++d->list_.serial});
    // Stale entries are swept only past this limit: with 4 listed, at the 41st entry. The sweep
    // keeps the order of the rest, which breaks ties in DrawWorld.
    if (drawables.size() > 2 * listed + 32) std::erase_if(drawables, [](const Entry& e) { return !Listed(e); });
  }
  void Unlist(WorldDrawable* d) {
    if (!d->list_.listed) return;
    d->list_.listed = false;
    ++d->list_.serial;
    --listed;
  }

  template <class T>
  static void Add(std::vector<Handle<T>>& list, T* item) {
    // A light listed twice would be summed twice in BattlefieldTint.
    for (auto& h : list)
      if (h == item) return;
    list.emplace_back(item);
  }
  template <class T>
  static void Remove(std::vector<Handle<T>>& list, T* item) {
    std::erase_if(list, [&](const Handle<T>& h) { return h == item || !h; });
  }
};
}  // namespace detail

using detail::WorldDrawList;
ENGINE_REGISTER_SYSTEM(WorldDrawList, FramePhase::Tweens);

namespace {
WorldDrawList* List() { return Engine::HasCurrent() ? &Engine::Current().System<WorldDrawList>() : nullptr; }
}  // namespace

void WorldDrawable::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("sortingOrder", sortingOrder);
}

void WorldDrawable::OnEnable() {
  WorldDrawList* list = List();
  if (!list) return;
  list->List(this);
  if (list->passId == 0) list->passId = RenderPasses::Add(RenderOrder::World, &WorldDrawable::DrawWorld);
}

void WorldDrawable::OnDisable() {
  if (WorldDrawList* list = List()) list->Unlist(this);
}

Vector3 WorldDrawable::SortPosition() const { return transform()->position(); }

void WorldDrawable::DrawWorld(RenderContext& ctx) {
  WorldDrawList* list = List();
  if (!list || !ctx.sdl || ctx.width <= 0 || ctx.height <= 0) return;
  CameraView view = CameraView::Default(ctx.width, ctx.height);
  if (Camera* cam = Camera::main()) view = cam->view();
  // The painter scales by the view's pixel size, so it must match the target being drawn,
  // whichever camera gave the view.
  view.pixelWidth = ctx.width;
  view.pixelHeight = ctx.height;

  using Item = WorldDrawList::Item;
  std::vector<Item>& items = list->items;
  items.clear();
  for (size_t i = 0; i < list->drawables.size(); ++i) {
    WorldDrawable* d = WorldDrawList::Listed(list->drawables[i]);
    if (!d || !d->isActiveAndEnabled()) continue;
    float depth = view.WorldToCamera(d->SortPosition()).z;
    if (depth > view.farClipPlane) continue;
    items.push_back({d, depth, i});
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.d->sortingOrder != b.d->sortingOrder) return a.d->sortingOrder < b.d->sortingOrder;
    // Larger depth first: at equal sortingOrder, depth 12 is drawn before depth 5, which then
    // covers it. The index settles ties because std::sort is not stable, and equal sprites could
    // otherwise swap places between frames.
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.order < b.order;
  });

  SDL_SetRenderDrawBlendMode(ctx.sdl, SDL_BLENDMODE_BLEND);
  WorldPainter painter(ctx, view, Light::BattlefieldTint());
  // Handles: a drawable's Draw must not be able to free the next one, but stay safe if it does.
  std::vector<Handle<WorldDrawable>>& order = list->order;
  order.clear();
  for (const Item& it : items) order.emplace_back(it.d);
  // With the software renderer, Draw calls between these two only record commands, and EndFrame
  // puts them on the screen.
  painter.BeginFrame();
  for (auto& h : order)
    if (WorldDrawable* d = h.Get()) d->Draw(painter);
  painter.EndFrame();
}

void Light::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("intensity", intensity);
  v("color", color);
}

void Light::OnEnable() {
  if (WorldDrawList* list = List()) WorldDrawList::Add(list->lights, this);
}

void Light::OnDisable() {
  if (WorldDrawList* list = List()) WorldDrawList::Remove(list->lights, this);
}

Color Light::BattlefieldTint() {
  WorldDrawList* list = List();
  Color sum(0, 0, 0, 1);
  bool any = false;
  if (list)
    for (auto& h : list->lights)
      if (Light* l = h.Get(); l && l->isActiveAndEnabled()) {
        // A negative intensity counts as 0 and cannot darken other lights. Two white lights of 0.7
        // sum to 1.4, clamped to 1 below.
        float k = std::max(0.0f, l->intensity);
        sum.r += l->color.r * k;
        sum.g += l->color.g * k;
        sum.b += l->color.b * k;
        any = true;
      }
  // No active light means untinted art, while a single light of intensity 0 gives black.
  if (!any) return Color::white();
  return {Mathf::Clamp01(sum.r), Mathf::Clamp01(sum.g), Mathf::Clamp01(sum.b), 1.0f};
}

}  // namespace engine

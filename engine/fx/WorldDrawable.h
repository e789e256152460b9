#pragma once
// Base of everything the world pass draws (sprites, text meshes, particles, the ground). The pass
// draws enabled drawables on active objects by ascending sortingOrder, far to near within one order,
// through Camera::main() (or the default side-on view), after the backend clears the frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/fx/WorldPainter.h"

namespace engine {

namespace detail {
class WorldDrawList;
}

class WorldDrawable : public Behaviour {
 public:
  int sortingOrder = 0;

  void Fields(FieldVisitor& v) override;
  // Subclasses that override these call them first.
  void OnEnable() override;
  void OnDisable() override;

  // The point whose depth orders this drawable among equal sorting orders.
  virtual Vector3 SortPosition() const;
  virtual void Draw(WorldPainter& painter) = 0;

  // The world pass itself; added on the first enabled drawable, safe to call with a null renderer.
  static void DrawWorld(RenderContext& ctx);

 private:
  friend class detail::WorldDrawList;
  // The pass's entry for this drawable is the one carrying its current serial; older ones are skipped and
  // dropped later, so pooled effects switching on and off cost no search of the list.
  // A copy is a new drawable: it starts unlisted.
  struct ListMark {
    uint32_t serial = 0;
    bool listed = false;
    ListMark() = default;
    ListMark(const ListMark&) {}
    ListMark& operator=(const ListMark&) { return *this; }
  };
  ListMark list_;
};

}  // namespace engine

#pragma once
// The root of a piece of UI. Canvases draw in ascending sorting order (equal orders in hierarchy
// order), later ones on top; hit tests run the other way. A canvas nested in another draws as part of
// its parent unless it overrides sorting. A root canvas sizes its rectangle to the screen (scaled by a
// CanvasScaler on the same object) so its children can anchor to the screen's edges.
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class Canvas : public Behaviour {
 public:
  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }

  // No canvas above it in the hierarchy.
  bool isRootCanvas() const;
  // Draws as its own group: a root, or a nested canvas that overrides sorting.
  bool isSortGroup() const { return isRootCanvas() || overrideSorting_; }
  Canvas* rootCanvas() const;
  // The order this canvas draws at: its own when it is a group, else its group's.
  int effectiveSortingOrder() const;
  // Canvas units to screen pixels (the root's scaler; 1 without one).
  float scaleFactor() const;

  RectTransform* rectTransform() const;

  // Sizes a root canvas's rectangle to the screen.
  void DriveRootRect();
  // The same for a canvas known to be a root, with its rectangle.
  void DriveRootRect(RectTransform* rt);
  // Drives the root canvas above `t`, if there is one.
  static void DriveRootOf(const RectTransform* t);

 private:
  // The scale of this canvas's own scaler (a root's).
  float OwnScaleFactor() const;

  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
};

}  // namespace engine

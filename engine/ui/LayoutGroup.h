#pragma once
// Automatic layout: groups that place their children in a row, a column or a grid, a fitter that sizes
// its object to what its content prefers, and per-child overrides. Layout runs for every canvas each
// frame before input and before drawing, where something it reads changed: widths first, then heights
// (a wrapped text's height depends on its width). A child's preferred size is the largest its components
// report (a text's text, an image's picture, a group's children), unless a LayoutElement sets it. Group,
// fitter and element settings are plain fields: the rebuilder compares them with what its last pass read.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEnumJson.h"

namespace engine {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};
// [left, right, top, bottom] or {"left":..,"right":..,"top":..,"bottom":..}.
void to_json(Json& j, const RectOffset& o);
void from_json(const Json& j, RectOffset& o);

class LayoutElement : public Behaviour {
 public:
  void Fields(FieldVisitor& v) override;
  bool ignoreLayout = false;
  // Negative: not set.
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

class LayoutGroup : public Behaviour {
 public:
  void Fields(FieldVisitor& v) override;
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // What the group needs along an axis (0 = x, 1 = y) for its children.
  virtual float Preferred(int axis) = 0;
  // Places and sizes the children along an axis.
  virtual void Apply(int axis) = 0;
  // Its settings as numbers, for the rebuilder to see plain field writes.
  virtual void AppendSettings(std::vector<float>& out) const;

 protected:
  friend class LayoutRebuilder;
  RectTransform* rectTransform() const;
  // Active children with a RectTransform that take part in layout, in sibling order. Kept in a buffer of
  // this group (valid until its next call), so a layout pass allocates nothing once it has grown.
  const std::vector<RectTransform*>& LayoutChildren() const;
  // Fraction 0..1 of the spare room before the children along an axis (y measured from the top).
  float AlignmentFraction(int axis) const;
  // Puts a child at `pos` from the group's left (axis 0) or top (axis 1) edge, `size` long.
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

 private:
  mutable std::vector<RectTransform*> children_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  void Fields(FieldVisitor& v) override;
  float spacing = 0;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  float Preferred(int axis) override;
  void Apply(int axis) override;
  void AppendSettings(std::vector<float>& out) const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

 private:
  int mainAxis_;
  std::vector<float> sizes_, flex_;  // scratch of Apply
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  enum class Axis { Horizontal, Vertical };
  void Fields(FieldVisitor& v) override;
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  Axis startAxis = Axis::Horizontal;  // fill rows first, or columns first

  float Preferred(int axis) override;
  void Apply(int axis) override;
  void AppendSettings(std::vector<float>& out) const override;

 private:
  void Grid(int count, int& cols, int& rows) const;
};

class ContentSizeFitter : public Behaviour {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  void Fields(FieldVisitor& v) override;
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void Apply(int axis);
};

ENGINE_UI_ENUM_JSON(GridLayoutGroup::Constraint, "Flexible", "FixedColumnCount", "FixedRowCount")
ENGINE_UI_ENUM_JSON(GridLayoutGroup::Axis, "Horizontal", "Vertical")
ENGINE_UI_ENUM_JSON(ContentSizeFitter::FitMode, "Unconstrained", "MinSize", "PreferredSize")

class LayoutRebuilder {
 public:
  // Lays out the tree under `root`: every fitter and group, widths first, then heights.
  static void Rebuild(RectTransform* root);
  // The same, unless nothing it reads changed since a pass that itself changed nothing (then that pass
  // would be repeated exactly). True when it ran.
  static bool RebuildIfChanged(RectTransform* root);
  // Sizes of one object as layout sees them (valid during a rebuild, and on their own).
  static float Preferred(RectTransform* rt, int axis);
  static float Min(RectTransform* rt, int axis);
  static float Flexible(RectTransform* rt, int axis);
};

}  // namespace engine

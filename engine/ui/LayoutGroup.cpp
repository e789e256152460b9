/*
 * Sizes and places UI children by walking a tree top-down, once for widths and once for heights.
 * LayoutRebuilder keeps a cached list of the fitters and groups under each root and calls their
 * Apply; those ask LayoutRebuilder for child sizes, which may recurse into nested groups through
 * Preferred. Sizes are memoized per pass under a shared pass number. After a pass that changed
 * nothing, the inputs are recorded so that RebuildIfChanged can skip the next one.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LayoutElement, "LayoutElement");
ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup, "HorizontalLayoutGroup");
ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup, "VerticalLayoutGroup");
ENGINE_REGISTER_COMPONENT(GridLayoutGroup, "GridLayoutGroup");
ENGINE_REGISTER_COMPONENT(ContentSizeFitter, "ContentSizeFitter");

void to_json(Json& j, const RectOffset& o) { j = Json::array({o.left, o.right, o.top, o.bottom}); }
// An array of any length but four leaves the offsets as they were, and an object changes just the
// keys it has: {"left": 5} keeps the other three.
void from_json(const Json& j, RectOffset& o) {
  if (j.is_array() && j.size() == 4) {
    o = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
  } else if (j.is_object()) {
    o.left = j.value("left", o.left);
    o.right = j.value("right", o.right);
    o.top = j.value("top", o.top);
    o.bottom = j.value("bottom", o.bottom);
  }
}

namespace {

// Preferred sizes are asked for many times in one pass; nothing they depend on changes within a pass.
// Each pass has its own number; a transform keeps the size it gave with the pass's number.
struct Memo {
  // True only inside a Rebuild. Outside one, sizes are computed afresh, since nothing then
  // guarantees that their inputs stand still.
  bool active = false;
  uint64_t pass = 0;
};
Memo& TheMemo() {
  static Memo m;
  return m;
}

float At(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// A disabled component counts as absent, so callers need one null test for both cases.
template <class T>
T* Enabled(GameObject* go) {
  auto* c = go->GetComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

// The objects of a tree that hold a fitter or a group, top-down, with those components: found again only
// when the tree or its component sets change, not on every pass.
struct LayoutNode {
  // Raw pointers, usable only while the structure version of the plan is current. Either component
  // may be null, but not both.
  RectTransform* rt;
  ContentSizeFitter* fitter;
  LayoutGroup* group;
};
// What a tree's last pass read: when that pass changed nothing and these still hold, another pass would
// change nothing either. Children are also checked to sit where the pass put them (a pose set from outside).
struct LayoutInputs {
  uint64_t geometry = 0, structure = 0, inputs = 0;
  bool operator==(const LayoutInputs&) const = default;
  static LayoutInputs Now() {
    return {RectTransform::GeometryVersion(), Component::StructureVersion(), Component::LayoutInputVersion()};
  }
};
struct LayoutPlan {
  bool built = false;
  uint64_t version = 0;
  std::vector<LayoutNode> nodes;
  // Set when the last outermost pass left every version as it found it. While false, the lists
  // below are empty or out of use and the next request runs a pass.
  bool settled = false;
  LayoutInputs seen;
  std::vector<std::pair<RectTransform*, Vector3>> placed;
  // The plain settings fields of the tree's groups, fitters and placed children, as the pass read them.
  std::vector<float> settings, scratch;
  // May hold nulls for objects without an element; they keep the order of the recorded numbers
  // fixed.
  std::vector<const LayoutElement*> elements;
};

void Collect(RectTransform* rt, std::vector<LayoutNode>& out) {
  GameObject* go = rt->gameObject();
  auto* f = go->GetComponent<ContentSizeFitter>();
  auto* g = go->GetComponent<LayoutGroup>();
  // Pushed before the children are visited, which gives the top-down order: a parent sizes a child
  // group before that group divides its own room. Objects with neither component are still
  // searched below.
  if (f || g) out.push_back({rt, f, g});
  for (Transform* child : rt->children())
    if (auto* c = dynamic_cast<RectTransform*>(child)) Collect(c, out);
}

LayoutPlan& PlanFor(RectTransform* root) {
  static std::unordered_map<const RectTransform*, LayoutPlan> plans;
  const uint64_t version = Component::StructureVersion();
  auto it = plans.find(root);
  if (it == plans.end()) {
    // Plans of trees gone since are stale anyway: drop them rather than grow.
    if (plans.size() >= 64) plans.clear();
    it = plans.emplace(root, LayoutPlan{}).first;
  }
  LayoutPlan& plan = it->second;
  // A structure change can leave the node pointers dangling, so the list is collected again and
  // the settled mark is dropped with it.
  if (!plan.built || plan.version != version) {
    plan.nodes.clear();
    Collect(root, plan.nodes);
    plan.version = version;
    plan.built = true;
    plan.settled = false;
  }
  return plan;
}

bool SamePlace(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

void AppendElement(const LayoutElement* le, std::vector<float>& out) {
  if (!le) {
    // A single marker stands for a missing element, where a present one writes eight numbers.
    out.push_back(-2);
    return;
  }
  out.insert(out.end(), {le->enabled() ? 1.0f : 0.0f, le->ignoreLayout ? 1.0f : 0.0f, le->minWidth, le->minHeight,
                         le->preferredWidth, le->preferredHeight, le->flexibleWidth, le->flexibleHeight});
}

// Fields written without notice: copied after a pass and compared before one is skipped.
void ReadSettings(const LayoutPlan& plan, std::vector<float>& out) {
  // Walks nodes and then elements in stored order, so the same plan yields numbers at the same
  // positions and two readings can be compared directly.
  out.clear();
  for (const LayoutNode& n : plan.nodes) {
    if (n.fitter)
      out.insert(out.end(), {static_cast<float>(n.fitter->horizontalFit), static_cast<float>(n.fitter->verticalFit)});
    if (n.group) n.group->AppendSettings(out);
  }
  for (const LayoutElement* le : plan.elements) AppendElement(le, out);
}

// Valid only while the structure version is the one seen (no transform or element of the lists gone).
bool StillPlaced(LayoutPlan& plan) {
  // A child moved by other code fails here, and the pass that follows puts it back.
  for (const auto& [rt, at] : plan.placed)
    if (!SamePlace(rt->localPosition(), at)) return false;
  ReadSettings(plan, plan.scratch);
  // Bit for bit, so a NaN setting does not count as a change every frame.
  return plan.scratch.size() == plan.settings.size() &&
         (plan.settings.empty() ||
          std::memcmp(plan.scratch.data(), plan.settings.data(), plan.settings.size() * sizeof(float)) == 0);
}

// An inactive object's subtree is skipped: every object below it is inactive too.
void TopDown(const std::vector<LayoutNode>& nodes, int axis) {
  for (const LayoutNode& n : nodes) {
    if (!n.rt->gameObject()->activeInHierarchy()) continue;
    // The fitter goes first, so a group on the same object shares out the fitted size and not the
    // old one.
    if (n.fitter && n.fitter->enabled()) n.fitter->Apply(axis);
    if (n.group && n.group->enabled()) n.group->Apply(axis);
  }
}

}  // namespace

// --- LayoutRebuilder ---

void LayoutRebuilder::Rebuild(RectTransform* root) {
  if (!root) return;
  Memo& m = TheMemo();
  // A Rebuild started during another one is not outer: it leaves the memo active for its caller
  // and never marks its plan settled.
  const bool outer = !m.active;
  LayoutPlan& plan = PlanFor(root);
  const LayoutInputs before = LayoutInputs::Now();
  for (int axis = 0; axis < 2; ++axis) {
    m.active = true;
    // A new number per axis expires the sizes remembered so far. Heights asked for during the
    // width pass may rest on widths that have since changed, as with wrapped text.
    ++m.pass;
    TopDown(plan.nodes, axis);
  }
  if (outer) {
    m.active = false;
    ++m.pass;
  }
  plan.seen = LayoutInputs::Now();
  // A pass that changed something may have altered what it read earlier, so it does not count as
  // settled. Typically one call moves things, the next finds nothing to move and settles, and
  // later calls are skipped.
  plan.settled = outer && plan.seen == before;
  plan.placed.clear();
  plan.elements.clear();
  if (!plan.settled) return;
  for (const LayoutNode& n : plan.nodes) {
    if (!n.group || !n.group->enabled() || !n.rt->gameObject()->activeInHierarchy()) continue;
    // Positions are recorded just for groups that were applied; children of disabled or inactive
    // groups are free to move.
    for (RectTransform* c : n.group->LayoutChildren()) plan.placed.emplace_back(c, c->localPosition());
  }
  // Every child's element, placed or not: one that stops ignoring layout must be seen.
  for (const LayoutNode& n : plan.nodes) {
    if (!n.group) continue;
    for (Transform* t : n.rt->children())
      if (t->IsUiTransform()) plan.elements.push_back(t->gameObject()->GetComponent<LayoutElement>());
  }
  // A fitter reads the element on its own object, which the loop above misses when the parent has
  // no group, as for the root.
  for (const LayoutNode& n : plan.nodes)
    if (n.fitter) plan.elements.push_back(n.rt->gameObject()->GetComponent<LayoutElement>());
  ReadSettings(plan, plan.settings);
}

bool LayoutRebuilder::RebuildIfChanged(RectTransform* root) {
  if (!root) return false;
  LayoutPlan& plan = PlanFor(root);
  // The order matters: StillPlaced follows stored pointers, so the version comparison must first
  // prove that the tree is the same.
  if (plan.settled && plan.seen == LayoutInputs::Now() && StillPlaced(plan)) return false;
  Rebuild(root);
  return true;
}

// Takes the largest wish of the object's group and its enabled graphics, lets a LayoutElement
// replace it, and raises the result to the minimum. With a text of 80 and an image of 50 the
// answer is 80; a preferredWidth of 30 makes it 30, and a minWidth of 40 then makes it 40.
float LayoutRebuilder::Preferred(RectTransform* rt, int axis) {
  if (!rt) return 0;
  Memo& m = TheMemo();
  const int a = axis == 0 ? 0 : 1;
  // Each axis has its own slot, and the value counts only if it was stored under the current pass
  // number.
  if (m.active && rt->layoutPass_[a] == m.pass) return rt->layoutPreferred_[a];
  GameObject* go = rt->gameObject();
  float p = 0;
  if (auto* g = Enabled<LayoutGroup>(go)) p = std::max(p, g->Preferred(axis));
  for (auto& c : go->components()) {
    auto* gr = dynamic_cast<Graphic*>(c.get());
    if (gr && gr->enabled()) p = std::max(p, gr->PreferredSize(axis));
  }
  if (auto* le = Enabled<LayoutElement>(go)) {
    const float pref = axis == 0 ? le->preferredWidth : le->preferredHeight;
    // Assigned, not maximized, so an element can also shrink its object. Zero is a real setting;
    // negative leaves the computed size.
    if (pref >= 0) p = pref;
  }
  p = std::max(p, Min(rt, axis));
  // Stored only during a rebuild. A value kept outside one could outlive a change to its inputs.
  if (m.active) {
    rt->layoutPreferred_[a] = p;
    rt->layoutPass_[a] = m.pass;
  }
  return p;
}

// Only a LayoutElement can give a minimum; groups and graphics do not contribute. Without an
// enabled element that sets it, the answer is 0.
float LayoutRebuilder::Min(RectTransform* rt, int axis) {
  if (!rt) return 0;
  if (auto* le = Enabled<LayoutElement>(rt->gameObject())) {
    const float v = axis == 0 ? le->minWidth : le->minHeight;
    if (v >= 0) return v;
  }
  return 0;
}

// The weight by which an object shares spare room, not a length. Zero means it takes none unless
// the group forces expansion.
float LayoutRebuilder::Flexible(RectTransform* rt, int axis) {
  if (!rt) return 0;
  if (auto* le = Enabled<LayoutElement>(rt->gameObject())) {
    const float v = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
    if (v >= 0) return v;
  }
  return 0;
}

// --- LayoutElement / LayoutGroup ---

void LayoutElement::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("ignoreLayout", ignoreLayout);
  v("minWidth", minWidth);
  v("minHeight", minHeight);
  v("preferredWidth", preferredWidth);
  v("preferredHeight", preferredHeight);
  v("flexibleWidth", flexibleWidth);
  v("flexibleHeight", flexibleHeight);
}

void LayoutGroup::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("padding", padding);
  v("childAlignment", childAlignment);
}

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const {
  // The buffer belongs to this group, so Apply may hold the reference while it asks nested groups
  // for sizes: they fill their own. A second call on the same group overwrites it.
  std::vector<RectTransform*>& out = children_;
  out.clear();
  for (Transform* t : transform()->children()) {
    auto* rt = dynamic_cast<RectTransform*>(t);
    if (!rt || !rt->gameObject()->activeInHierarchy() || !rt->gameObject()->IsAlive()) continue;
    // A disabled element cannot exclude its object: ignoreLayout counts only while the element is
    // enabled.
    if (auto* le = Enabled<LayoutElement>(rt->gameObject()); le && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

float LayoutGroup::AlignmentFraction(int axis) const {
  const int a = static_cast<int>(childAlignment);
  // Reads the enum as a 3 by 3 grid, row by row. Value 5 gives 5 % 3 = 2, so 1.0 across, and 5 / 3
  // = 1, so 0.5 down.
  return (axis == 0 ? a % 3 : a / 3) * 0.5f;
}

// Both anchors go to the parent's left or top edge, which makes sizeDelta the plain size on that
// axis. The position is then that of the pivot: pos 10, size 40 and pivot.x 0.5 give x = 30.
// Downward distances are negative, so the same numbers with pivot.y 0.25 give y = -(10 + 30) =
// -40. The other axis keeps its values, since each pass handles one.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  Vector2 amin = child->anchorMin(), amax = child->anchorMax();
  if (axis == 0) {
    amin.x = amax.x = 0;
  } else {
    amin.y = amax.y = 1;
  }
  child->SetAnchors(amin, amax);
  Vector2 sd = child->sizeDelta();
  Vector2 ap = child->anchoredPosition();
  if (axis == 0) {
    sd.x = size;
    ap.x = pos + size * child->pivot().x;
  } else {
    sd.y = size;
    ap.y = -(pos + size * (1.0f - child->pivot().y));
  }
  child->SetSizeDelta(sd);
  child->SetAnchoredPosition(ap);
}

// --- Horizontal / vertical ---

void HorizontalOrVerticalLayoutGroup::Fields(FieldVisitor& v) {
  LayoutGroup::Fields(v);
  v("spacing", spacing);
  v("childControlWidth", childControlWidth);
  v("childControlHeight", childControlHeight);
  v("childForceExpandWidth", childForceExpandWidth);
  v("childForceExpandHeight", childForceExpandHeight);
}

void LayoutGroup::AppendSettings(std::vector<float>& out) const {
  // The enabled flag is included, so switching a group on or off also counts as a change.
  out.insert(out.end(), {enabled() ? 1.0f : 0.0f, padding.left, padding.right, padding.top, padding.bottom,
                         static_cast<float>(childAlignment)});
}

void HorizontalOrVerticalLayoutGroup::AppendSettings(std::vector<float>& out) const {
  LayoutGroup::AppendSettings(out);
  out.insert(out.end(), {spacing, childControlWidth ? 1.0f : 0.0f, childControlHeight ? 1.0f : 0.0f,
                         childForceExpandWidth ? 1.0f : 0.0f, childForceExpandHeight ? 1.0f : 0.0f});
}

// Sums sizes along the main axis and takes the largest across it. Children of 30 and 50 with
// spacing 10 and padding 5 on each side need 100 along the row and 60 across. Children whose size
// the group does not control count at their present size.
float HorizontalOrVerticalLayoutGroup::Preferred(int axis) {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  const auto& children = LayoutChildren();
  float total = 0;
  for (RectTransform* c : children) {
    const float s = control ? LayoutRebuilder::Preferred(c, axis) : At(c->size(), axis);
    total = axis == mainAxis_ ? total + s : std::max(total, s);
  }
  if (axis == mainAxis_ && children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
  return total + pad;
}

// Across the main axis each child is handled alone. Along it, the sizes and weights of all
// children are gathered first, because the share of each depends on the totals.
void HorizontalOrVerticalLayoutGroup::Apply(int axis) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const auto& children = LayoutChildren();
  if (children.empty()) return;
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float start = axis == 0 ? padding.left : padding.top;
  const float available = At(rt->size(), axis) - (axis == 0 ? padding.horizontal() : padding.vertical());
  const float align = AlignmentFraction(axis);

  if (axis != mainAxis_) {
    for (RectTransform* c : children) {
      float size = At(c->size(), axis);
      if (control) {
        const bool stretch = expand || LayoutRebuilder::Flexible(c, axis) > 0;
        // A child that does not stretch gets its preferred size, capped at the room there is. The
        // minimum is applied after the cap, so it wins and the child may stick out of the group.
        size = stretch ? available : std::min(LayoutRebuilder::Preferred(c, axis), available);
        size = std::max(size, LayoutRebuilder::Min(c, axis));
      }
      SetChildAlongAxis(c, axis, start + (available - size) * align, size);
    }
    return;
  }

  std::vector<float>& sizes = sizes_;
  std::vector<float>& flex = flex_;
  // Members reused as scratch so that repeated passes need no new allocation once they have grown;
  // they must be emptied for each run.
  sizes.clear();
  flex.clear();
  float total = 0, totalFlex = 0;
  for (RectTransform* c : children) {
    const float s = control ? LayoutRebuilder::Preferred(c, axis) : At(c->size(), axis);
    float f = LayoutRebuilder::Flexible(c, axis);
    // Forced expansion gives every child a weight of at least 1; larger weights of their own are
    // kept.
    if (expand) f = std::max(f, 1.0f);
    sizes.push_back(s);
    flex.push_back(f);
    total += s;
    totalFlex += f;
  }
  total += spacing * static_cast<float>(children.size() - 1);
  // When negative, nothing is shrunk: children keep their sizes and run past the end of the group.
  const float extra = available - total;
  float pos = start;
  // Alignment moves the whole run only when no child has a weight; otherwise the children use up
  // the spare room themselves.
  if (extra > 0 && totalFlex <= 0) pos += extra * align;
  for (size_t i = 0; i < children.size(); ++i) {
    float slot = sizes[i];
    // With 300 available, sizes 50 and 100, weights 1 and 2 and no spacing, the spare 150 splits
    // into 50 and 100, giving slots of 100 and 200.
    if (extra > 0 && totalFlex > 0) slot += extra * flex[i] / totalFlex;
    const float size = control ? slot : sizes[i];
    // A child whose size is not controlled keeps it and is aligned inside its wider slot, while
    // the next position still advances by the full slot.
    SetChildAlongAxis(children[i], axis, pos + (slot - size) * align, size);
    pos += slot + spacing;
  }
}

// --- Grid ---

void GridLayoutGroup::Fields(FieldVisitor& v) {
  LayoutGroup::Fields(v);
  v("cellSize", cellSize);
  v("spacing", spacing);
  v("constraint", constraint);
  v("constraintCount", constraintCount);
  v("startAxis", startAxis);
}

void GridLayoutGroup::Grid(int count, int& cols, int& rows) const {
  // Both counts are raised to at least 1, which keeps the divisions below valid for an empty group
  // or a constraintCount of 0.
  const int n = std::max(1, count);
  const int k = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    cols = k;
    // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    rows = (n + cols - 1) / cols;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = k;
    cols = (n + rows - 1) / rows;
  } else {
    RectTransform* rt = rectTransform();
    const float width = rt ? rt->size().x - padding.horizontal() : cellSize.x;
    // N columns have N - 1 gaps, so one spacing is added to the width before dividing: width 320,
    // cell 100 and spacing 10 give 330 / 110 = 3. The small addition keeps a rounding error from
    // losing a column that fits exactly.
    cols = std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    rows = (n + cols - 1) / cols;
  }
}

void GridLayoutGroup::AppendSettings(std::vector<float>& out) const {
  LayoutGroup::AppendSettings(out);
  out.insert(out.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<float>(constraint),
                         static_cast<float>(constraintCount), static_cast<float>(startAxis)});
}

float GridLayoutGroup::Preferred(int axis) {
  const int n = static_cast<int>(LayoutChildren().size());
  int cols = 1, rows = 1;
  // The present width is no guide here, since a fitter may be about to set it from this answer. A
  // nearly square grid is assumed instead: 7 children give 3 columns. The height does go through
  // Grid, using the width that the first pass has already set.
  if (axis == 0 && constraint == Constraint::Flexible) {
    cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
  } else {
    Grid(n, cols, rows);
  }
  if (axis == 0) return padding.horizontal() + cols * cellSize.x + std::max(0, cols - 1) * spacing.x;
  return padding.vertical() + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}

void GridLayoutGroup::Apply(int axis) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const auto& children = LayoutChildren();
  if (children.empty()) return;
  int cols = 1, rows = 1;
  Grid(static_cast<int>(children.size()), cols, rows);
  // Unused columns are left out, so 2 children in 5 fixed columns are aligned as a block two cells
  // wide.
  const int used = axis == 0 ? std::min(cols, static_cast<int>(children.size())) : rows;
  const float cell = At(cellSize, axis), gap = At(spacing, axis);
  const float needed = used * cell + std::max(0, used - 1) * gap;
  const float available = At(rt->size(), axis) - (axis == 0 ? padding.horizontal() : padding.vertical());
  const float start = (axis == 0 ? padding.left : padding.top) + (available - needed) * AlignmentFraction(axis);
  for (size_t i = 0; i < children.size(); ++i) {
    const int idx = static_cast<int>(i);
    // With 3 columns and 2 rows, child 4 lands in column 1, row 1 when rows fill first, and in
    // column 2, row 0 when columns do.
    const int col = startAxis == Axis::Horizontal ? idx % cols : idx / rows;
    const int row = startAxis == Axis::Horizontal ? idx / cols : idx % rows;
    const int slot = axis == 0 ? col : row;
    // Every child gets the cell size, whatever it prefers.
    SetChildAlongAxis(children[i], axis, start + slot * (cell + gap), cell);
  }
}

// --- ContentSizeFitter ---

void ContentSizeFitter::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("horizontalFit", horizontalFit);
  v("verticalFit", verticalFit);
}

void ContentSizeFitter::Apply(int axis) {
  auto* rt = dynamic_cast<RectTransform*>(transform());
  const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  if (!rt || mode == FitMode::Unconstrained) return;
  // MinSize looks only at the object's own LayoutElement, so it yields 0 when none is enabled or
  // the minimum is not set.
  const float size = mode == FitMode::MinSize ? LayoutRebuilder::Min(rt, axis) : LayoutRebuilder::Preferred(rt, axis);
  rt->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine

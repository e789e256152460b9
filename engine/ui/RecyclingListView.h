#pragma once
// A long list over a ScrollRect that keeps only the cells it shows: cells scrolled out are deactivated
// and reused for the ones scrolled in, so a list of thousands needs the cells that fit plus one.
// The data source gives the count, optionally each cell's length along the scroll axis (else
// `cellSize`), and fills a cell for an index. Cells are copies of `cellTemplate` under the content.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

struct RecyclingListSource {
  std::function<int()> count;
  std::function<float(int index)> cellSize;  // optional
  std::function<void(GameObject& cell, int index)> bindCell;
};

class RecyclingListView : public Behaviour {
 public:
  // scrollRect, cellTemplate, cellSize, spacing, padding, vertical.
  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void LateUpdate() override;

  ScrollRect* scrollRect() const { return scrollRect_.Get(); }
  void SetScrollRect(ScrollRect* s) { scrollRect_ = s; }
  GameObject* cellTemplate() const { return cellTemplate_.Get(); }
  // A prefab template, or an (inactive) object of the scene to copy.
  void SetCellTemplate(GameObject* t) { cellTemplate_ = t; }
  float cellSize = 100.0f;
  float spacing = 0.0f;
  float padding = 0.0f;  // before the first cell and after the last
  bool vertical = true;

  void SetDataSource(RecyclingListSource source);
  // Re-reads the count and sizes and fills every shown cell again.
  void Reload();
  // Scrolls so the cell starts at the view's start edge (as far as the content allows).
  void ScrollToIndex(int index);

  // Cells made so far (shown and spare).
  int cellObjectCount() const { return static_cast<int>(shown_.size() + spare_.size()); }
  // The cell showing `index`, or null when it is not shown.
  GameObject* CellAt(int index) const;
  int firstShown() const { return first_; }
  int shownCount() const { return static_cast<int>(shown_.size()); }

  // Lays out the shown cells for the current scroll position.
  void Refresh();

 private:
  struct Cell {
    Handle<GameObject> go;
    int index;
  };
  void Measure();
  float Length() const;
  void Place(GameObject* go, int index);

  Handle<ScrollRect> scrollRect_;
  Handle<ScrollRect> listening_;  // the scroll view whose movement refreshes the cells at once
  Handle<GameObject> cellTemplate_;
  RecyclingListSource source_;
  std::vector<float> offsets_;  // start of each cell from the content's start edge, plus the end
  std::vector<Cell> shown_;
  std::vector<Handle<GameObject>> spare_;
  int first_ = 0;
};

}  // namespace engine

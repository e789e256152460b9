#pragma once
// The magic shop: the nine story books for coins, one copy per tap. One toggle per book with its price
// and owned count; the chosen book's title, its description filled with the book's own numbers, and the
// buy button. Other screens redraw it through OnRefesh (a purchase in the shop popup does).
#include <functional>
#include <string>
#include <vector>

#include "core/screens/SimpleMenuBase.h"
#include "data/assets/MagicBookAsset.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiEvent.h"

class PanelMagicShop : public SimpleMenuBase<PanelMagicShop> {
 public:
  static constexpr const char* kSource = "magic_book_shop";
  static constexpr float kDistance = 200.0f;
  static constexpr double kDuration = 0.25;

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  void Refresh();
  static std::string GetDescription(const MagicBookItem& item);
  void OnClickBuy();
  int SelectedId() const { return selectedId; }
  void Select(int index);

  engine::Handle<engine::GameObject> detailsGroup, contentsGroup;
  engine::Handle<engine::Text> textTitle, textDescription;
  engine::Handle<engine::Button> buttonBuy;
  std::vector<engine::Handle<engine::Toggle>> togglesItem;

  // Redraw requests from other screens; holds Refresh while the menu is shown.
  static inline engine::UiEvent<> OnRefesh;

 private:
  const MagicBookAsset* Books() const;
  engine::Vector2 detailGroupAnchor{}, contentsGroupAnchor{};
  int selectedId = 0;
  int refreshListener_ = 0;
};

#pragma once
// The avatar picker: one cell per avatar picture, the one in use marked; a pick is stored in the
// settings record and shown on the home widget.
#include <string>
#include <vector>

#include "core/screens/SimplePopUpBase.h"
#include "screens/profile/AvatarItemUI.h"

class PopupAvatar : public SimplePopUpBase<PopupAvatar> {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnActivated() override;

  void LoadData();
  void HandleOnClick(int index);
  std::string GetIcon(int index) const;

  std::vector<engine::Handle<AvatarItemUI>> items;  // cell i is avatar i
};

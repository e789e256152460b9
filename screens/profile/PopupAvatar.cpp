/*
 * Fills the avatar cells and stores the one picked. Each activation runs LoadData, which marks the
 * saved index and gives every cell a callback into HandleOnClick; that saves the pick, refreshes
 * the home widget and closes the popup.
 */
#include "screens/profile/PopupAvatar.h"

#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/ComponentRegistry.h"
#include "screens/profile/UserInfoUI.h"

ENGINE_REGISTER_COMPONENT(PopupAvatar, "PopupAvatar");

void PopupAvatar::Fields(engine::FieldVisitor& v) {
  SimplePopUpBase::Fields(v);
  v("items", items);
}

void PopupAvatar::OnActivated() {
  SimplePopUpBase::OnActivated();
  LoadData();
}

void PopupAvatar::LoadData() {
  const int current = DataUtility::IsValidRoamingData() ? DataUtility::RoammingData().Setting().AvatarIndex() : 0;
  // Reloading does not pile up handlers, since SetData replaces the cell's previous callback.
  for (size_t i = 0; i < items.size(); ++i)
    if (AvatarItemUI* cell = items[i].Get())
      cell->SetData(static_cast<int>(i) == current, static_cast<int>(i), [self = engine::Handle<PopupAvatar>(this)](int index) {
        if (PopupAvatar* p = self.Get()) p->HandleOnClick(index);
      });
}

void PopupAvatar::HandleOnClick(int index) {
  SettingUserRoammingData& settings = DataUtility::RoammingData().Setting();
  // Picking the avatar already in use skips the save but still closes the popup.
  if (index != settings.AvatarIndex()) {
    settings.SetAvatarIndex(index);
    settings.RequestSaveRoamingData(false);
  }
  if (UserInfoUI* info = UserInfoUI::Instance()) info->LoadData();
  Close();
}

std::string PopupAvatar::GetIcon(int index) const {
  // The sign is tested before the cast, because a negative index would turn into a huge size_t. An
  // index out of range or an empty cell gives an empty string.
  const AvatarItemUI* cell = index >= 0 && static_cast<size_t>(index) < items.size() ? items[index].Get() : nullptr;
  return cell ? cell->Sprite() : std::string();
}

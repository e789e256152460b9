/*
 * Shows the saved avatar and opens the picker on a tap. LoadData does all the drawing: it runs on
 * every enable, and PopupAvatar calls it after a pick, so the widget changes without being enabled
 * again.
 */
#include "screens/profile/UserInfoUI.h"

#include "core/PathObjectConstants.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "screens/home/MenuUIController.h"

ENGINE_REGISTER_COMPONENT(UserInfoUI, "UserInfoUI");

void UserInfoUI::Fields(engine::FieldVisitor& v) {
  UnloadableSingleton::Fields(v);
  v("avatar", avatar);
  v("editGo", editGo);
}

void UserInfoUI::Start() {
  if (auto* b = gameObject()->GetComponent<engine::Button>())
    b->onClick.AddListener([self = engine::Handle<UserInfoUI>(this)] {
      if (UserInfoUI* u = self.Get()) u->OnClickAvatarBtn();
    });
}

void UserInfoUI::OnEnable() { LoadData(); }

void UserInfoUI::LoadData() {
  // Without valid player data the widget falls back to avatar 0, which also shows the hint.
  const int index = DataUtility::IsValidRoamingData() ? DataUtility::RoammingData().Setting().AvatarIndex() : 0;
  if (engine::Image* image = avatar.Get()) image->SetSprite(PathObjectConstants::GetAvatarIcon(index));
  if (engine::GameObject* hint = editGo.Get()) hint->SetActive(index == 0);
}

void UserInfoUI::OnClickAvatarBtn() { MenuUIController::OpenScreen(MenuType::Menu, PanelType::Avatar); }

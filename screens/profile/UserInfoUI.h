#pragma once
// The avatar on the home screen: the picture of the saved avatar and, for the default one, a hint that
// it can be changed; a tap opens the avatar picker.
#include "core/UnloadableSingleton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

class UserInfoUI : public UnloadableSingleton<UserInfoUI> {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnEnable() override;

  void LoadData();
  void OnClickAvatarBtn();
  void HandleOnClose() { LoadData(); }

  engine::Handle<engine::Image> avatar;
  engine::Handle<engine::GameObject> editGo;
};

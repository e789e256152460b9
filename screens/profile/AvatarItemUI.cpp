/*
 * Shows one selectable picture and passes a click on to whoever filled the cell. Start hooks the
 * button on the same object, SetData supplies the index and callback, and OnClickBtn joins the
 * two.
 */
#include "screens/profile/AvatarItemUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"

ENGINE_REGISTER_COMPONENT(AvatarItemUI, "AvatarItemUI");

void AvatarItemUI::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("img", img);
  v("selectedGo", selectedGo);
  v("index", index);
}

void AvatarItemUI::Start() {
  if (auto* b = gameObject()->GetComponent<engine::Button>())
    b->onClick.AddListener([self = engine::Handle<AvatarItemUI>(this)] {
      if (AvatarItemUI* c = self.Get()) c->OnClickBtn();
    });
}

void AvatarItemUI::SetData(bool isSelect, int i, std::function<void(int)> click) {
  index = i;
  onClick = std::move(click);
  if (engine::GameObject* mark = selectedGo.Get()) mark->SetActive(isSelect);
}

void AvatarItemUI::OnClickBtn() {
  // A cell that SetData has not filled yet has an empty callback, and calling that would throw.
  if (onClick) onClick(index);
}

bool AvatarItemUI::IsSelected() const {
  const engine::GameObject* mark = selectedGo.Get();
  return mark && mark->activeSelf();
}

const std::string& AvatarItemUI::Sprite() const {
  // Static, because the function returns a reference and a local string would be gone by then.
  static const std::string none;
  const engine::Image* image = img.Get();
  return image ? image->spritePath() : none;
}

/*
 * Opens the pandora menu on click and shows the box text and the number held.
 */
#include "screens/chests/ButtonPandoraBox.h"

#include "core/GameLocalize.h"
#include "data/ConfigConstants.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/ComponentRegistry.h"
#include "screens/home/MenuUIController.h"

ENGINE_REGISTER_COMPONENT(ButtonPandoraBox, "ButtonPandoraBox");

void ButtonPandoraBox::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("button", button);
  v("textDescription", textDescription);
  v("textNumber", textNumber);
}

void ButtonPandoraBox::Start() {
  // Bound in Start, which runs once, so enabling the object again adds no second listener.
  if (engine::Button* b = button.Get())
    b->onClick.AddListener([] { MenuUIController::OpenScreen(MenuType::Menu, PanelType::PandoraChest); });
}

// Texts are rebuilt on every enable, so the count is current each time the button appears, but it
// doesn't follow changes while visible.
void ButtonPandoraBox::OnEnable() {
  if (engine::Text* t = textDescription.Get())
    t->SetText(GameLocalize::GetText("ui/pandora_box_description") + "\n- " +
               GameLocalize::GetTextFormat("ui/open_chest_receive_pandora", ConfigConstants::NumberOpenChestReceivePandora,
                                           ConfigConstants::NumberPandoraReceiveFromChest));
  // Without valid save data the number keeps its previous text.
  if (engine::Text* t = textNumber.Get(); t && DataUtility::IsValidRoamingData())
    t->SetText(std::to_string(DataUtility::RoammingData().PandoraChest()));
}

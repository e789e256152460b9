/*
 * Sends a typed code to the game server and handles the answer. Start hooks the two buttons, Open
 * and Close show and hide the panel, and OnClickClaim passes the server's answer to HandleClaim,
 * which grants the items or shows a notice. The panel is also closed from PopupSetting whenever
 * that dialog refreshes.
 */
#include "screens/settings/PanelGiftCode.h"

#include "core/GameLocalize.h"
#include "core/GameSetup.h"
#include "data/DataUtility.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "screens/common/ScreenMessage.h"
#include "services/server/GameClientService.h"

ENGINE_REGISTER_COMPONENT(PanelGiftCode, "PanelGiftCode");

void PanelGiftCode::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("inputField", inputField);
  v("buttonClaim", buttonClaim);
  v("buttonBack", buttonBack);
}

void PanelGiftCode::Start() {
  engine::Handle<PanelGiftCode> self(this);
  if (engine::Button* b = buttonClaim.Get())
    b->onClick.AddListener([self] {
      if (PanelGiftCode* p = self.Get()) p->OnClickClaim();
    });
  if (engine::Button* b = buttonBack.Get())
    b->onClick.AddListener([self] {
      if (PanelGiftCode* p = self.Get()) p->Close();
    });
}

void PanelGiftCode::Open() {
  // Each opening starts with an empty field, so a code typed earlier does not come back.
  if (engine::InputField* input = inputField.Get()) input->SetText("", false);
  gameObject()->SetActive(true);
}

void PanelGiftCode::Close() {
  if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

void PanelGiftCode::OnClickClaim() {
  const engine::InputField* input = inputField.Get();
  const std::string code = input ? input->text() : std::string();
  const GameSetup* setup = GameSetup::Instance();
  // The callback captures nothing and HandleClaim is static, so an answer that arrives after the
  // panel is gone is still handled. Without a GameSetup the game id sent is 0.
  GameClientService::Instance().ClaimGiftCode(code, setup ? setup->GameId() : 0, true,
                                              [](GameClientCode result, std::optional<std::vector<BaseItem>> items) {
                                                const bool ok = result == GameClientCode::SUCCESS && items;
                                                // The pointer refers to the callback's own parameter
                                                // and is valid only during this call; HandleClaim
                                                // must not keep it.
                                                HandleClaim(ok, ok ? &*items : nullptr);
                                              });
}

void PanelGiftCode::HandleClaim(bool success, const std::vector<BaseItem>* items) {
  // A successful answer with an empty list counts as a failure too, so an empty reward screen
  // never opens.
  if (!success || !items || items->empty()) {
    ScreenMessage::Notice(GameLocalize::GetText("ui/notice"), GameLocalize::GetText("ui/gift_code_not_found"));
    return;
  }
  DataUtility::AddData(*items, kSource, true);
  ScreenMessage::Rewards(*items);
}

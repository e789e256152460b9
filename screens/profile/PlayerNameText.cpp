/*
 * Keeps a label equal to the saved player name. While enabled it listens for the rename event, and
 * it also refreshes once shortly after each enable. Both routes end in UpdatePlayerName, which
 * reads the name from the save and ignores the event's arguments.
 */
#include "screens/profile/PlayerNameText.h"

#include "core/EventDispatcher.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

ENGINE_REGISTER_COMPONENT(PlayerNameText, "PlayerNameText");

void PlayerNameText::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("text", text);
}

void PlayerNameText::Awake() {
  // A label already assigned wins; otherwise the one on this object is used.
  if (!text.Get()) text = gameObject()->GetComponent<engine::Text>();
}

void PlayerNameText::OnEnable() {
  Invoke("UpdatePlayerName", [this] { UpdatePlayerName(); }, kFirstUpdateDelay);
  EventDispatcher::Instance().RegisterListener(EventID::UpdatePlayerName, this, &PlayerNameText::OnNameChanged);
}

void PlayerNameText::OnDisable() {
  // Must name the same event, object and method as the registration in OnEnable.
  EventDispatcher::Instance().RemoveListener(EventID::UpdatePlayerName, this, &PlayerNameText::OnNameChanged);
}

void PlayerNameText::OnNameChanged(engine::Component*, const std::any&) { UpdatePlayerName(); }

void PlayerNameText::UpdatePlayerName() {
  engine::Text* label = text.Get();
  if (!label || !DataUtility::IsValidRoamingData()) return;
  const std::string& name = DataUtility::RoammingData().PlayerNameCostume();
  // The text is written only when it differs, so repeated events cost no label update.
  if (label->text() != name) label->SetText(name);
}

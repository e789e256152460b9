/*
 * Draws a chest count and keeps it current while the label is enabled. The shared base does the
 * listening and the drawing, and the three small subclasses at the end supply the number from the
 * roaming data. Each redraw reads that number afresh, so the event's payload is ignored.
 */
#include "screens/chests/TreasureAmountText.h"
#include "screens/chests/TextPandoraAmount.h"
#include "screens/chests/TextTournamentAmount.h"

#include <string>

#include "core/EventDispatcher.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

ENGINE_REGISTER_COMPONENT(TreasureAmountText, "TreasureAmountText");
ENGINE_REGISTER_COMPONENT(TextPandoraAmount, "TextPandoraAmount");
ENGINE_REGISTER_COMPONENT(TextTournamentAmount, "TextTournamentAmount");

void ChestAmountText::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("text", text);
}

void ChestAmountText::OnEnable() {
  if (!text.Get()) text = gameObject()->GetComponent<engine::Text>();
  // Drawn before listening starts, because a change made while the label was disabled reached no
  // listener here.
  UpdateAmount();
  EventDispatcher::Instance().RegisterListener(Event(), this, &ChestAmountText::OnChange);
}

void ChestAmountText::OnDisable() { EventDispatcher::Instance().RemoveListener(Event(), this, &ChestAmountText::OnChange); }

void ChestAmountText::OnChange(engine::Component*, const std::any&) { UpdateAmount(); }

void ChestAmountText::UpdateAmount() {
  engine::Text* label = text.Get();
  // Without valid data the label and badge stay as they are until the next event or enable.
  if (!label || !DataUtility::IsValidRoamingData()) return;
  const int amount = Value();
  const std::string value = std::to_string(amount);
  if (label->text() != value) label->SetText(value);
  // No chest: text and badge hidden. The badge keeps its own colour (white would hide the white count).
  const float alpha = amount == 0 ? 0.0f : 1.0f;
  label->SetColor(engine::Color(1, 1, 1, alpha));
  // The walk starts at the label's own object and ends at the first image found, so images further
  // up keep their alpha.
  for (engine::Transform* t = label->transform(); t; t = t->parent())
    if (engine::Image* badge = t->gameObject()->GetComponent<engine::Image>()) {
      engine::Color c = badge->color();
      c.a = alpha;
      badge->SetColor(c);
      break;
    }
}

int TreasureAmountText::Value() const { return DataUtility::RoammingData().TreasureChest(); }
int TextPandoraAmount::Value() const { return DataUtility::RoammingData().PandoraChest(); }
int TextTournamentAmount::Value() const { return DataUtility::RoammingData().TournamentChest(); }

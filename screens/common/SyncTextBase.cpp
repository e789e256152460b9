/*
 * Ties the label to its event between OnEnable and OnDisable; subclasses supply the event, the
 * value and, if needed, another reaction.
 */
#include "screens/common/SyncTextBase.h"

#include "core/EventDispatcher.h"
#include "engine/core/GameObject.h"

void SyncTextBase::FindText() {
  if (!text) text = gameObject()->GetComponent<engine::Text>();
}

void SyncTextBase::Start() { FindText(); }

void SyncTextBase::OnEnable() {
  // Looked up here as well as in Start, so the label does not depend on which of the two runs
  // first.
  FindText();
  Invoke("Refresh", [this] { Refresh(); }, 0.1);
  EventDispatcher::Instance().RegisterListener(Event(), this, &SyncTextBase::OnEvent);
}

void SyncTextBase::OnDisable() {
  CancelInvoke("Refresh");
  EventDispatcher::Instance().RemoveListener(Event(), this, &SyncTextBase::OnEvent);
}

void SyncTextBase::OnEvent(engine::Component*, const std::any&) { Refresh(); }

void SyncTextBase::Refresh() {
  engine::Text* label = text.Get();
  if (!label) return;
  const std::string value = std::to_string(Value());
  if (label->text() != value) label->SetText(value);
}

/*
 * Compares the language revision and term with those last shown on each LateUpdate, and looks the
 * text up again only when one differs.
 */
#include "core/LocalizedText.h"

#include "core/GameLocalize.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(LocalizedText, "LocalizedText");

void LocalizedText::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("term", term);
}

void LocalizedText::OnEnable() { Refresh(); }

void LocalizedText::LateUpdate() {
  // OnEnable has shown it once already.
  if (shownRevision_ != GameLocalize::Service().revision() || shownTerm_ != term) Refresh();
}

void LocalizedText::Refresh() {
  // Recorded before the early returns, so an empty term, absent Text or missing translation is not
  // retried every frame.
  shownRevision_ = GameLocalize::Service().revision();
  shownTerm_ = term;
  if (term.empty()) return;
  auto* text = GetComponent<engine::Text>();
  if (!text) return;
  std::string translated = GameLocalize::GetText(term);
  if (!translated.empty()) text->SetText(std::move(translated));
}

#pragma once
// A fixed label of a screen: shows the term's translation in the Text of its object, and again after
// the player switches language. The Text's own text stays when the term has no translation (the
// lookup logs it).
#include <string>

#include "engine/core/Component.h"

class LocalizedText : public engine::Behaviour {
 public:
  LocalizedText() = default;
  LocalizedText(const LocalizedText& o) : Behaviour(o), term(o.term) {}

  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void LateUpdate() override;

  // Shows the term now.
  void Refresh();

  std::string term;

 private:
  std::string shownTerm_;
  unsigned shownRevision_ = 0;
};

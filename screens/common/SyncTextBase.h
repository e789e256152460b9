#pragma once
// A label that shows one value of the save record: refreshed 0.1 s after it is enabled and whenever its
// event is posted while enabled. The value is read from the record, never kept here.
#include <any>
#include <string>

#include "core/EventID.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class SyncTextBase : public engine::Behaviour {
 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Shows the current value; nothing without a label, no write when the text already matches.
  void Refresh();

 protected:
  virtual EventID Event() const = 0;
  virtual int Value() const = 0;
  virtual void OnEvent(engine::Component* sender, const std::any& param);

  engine::Handle<engine::Text> text;

 private:
  void FindText();
};

#pragma once
// The campaign stage's story intro: a title, a header and a body, closed by its button. While it is
// shown the troop touch commands are off.
#include <string>

#include "core/screens/SimplePopUpBase.h"
#include "engine/ui/Text.h"

class PopupStageIntro : public SimplePopUpBase<PopupStageIntro> {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnActivated() override;
  void OnDeactivated() override;

  void SetInfo(const std::string& stageTitle, const std::string& introHeader, const std::string& introBody);

  engine::Handle<engine::Text> textTitle;
  engine::Handle<engine::Text> textHeader;
  engine::Handle<engine::Text> textBody;

 private:
  void SetTroopInputEnabled(bool enabled);
};

#pragma once
// A talent's level bar in the character view: a filled foreground whose sprite depends on how many
// levels the bar spans.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

class TalentLevelProgress : public engine::Behaviour {
 public:
  static constexpr double kUpgradeDelay = 0.1;
  static constexpr double kUpgradeDuration = 1.0;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;

  int Limitation() const { return limitation; }
  // Also picks the foreground sprite for that length (none for a length of 0).
  void SetLimitation(int value);
  int Level() const { return level; }
  // Shows a level; with isUpgrade the fill grows from the level below after a short pause.
  void SetLevelImmediate(int level, bool isUpgrade);

  engine::Handle<engine::Image> foreground;
  std::vector<std::string> spriteByLevel;  // sprite paths by bar length − 1

 private:
  float Fraction(int value) const { return limitation > 0 ? static_cast<float>(value) / limitation : 0.0f; }
  int limitation = 2;
  int level = 0;
};

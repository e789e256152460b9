#pragma once
// The guide's ordered step list. Resource "TutorialStepsData"; a step's index is its place in the list.
#include <vector>

#include "data/assets/ConfigAsset.h"
#include "tutorial/TutorialStep.h"

class TutorialAsset : public ConfigAsset<TutorialAsset> {
 public:
  static constexpr const char* kResource = "TutorialStepsData";
  static constexpr size_t kMaxSteps = 512;

  std::vector<TutorialStep> steps;

 private:
  friend class ConfigAsset<TutorialAsset>;
  void ReadFields(AssetReader& reader);
};

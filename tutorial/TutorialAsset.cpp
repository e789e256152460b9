/*
 * Fills the guide's step list from a config asset, passing each entry through one reader callback
 * that first reads the fields and then checks their ranges, with the list's length checked last.
 */
#include "tutorial/TutorialAsset.h"

#include <cmath>

namespace {

bool Finite(engine::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

void ReadStep(AssetReader& r, TutorialStep& s) {
  r.Read("description", s.description);
  r.Read("awakeCondition", s.awakeCondition);
  r.Read("waitPriorityObj", s.waitPriorityObj);
  r.Read("delayedAwake", s.delayedAwake);
  r.Read("delayedAppear", s.delayedAppear);
  r.Read("targetButton", s.targetButton);
  r.Read("backgroundOffset", s.backgroundOffset);
  r.Read("backgroundSizeAdd", s.backgroundSizeAdd);
  r.Read("bodyPosition", s.bodyPosition);
  r.Read("arrowAngle", s.arrowAngle);
  r.Read("arrowStyle", s.arrowStyle);
  r.Read("requiredClickTarget", s.requiredClickTarget);
  r.Read("isPauseGame", s.isPauseGame);
  r.Read("isCheckpoint", s.isCheckpoint);
  // A wait of hours or a count no player reaches would stall the guide for good.
  r.Require(s.delayedAwake >= 0.0f && s.delayedAwake <= 60.0f, "delayedAwake", "0 to 60 seconds");
  // NaN fails both comparisons, so the delays need no separate finite test.
  r.Require(s.delayedAppear >= 0.0f && s.delayedAppear <= 60.0f, "delayedAppear", "0 to 60 seconds");
  r.Require(s.requiredClickTarget >= 1 && s.requiredClickTarget <= 100, "requiredClickTarget", "1 to 100");
  // An enum class can hold a number that has no enumerator, so the check compares integers; a new
  // style must be added here too.
  r.Require(static_cast<int>(s.arrowStyle) == 0 || static_cast<int>(s.arrowStyle) == 1, "arrowStyle", "0 or 1");
  // These four may be negative or large, so only NaN and infinity are refused; all share the
  // arrowAngle label.
  r.Require(std::isfinite(s.arrowAngle) && Finite(s.backgroundOffset) && Finite(s.backgroundSizeAdd) &&
                Finite(s.bodyPosition),
            "arrowAngle", "finite numbers");
}

}  // namespace

void TutorialAsset::ReadFields(AssetReader& reader) {
  reader.ReadList("steps", steps, ReadStep);
  // Checked after ReadList has filled steps: 512 entries pass, 513 do not.
  reader.Require(steps.size() <= kMaxSteps, "steps", "at most 512 steps");
}

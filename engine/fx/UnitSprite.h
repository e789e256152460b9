#pragma once
// Chooses a unit's art each frame: the pose named by its animator's current state, the costume
// variant when it has that pose, and the mirror image when the unit faces the other way. Files are
// "<art>/<costume>/<pose>.svg", then "<art>/<pose>.svg", then the same with `defaultPose`, then "<art>.svg".
// A state's pose is its runtime override (a passing look such as carrying), else `poses`, else its name.
// Works on the SpriteRenderer of its object, reading the Animator of the object, a parent or a child.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Animator;
class SpriteRenderer;

class UnitSprite : public Behaviour {
 public:
  // The look; a change forgets the paths chosen so far.
  const std::string& art() const { return art_; }
  void SetArt(std::string_view art);
  const std::string& costume() const { return costume_; }
  void SetCostume(std::string_view costume);
  const std::string& defaultPose() const { return defaultPose_; }
  void SetDefaultPose(std::string_view pose);
  // State name → pose name, where they differ. Set through Fields (templates, copies) or before the first
  // frame; a later edit in place is seen when the look otherwise changes (art, costume, default pose).
  std::map<std::string, std::string> poses;
  bool artFacesRight = true;                 // which way the art looks unmirrored (+x)

  void Fields(FieldVisitor& v) override;
  void OnEnable() override;
  void LateUpdate() override;

  // The art path for a state with the current costume.
  std::string ResolvePose(const std::string& state);

  // Runtime pose replacements (state → pose) over `poses`, for a passing look; not a template field.
  void SetPoseOverride(const std::string& state, const std::string& pose);
  void RemovePoseOverride(const std::string& state) {
    poseOverrides_.erase(state);
    ForgetStates();
  }

 private:
  // The art path of the animator's state `index`, resolved once per look.
  const std::string& PathForState(int index, const std::string& state);
  // ResolvePose's answer, kept in resolved_: a pool reuse forgets the states and asks again.
  const std::string& Resolved(const std::string& state);
  void ForgetStates() {
    known_.clear();
    shownSlot_ = -1;
  }

  Handle<Animator> animator_;
  Handle<SpriteRenderer> renderer_;
  // Paths by state index for the look below; any change of it forgets them.
  std::vector<std::string> byState_;
  std::vector<char> known_;  // per byState_ slot: state index + 2
  // The slot whose path the renderer was last given: only this component sets the renderer's sprite, so
  // while the state holds there is nothing to compare.
  int shownSlot_ = -1;
  std::string art_;
  std::string costume_;
  std::string defaultPose_ = "Idle";
  size_t seenPoseCount_ = 0;
  const void* seenController_ = nullptr;
  std::map<std::string, std::string> poseOverrides_;
  std::map<std::string, std::string> resolved_;  // "art|costume|pose" → path
  std::string key_;                              // scratch of Resolved
  bool facingRight_ = true;
};

}  // namespace engine

/*
 * Holds plain values behind accessors; the setters store what they are given, with no check, clamp
 * or save request. SaveMembers lists the values that persist, while the two popup flags for speed
 * and skill live only in memory. The version and flag of the one-time notice work as a pair:
 * IsShowPopupIran updates both when the game version differs.
 */
#pragma once
// The player's settings and unlocked conveniences: volumes, graphics, avatar, the battle speed-up and
// auto skill, removed ads, and a few one-time notices.
#include "core/GraphicSetingType.h"
#include "data/SubRoamingData.h"

class SettingUserRoammingData : public SubRoamingData {
 public:
  float MusicValue() const { return musicValue; }
  void SetMusicValue(float value) { musicValue = value; }
  float SoundValue() const { return soundValue; }
  void SetSoundValue(float value) { soundValue = value; }
  int GraphicQuantity() const { return graphicQuantity; }
  void SetGraphicQuantity(int value) { graphicQuantity = value; }
  // The level is held as an int and cast without a range check, so the stored number must match a
  // GraphicSetingType value.
  GraphicSetingType GraphicQuantityType() const { return static_cast<GraphicSetingType>(graphicQuantity); }
  void SetGraphicQuantityType(GraphicSetingType value) { graphicQuantity = static_cast<int>(value); }
  int AvatarIndex() const { return avatarIndex; }
  void SetAvatarIndex(int value) { avatarIndex = value; }
  bool SpeedUpBattle() const { return speedUpBattle; }
  // Independent of CanSpeedUpBattle: clearing the permission leaves this choice as it was, so a
  // reader that needs both has to test both.
  void SetSpeedUpBattle(bool value) { speedUpBattle = value; }
  bool CanSpeedUpBattle() const { return canSpeedUpBattle; }
  void SetCanSpeedUpBattle(bool value) { canSpeedUpBattle = value; }
  // Removed by a purchase; the advertising service's own answer joins this once it exists.
  bool IsRemovedAds() const { return isRemovedAds; }
  void SetIsRemovedAds(bool value) { isRemovedAds = value; }
  bool AutoSkillEnable() const { return autoSkillEnable; }
  void SetAutoSkillEnable(bool value) { autoSkillEnable = value; }
  bool CanAutoSkill() const { return canAutoSkill; }
  void SetCanAutoSkill(bool value) { canAutoSkill = value; }
  int VersionShowPopupIran() const { return versionShowPopupIran; }
  void SetVersionShowPopupIran(int value) { versionShowPopupIran = value; }
  // A new game version re-arms the Persian-language notice before answering.
  bool IsShowPopupIran();
  void SetIsShowPopupIran(bool value) { isShowPopupIran = value; }
  bool ClickNewGame() const { return _clickNewGame; }
  void SetClickNewGame(bool value) { _clickNewGame = value; }
  bool CanShowPopupEnableSpeed() const { return canShowPopupEnableSpeed; }
  void SetCanShowPopupEnableSpeed(bool value) { canShowPopupEnableSpeed = value; }
  bool CanShowPopupEnableSkill() const { return canShowPopupEnableSkill; }
  void SetCanShowPopupEnableSkill(bool value) { canShowPopupEnableSkill = value; }

  // Self is deduced, so one member list accepts both a const and a mutable record. The keys tie
  // saved values to members, so renaming one would cut it off from values already saved.
  template <class Self, class V>
  static void SaveMembers(Self& self, V& v) {
    v("00", self.musicValue);
    v("01", self.soundValue);
    v("02", self.graphicQuantity);
    v("03", self.avatarIndex);
    v("04", self.speedUpBattle);
    v("05", self.canSpeedUpBattle);
    v("06", self.isRemovedAds);
    v("07", self.autoSkillEnable);
    v("08", self.canAutoSkill);
    v("09", self.versionShowPopupIran);
    // Keys are text, so "010" and "10" are different keys; the spelling has to stay.
    v("010", self.isShowPopupIran);
    v("011", self._clickNewGame);
  }

 private:
  float musicValue = 1.0f;  // 0..1
  float soundValue = 1.0f;  // 0..1
  int graphicQuantity = 2;  // a GraphicSetingType
  int avatarIndex = 0;
  bool speedUpBattle = false;
  bool canSpeedUpBattle = false;
  bool isRemovedAds = false;
  bool autoSkillEnable = false;
  bool canAutoSkill = false;
  // Starting at 0 makes the first check against a nonzero game version count as a new version.
  int versionShowPopupIran = 0;
  bool isShowPopupIran = false;
  bool _clickNewGame = false;
  bool canShowPopupEnableSpeed = false;  // this battle only
  bool canShowPopupEnableSkill = false;  // this battle only
};

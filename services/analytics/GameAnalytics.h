#pragma once
// The game's analytics facade: events and user properties with the game's own names, sent to the
// analytics service while event logging is allowed. A few operations also send an attribution event,
// whatever logging allows. The service is set once by the app (tests set a fake); without one, the local
// backend is created on first use.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/Singleton.h"
#include "platform/analytics/IAnalytics.h"
#include "platform/store/StoreProductMetadata.h"

class GameAnalytics : public Singleton<GameAnalytics> {
 public:
  GameAnalytics() = default;

  void SetService(std::shared_ptr<platform::IAnalytics> service);
  platform::IAnalytics& Service();

  // Allows or forbids sending events and user properties (allowed at creation).
  void Init(bool canLog) { canLogEvent = canLog; }
  void SetCanLogEvent(bool canLog) { canLogEvent = canLog; }
  bool CanLogEvent() const { return canLogEvent; }

  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, const nlohmann::ordered_json& params);

  // Sets the property to the value's text.
  void LogUserProperty(std::string_view name, int64_t value);
  void LogUserProperty(std::string_view name, int value) { LogUserProperty(name, static_cast<int64_t>(value)); }
  void LogUserProperty(std::string_view name, float value);
  void LogUserProperty(std::string_view name, std::string_view value);
  // Nothing for no value.
  void LogUserProperty(std::string_view name, const std::string* value) {
    if (value) LogUserProperty(name, std::string_view(*value));
  }
  void SetUserId(std::string_view id);
  // To the attribution service; not gated by event logging.
  void AttributionSendEvent(std::string_view eventName, const std::map<std::string, std::string>& values);

  // "earn_currency" for a rise, "spend_currency" for a fall, nothing when unchanged; the value is the
  // size of the change rounded half to even. An empty source is sent without a source.
  void LogCurrencyChange(std::string_view name, std::string_view source, float old, float current);
  // "artifact_unclocked": the unit class, the costume set and how it was obtained.
  void ArtifactUnlocked(int unitType, int troopClothSets, std::string_view unlockType);
  // "ads_impression" / "ads_complete": the ad's content type ("reward_video") and where it was offered.
  void AdsImpression(std::string_view content, std::string_view location);
  void AdsComplete(std::string_view contentType, std::string_view location);
  // "magic_book_ads_showed": the stage and the book offered; "magic_book_ads_use": mode, stage and book.
  void MagicBookAdsShowed(std::string_view locationMap, std::string_view magicBookType);
  void MagicBookAdsUse(int mode, int stage, int magicBookType);
  // Battle levels: "level_start" and "level_end" (success "victory" or "lose"), each followed by an event
  // named after the level (and the outcome); "level_unlocked" with the plays so far.
  void LevelStart(std::string_view levelName);
  void LevelEnd(std::string_view levelName, bool success);
  void LevelUnlock(std::string_view levelName, int numberPlay);
  // "olympus_start"/"endless_start" with the level name; "olympus_end"/"endless_end" add the battle time
  // and the score (coins picked up, nights survived).
  void OlympusStart(std::string_view levelName);
  void OlympusEnd(std::string_view levelName, float time, int score);
  void EndlessStart(std::string_view levelName);
  void EndlessEnd(std::string_view levelName, float time, int score);
  // The tournament's battle events and content selection send nothing.
  void TournamentStart(int /*rank*/) {}
  void TournamentStartWithAI(int /*rank*/) {}
  void TournamentEnd(int /*type*/, float /*time*/) {}
  void SelectContent(std::string_view /*content*/) {}
  void TournamentClickStart();
  void MagicBookUse(int mode, int stage, int magicBookType);
  void UnlockAchievement(std::string_view achievementId);
  // "iap_purchased"; with the store's metadata also the attribution "af_purchase".
  void IAPPurchased(std::string_view name, std::string_view id, const platform::StoreProductMetadata* metadata);
  void IAPClick(std::string_view name, std::string_view id);
  // "skill_upgraded"/"talent_upgraded": item id "<unit>_<skill>", level.
  void SkillUpgraded(int unitType, int skillIndex, int level);
  void TalentUpgraded(int unitType, int skillIndex, int level);
  void TutorialBegin();
  void TutorialComplete();
  void EventLogin();
  void EventPurchaseFail(std::string_view message);
  // "ads_button_show": where a rewarded-ad button was shown.
  void AdsButtonShow(std::string_view location);

 private:
  bool canLogEvent = true;
  std::shared_ptr<platform::IAnalytics> service_;
};

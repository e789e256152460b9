/*
 * Gathers compile-time limits, thresholds and time scales, with small helpers that classify quest
 * targets and pick the opposing team. The helpers compare against literal numbers, so they have to
 * be kept in step by hand with the enum and the team constants.
 */
#pragma once
// Fixed game rules every subsystem reads: unlock thresholds, daily limits, time scales, battle limits.
#include <cstdint>

// Everything here is static, so no instance is needed and the values can be used in constant
// expressions.
struct ConfigConstants {
  static constexpr int TeamIndexAlly = 1;
  static constexpr int TeamIndexEnemy = 2;
  static constexpr int SevenDayRewardLimitDay = 7;
  static constexpr int RequireMapIndexShowFirstPurchase = 1;
  static constexpr int RequireMapIndexShowSevenDayReward = 2;
  static constexpr int RequireMapIndexShowRating = 3;
  static constexpr int RequireMapShowPopup = 1;
  // The three checkpoints are not declared in numeric order: they run 13, 15, 18.
  static constexpr int FirstTutorialCheckPoint = 15;
  static constexpr int TutorialMap0CheckPoint = 13;
  static constexpr int SelectMap1CheckPoint = 18;
  static constexpr float DamageKill = 1000000.0f;
  static constexpr int LimitSoundPlayingNumber = 30;
  static constexpr int ValueTrue = 1;
  static constexpr int ValueFalse = 0;
  // Differs from both ValueTrue and ValueFalse, so it can't be mistaken for either flag.
  static constexpr int ValueCacheDefault = -1;
  static constexpr int64_t OlympusResetDuration = 14400;  // seconds (4 h)
  // Equal to DamageKill but not derived from it; raising this one alone would put it above that
  // damage.
  static constexpr float HitPointDeadDeerDefault = 1000000.0f;
  static constexpr float RatioGroundPoint = 0.8f;
  static constexpr int64_t TimeDaySeconds = 86400;
  static constexpr int NumberDefensePerUnitDefault = 3;
  static constexpr int LimitNumberTroopBattle = 50;
  // Counted in days, unlike the durations in seconds above: 7 * 86400 is 604800 seconds, so
  // convert before comparing the two.
  static constexpr float TimeDoubleFirstPurchaseDay = 7.0f;  // days
  static constexpr float DemeterReduceTimeSpawnPercent = 0.9f;
  static constexpr int StageUnlockSpeedUp = 20;
  static constexpr int StageUnlockAutoSkill = 3;
  static constexpr float DefaultTimeScale = 1.0f;
  static constexpr float SpeedUpTimeScale = 1.75f;
  // Matches DefaultTimeScale by value only; changing one leaves the other as it is.
  static constexpr float TournamentTimeScale = 1.0f;
  static constexpr int NumberRandomRewardPlayAds = 5;
  static constexpr int LimitNumberWatchAdDailyReward = 3;
  static constexpr int LimitNumberWatchAdPlay = 5;
  static constexpr int LimitLevelSkill = 60;
  static constexpr int NumberUpgradeSkillPerLevel = 10;
  static constexpr int LimitNumberTroopUsage = 6;
  static constexpr float DefaultDistanceBattle = 60.0f;
  static constexpr float DefaultDistanceCastle = 30.0f;
  static constexpr float ClampReduceSpawnPercent = 0.8f;
  static constexpr int LimitNumberShowPopupPromoPerPlay = 5;
  static constexpr int FirstPurchaseMultiplier = 2;
  static constexpr int EventQuestLimitPurchasePerDay = 3;
  // Negative, so it can't coincide with a zero-based index.
  static constexpr int EventQuestDefaultIndexReward = -1;
  static constexpr int LimitLengthGiftCode = 30;
  static constexpr int NumberOpenChestReceivePandora = 10;
  static constexpr int NumberPandoraReceiveFromChest = 1;
  static constexpr int NumberLimitBuyPandoraBoxInday = 3;
  static constexpr int ChrismasNumberRewardCampaignInDay = 5;
  static constexpr int NumberRemainHellMode = 5;
  static constexpr int NumberPlayer = 2;
  // The two starting ids leave room between them: counting up from MasterStartNetworkId, 999 ids
  // (1 to 999) fit before this one is reached.
  static constexpr int OtherStartNetworkId = 1000;
  static constexpr int MasterStartNetworkId = 1;
  static constexpr int StageMapUnlockTournament = 9;
  static constexpr int TournamentNumberSession = 4;
  static constexpr int TournamentScoreDefault = 1000;
  static constexpr int DefaultHunterStage = 3;
  static constexpr int DefaultFoodStage = 500;
  static constexpr float TimeReconnectDuration = 5.0f;
  static constexpr int NumberTournamentEnergyAds = 1;
  static constexpr int NumberTournamentEnergyIAP = 5;
  static constexpr int LimitNumberTournamentEnergyAds = 5;

  // The quest-target helpers take the QuestTargetType value.
  // Story books from DeerhornsArtemis (34) to AchillesSummon (40); 41 and 42 are not counted.
  static constexpr bool IsMagicBookType(int questTargetType) { return questTargetType >= 34 && questTargetType <= 40; }
  // Artifact-set targets; ChrismasArtifact (51) is not one of them.
  static constexpr bool IsArtifact(int questTargetType) {
    // Both ranges include their ends, and the gap between them is left out: 22 and 29 match, 25
    // does not. The argument is a plain int, so the compiler won't notice if the enum is
    // renumbered.
    return (questTargetType >= 18 && questTargetType <= 22) || (questTargetType >= 29 && questTargetType <= 33) ||
           questTargetType == 50;
  }
  // The six troop classes and the horse.
  static constexpr bool IsTroop(int questTargetType) { return questTargetType >= 2 && questTargetType <= 8; }
  // Any value other than 1 yields 1, so 2 gives 1 and so does 0. The literals mirror TeamIndexAlly
  // and TeamIndexEnemy and must change with them.
  static constexpr int OpponentTeam(int team) { return team == 1 ? 2 : 1; }
};

#pragma once
// Which menu badge (red dot) an UpdateBadge event is for.
enum class BadgeType {
  None = 0,
  SevenDayReward = 1,
  Achievement = 2,
  EventQuest = 3,
  BattleEvent = 4,
  PiggyAds = 5,
  TournamentReward = 6,
};

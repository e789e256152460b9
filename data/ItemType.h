#pragma once
// The kind of a reward or cost; a BaseItem's id means something different for each kind.
#include <string>

enum class ItemType {
  Coin = 0,
  Exp = 1,
  MagicBook = 2,
  TreaSureChest = 3,
  Artifact = 4,
  RemoveAds = 5,
  SpeedUpBattle = 6,
  CampaignStar = 7,
  UnlockTest = 8,
  UnlockLog = 9,
  GiftCode = 10,
  MagicBookPack1 = 11,
  MagicBookPack2 = 12,
  MagicBookPack3 = 13,
  ArtifactPack1 = 14,
  ArtifactPack2 = 15,
  ArtifactPack3 = 16,
  ActivePremium = 17,
  LoginFacebook = 18,
  EventBattlePassPoint = 19,
  PandoraChest = 20,
  PopupPromoSelect = 21,
  ChrismasSock = 22,
  ChrismasCandy = 23,
  ChrismasBell = 24,
  TournamentChest = 25,
  Crystal = 26,
};

// The value's name, or its number when it has none (values read from saves may be anything).
std::string ItemTypeName(ItemType type);

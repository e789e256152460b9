#pragma once
// What happened, as carried by the EventDispatcher. The comment gives the parameter each event carries.
#include <string>

enum class EventID {
  UpdateBadge = 0,                   // BadgeData
  TreasureChestChange = 1,           // int: treasure chests now held
  UpdateMoney = 2,                   // int: the money value assigned
  UpdateExp = 3,                     // int: the experience value assigned
  UpdatePlayerName = 4,              // string or none
  TimeScaleChange = 5,               // float: the new time scale
  InApppPurchased = 6,               // store product
  InAppPurchaseFail = 7,             // store product
  InputKeyCodeEscape = 8,            // none; sender is the root object
  PanelOpen = 9,                     // none; sender is the panel
  PanelClose = 10,                   // none; sender is the panel
  BuildTroop = 11,                   // none; sender is the troop
  UpgradeTroopTalent = 12,           // unit record
  TroopSelectedKill = 13,            // the selected troop (the victim)
  StarGame = 14,                     // none; sender is the battlefield controller
  CompleteGame = 15,                 // bool win, int nights survived, or a tournament result
  UseMagicBook = 16,                 // MagicBookType
  TroopKill = 17,                    // none; sender is the dead unit
  RestartGame = 18,                  // none
  QuitGame = 19,                     // none
  PopulationChange = 20,             // int: population now
  AdsShowComplete = 21,              // ad result
  OnApplicationPause = 22,           // bool: going to the background
  UpgradeTroopSkill = 23,            // unit record
  OpenTreasureChest = 24,            // int: treasure chests left
  UnlockArtifact = 25,               // ArtifactType
  EventQuestClaim = 26,              // none
  EventQuestComplete = 27,           // never posted
  UseSpecialArtifact = 28,           // MagicBookType
  Login = 29,                        // none
  AutoSkillEnable = 30,              // bool
  PandoraChestChange = 31,           // int: Pandora boxes held
  OpenPandoraChest = 32,             // int: Pandora boxes left
  ChrismasCurrencyChange = 33,       // none
  ClosePopupIntro = 34,              // none
  OrderSpawn = 35,                   // OrderSpawnData
  CancelOrderSpawn = 36,             // AllTroopName
  TroopSelectedMove = 37,            // never posted
  TroopSelectedSkill = 38,           // never posted
  AddFoodCost = 39,                  // int: food added
  FoodChange = 40,                   // never posted
  BehaviorChange = 41,               // ArmyState
  TournamentMatchStart = 42,         // TournamentMatchStartData
  UpdateCrystal = 43,                // int: crystals now held
  TournamentChestChange = 44,        // int: tournament chests held
  SyncHealth = 45,                   // none
  UpdatePlayerNameTournament = 46,   // never posted
  Emoji = 47,                        // int: emoji id
  OtherPlayerEmoji = 48,             // EmojiType
  UpdateActiveButtonMagicBook = 49,  // bool
  ReloadTournamentEnergy = 50,       // none
};

// The event's name ("UpdateMoney"), or its number for a value outside the list.
std::string EventIDName(EventID id);

#pragma once
// Magic-book definitions. Resource "MagicBookData". A book's price and duration follow the remote
// configuration once it is ready.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/assets/AssetEnums.h"
#include "data/assets/ConfigAsset.h"
#include "data/assets/StatValue.h"

class MagicBookItem {
 public:
  float GetStat(std::string_view key, bool logWarning = true, bool calculatePercent = true) const;

  const std::vector<StatValue>& Stats() const { return stats; }
  float Cooldown() const { return cooldown; }
  float FirstCooldown() const { return firstCooldown; }

  std::string name;         // localisation term
  std::string description;  // localisation term
  int price = 0;
  std::string icon;  // sprite path
  ::MagicBookType MagicBookType{};
  float firstCooldown = 0.0f;  // seconds of cooldown shown when a battle starts
  float cooldown = 0.0f;       // seconds between uses
  float duration = 0.0f;       // seconds the effect lasts
  std::vector<StatValue> stats;
};

// A book's battle values without an asset behind them.
class GamePlayMagicBookItem {
 public:
  // The raw value; logs when it is 0 or missing.
  float GetStat(std::string_view key) const;

  float firstCooldown = 0.0f;
  float cooldown = 0.0f;
  ::MagicBookType magicBookType{};
  std::vector<StatValue> stats;
};

// The books each kind of player may carry into battle.
struct MagicBookHelper {
  static const std::array<MagicBookType, 9>& StoryCarriable();       // the nine story books, 0..8
  static const std::array<MagicBookType, 5>& TournamentCarriable();  // 0..4
};

class MagicBookAsset : public ConfigAsset<MagicBookAsset> {
 public:
  // A copy of the book (an empty one when missing) with the remote price and duration applied when
  // there are some; the cooldowns stay as authored.
  MagicBookItem GetItem(MagicBookType type) const;
  MagicBookItem GetItem(int type) const { return GetItem(static_cast<MagicBookType>(type)); }
  // Developer export: every book's type and price as the remote list's JSON, logged and returned.
  std::string LogMagicBookDataRemote() const;

  std::vector<MagicBookItem> bookItems;

 private:
  friend class ConfigAsset<MagicBookAsset>;
  void ReadFields(AssetReader& reader);
};

#pragma once
// Health bars over units and floating texts over the battlefield, from the two pools on its own object.
#include <array>
#include <string>
#include <string_view>

#include "core/UnloadableSingleton.h"
#include "engine/core/Math.h"

class Unit;
class HUDHealthBarPool;
class HUDTextPool;

class BattleHUDManager : public UnloadableSingleton<BattleHUDManager> {
 public:
  static constexpr const char* kHealthBarTemplate = "CommonHealthBar";

  void Fields(engine::FieldVisitor& v) override;

  HUDHealthBarPool* HealthBarPool();
  HUDTextPool* TextPool();
  bool Pause();
  void SetPause(bool value);

  // Shows the host's bar for a second: its own bar again when it has one, else a new one coloured by
  // its team. False when muted, without a host, or when no bar could be had.
  bool PoolHealthBar(Unit* host);
  bool SpawnTextNumber(std::string_view name, engine::Vector3 position, int number);
  // An empty content keeps the template's own text.
  bool SpawnTextLabel(std::string_view name, engine::Vector3 position, std::string_view content);

  bool MuteHealthBar = false;
  bool MuteMiscText = false;
  // By team index: none, the player, the opponent, a fourth side.
  std::array<engine::Color, 4> defaultHealthBarColors = {engine::Color::white(), engine::Color::green(),
                                                         engine::Color::red(), engine::Color::yellow()};

 private:
  bool SpawnText(std::string_view name, engine::Vector3 position, const std::string& text);

  engine::Handle<HUDHealthBarPool> healthBarPool_;
  engine::Handle<HUDTextPool> textPool_;
};

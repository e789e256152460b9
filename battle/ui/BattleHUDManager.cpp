/*
 * Puts health bars and floating texts on the battlefield, taking them from two pools on the same
 * object. A request first passes its mute flag, then asks its pool for an item and fills it in
 * through a callback. The pools are looked up on first need, so no set-up call has to come before
 * a request, and a missing pool makes the request return false.
 */
#include "battle/ui/BattleHUDManager.h"

#include "battle/ui/HUDHealthBarPool.h"
#include "battle/ui/HUDTextPool.h"
#include "battle/units/Unit.h"
#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(BattleHUDManager, "BattleHUDManager");
ENGINE_REGISTER_COMPONENT(HUDHealthBarPool, "HUDHealthBarPool");
ENGINE_REGISTER_COMPONENT(HUDTextPool, "HUDTextPool");

void BattleHUDManager::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("MuteHealthBar", MuteHealthBar);
  v("MuteMiscText", MuteMiscText);
}

HUDHealthBarPool* BattleHUDManager::HealthBarPool() {
  if (!healthBarPool_) healthBarPool_ = GetComponent<HUDHealthBarPool>();
  return healthBarPool_.Get();
}

HUDTextPool* BattleHUDManager::TextPool() {
  if (!textPool_) textPool_ = GetComponent<HUDTextPool>();
  return textPool_.Get();
}

// One paused pool is enough for true, while SetPause drives both.
bool BattleHUDManager::Pause() {
  HUDHealthBarPool* bars = HealthBarPool();
  HUDTextPool* texts = TextPool();
  return (bars && bars->IsPause()) || (texts && texts->IsPause());
}

void BattleHUDManager::SetPause(bool value) {
  if (HUDHealthBarPool* bars = HealthBarPool()) bars->SetIsPause(value);
  if (HUDTextPool* texts = TextPool()) texts->SetIsPause(value);
}

bool BattleHUDManager::PoolHealthBar(Unit* host) {
  if (MuteHealthBar || !host) return false;
  // Only SetHost runs on this path: the timer restarts and the bar keeps the colour it already
  // has.
  if (HUDHealthBarBehaviour* bar = host->StickedHealthBar()) {
    bar->SetHost(host);
    return true;
  }
  HUDHealthBarPool* pool = HealthBarPool();
  if (!pool) return false;
  int team = host->TeamIndex();
  // Team 2 takes the third entry, red; a negative index, or one of 4 and above, gives white
  // instead of reading outside the array.
  engine::Color color = team >= 0 && team < static_cast<int>(defaultHealthBarColors.size())
                            ? defaultHealthBarColors[static_cast<size_t>(team)]
                            : engine::Color::white();
  HUDHealthBarBehaviour* bar =
      pool->Pool(kHealthBarTemplate, host->HeadHUDPosition(), engine::Quaternion(), {}, [&](HUDHealthBarBehaviour* b) {
        // Sizes the sprites now in case Awake has not run yet; whichever of the two comes second
        // finds the work done.
        b->EnsureCreated();
        b->SetHost(host);
        // The factor dims the team colour; the sprite's opacity is not affected, because SetColor
        // puts fgOriginA there.
        b->SetColor(color * 0.8f);
      });
  return bar != nullptr;
}

bool BattleHUDManager::SpawnText(std::string_view name, engine::Vector3 position, const std::string& text) {
  if (MuteMiscText) return false;
  HUDTextPool* pool = TextPool();
  if (!pool) return false;
  HUDTextBehaviour* item = pool->Pool(name, position, engine::Quaternion::Euler(30, 0, 0), {}, [&](HUDTextBehaviour* t) {
    t->EnsureCreated();
    t->SetText(text);
  });
  return item != nullptr;
}

bool BattleHUDManager::SpawnTextNumber(std::string_view name, engine::Vector3 position, int number) {
  return SpawnText(name, position, std::to_string(number));
}

bool BattleHUDManager::SpawnTextLabel(std::string_view name, engine::Vector3 position, std::string_view content) {
  return SpawnText(name, position, std::string(content));
}

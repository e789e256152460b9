/*
 * Builds a two-sided battlefield before each test and takes it down afterwards. SetUp points the
 * data directory at a temporary folder, has the base fixture build the battle from Troops(), then
 * creates one team object per side and hands both to BattlefieldController, whose static state
 * TearDown resets. Castles are left to the test, which calls MakeCastles when it needs them.
 * EventCounter works apart from the fixture and counts postings over the scope it lives in.
 */
#pragma once
// Battle tests with both sides: the battle fixture's managers, warrior and hunter templates (the hunter
// with its hunting ability), the two team objects at the home points, and a temp data folder for the
// player record that the ally spell chance reads.
#include <any>
#include <filesystem>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "abilities/kinds/Hunting.h"
#include "battle/managers/IFormationGrid.h"
#include "battle/managers/TeamManager.h"
#include "battle/units/TroopGod.h"
#include "battle/units/TroopHunter.h"
#include "battle/units/TroopWarrior.h"
#include "core/EventDispatcher.h"
#include "data/DataUtility.h"
#include "data/GameDataUtility.h"
#include "engine/core/Transform.h"

namespace battletest {

// Counts the postings of one event while alive.
class EventCounter {
 public:
  // The callback captures this, so the counter must stay at its address while registered; that is
  // why copying is deleted and the destructor removes the listener with the same id, owner and
  // key.
  explicit EventCounter(EventID id) : id_(id) {
    EventDispatcher::Instance().RegisterListener(id_, this, "count", [this](engine::Component*, const std::any& p) {
      ++count;
      last = p;
    });
  }
  ~EventCounter() { EventDispatcher::Instance().RemoveListener(id_, this, "count"); }
  EventCounter(const EventCounter&) = delete;
  EventCounter& operator=(const EventCounter&) = delete;
  int count = 0;
  // Payload of the latest posting, empty until the first one; std::any_cast to another type
  // throws.
  std::any last;

 private:
  EventID id_;
};

class TeamFixture : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    dataDir_ = std::filesystem::temp_directory_path() / ("team-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir_);
    engine::Paths::SetDataDir(dataDir_);
    GameDataUtility::ClearCache();
    BattlefieldController::isEndGame = false;
    BattlefieldController::SetStageData(nullptr);
    BuildBattle(Troops());
    player = MakeTeam("PlayerTeam", 1, {-30, 0, 0}, engine::Vector3::right());
    bot = MakeTeam("BotTeam", 2, {30, 0, 0}, engine::Vector3::left());
    BattlefieldController::SetTeamManagers(player, bot);
  }

  void TearDown() override {
    // The controller's pointers are static and would outlive this test's teams, so they are
    // dropped before the base teardown.
    BattlefieldController::SetTeamManagers(nullptr, nullptr);
    BattlefieldController::SetStageData(nullptr);
    BattlefieldController::isEndGame = true;
    BattleFixture::TearDown();
    DataUtility::Unload();
    GameDataUtility::ClearCache();
    engine::Paths::SetDataDir({});
    // With an error code remove_all reports a failure instead of throwing, so a leftover folder
    // cannot fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  static std::vector<TroopTemplate> Troops() {
    TroopTemplate sword = Template("SwordMan", UnitType::SwordMan, AllTroopName::SwordMan);
    sword.addTroop = [](engine::GameObject* go) { return go->AddComponent<TroopWarrior>(); };
    TroopTemplate bow = Template("Bowman", UnitType::Bowman, AllTroopName::Bowman, true);
    bow.addTroop = [](engine::GameObject* go) { return go->AddComponent<TroopWarrior>(); };
    TroopTemplate hunter = Template("Hunter", UnitType::Hunter, AllTroopName::Hunter);
    hunter.addTroop = [](engine::GameObject* go) {
      Troop* t = go->AddComponent<TroopHunter>();
      auto* hunting = go->AddComponent<Hunting>();
      hunting->performClip = "Clips/Cast";
      hunting->cooldown = 0.0f;
      return t;
    };
    TroopTemplate god = Template("Zeus", UnitType::Zeus, AllTroopName::Helios);
    god.addTroop = [](engine::GameObject* go) { return go->AddComponent<TroopGod>(); };
    return {sword, bow, hunter, god};
  }

  static TeamManager* MakeTeam(const char* name, int team, engine::Vector3 position, engine::Vector3 forward) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    // The player at x = -30 faces +x and the bot at x = 30 faces -x, so the sides look at each
    // other across the origin.
    go->transform()->SetRotation(engine::Quaternion::LookRotation(forward));
    auto* manager = go->AddComponent<TeamManager>();
    // Set only after AddComponent has returned, so the index is not yet there while the component
    // is being added.
    manager->teamIndex = team;
    return manager;
  }

  // Both castles ("Castle" template) with the given food.
  void MakeCastles(int playerFood, int botFood, float hp = 1000.0f) {
    player->InitializeCastle("Castle", hp, playerFood, {}, 0, false);
    bot->InitializeCastle("Castle", hp, botFood, {}, 0, false);
  }

  std::filesystem::path dataDir_;
  TeamManager* player = nullptr;
  TeamManager* bot = nullptr;
};

}  // namespace battletest

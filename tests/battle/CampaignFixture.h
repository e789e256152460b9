#pragma once
// Campaign battles from the static selection to the result: the team fixture's sides and managers, a
// battlefield controller wired to them, the small stages of fixtures/StageScenarios, an empty "Level_00"
// and "Menu", and a fake analytics service.
#include <memory>
#include <string>

#include "TeamFixture.h"
#include "battle/BattlefieldController.h"
#include "battle/GameModeType.h"
#include "battle/managers/Castle.h"
#include "core/Log.h"
#include "data/assets/StageScenarioAsset.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "liveops/BattleEventManager.h"
#include "platform/analytics/FakeAnalytics.h"
#include "screens/TryFullArtifactService.h"
#include "services/GameAnalytics.h"

namespace battletest {

class CampaignFixture : public TeamFixture {
 protected:
  void SetUp() override {
    TeamFixture::SetUp();
    // The tests read the battle's log lines; another suite may have switched the log off.
    logWasOn_ = Log::IsShowLog();
    Log::SetMode(true);
    engine::SceneManager::RegisterScene("Level_00", [](engine::Scene&) {});
    engine::SceneManager::RegisterScene("Menu", [](engine::Scene&) {});
    analytics = std::make_shared<platform::FakeAnalytics>();
    GameAnalytics::Instance().SetService(analytics);
    TryFullArtifactService::Instance().Clear();
    pass = std::make_shared<BattleEventManager>();
    pass->WinStage = [this](int points) { passPoints.push_back(points); };
    BattleEventManager::Install(pass);
  }

  void TearDown() override {
    engine::Time::SetTimeScale(1.0);
    BattleEventManager::Uninstall();
    GameAnalytics::Instance().SetService(nullptr);
    TryFullArtifactService::Instance().Clear();
    BattlefieldController::ModeIndex = -1;
    BattlefieldController::StageIndex = -1;
    BattlefieldController::DifficultyIndex = -1;
    TeamFixture::TearDown();
    Log::SetMode(logWasOn_);
  }

  // The controller of a campaign battle of `stage` at Easy, woken as the scene would; steps until the
  // start routine has set the stage up. None once the controller is gone (the scene was left).
  BattlefieldController* StartCampaign(int stage, int difficulty = 0) {
    BattlefieldController::ModeIndex = static_cast<int>(GameModeType::Campaign);
    BattlefieldController::StageIndex = stage;
    BattlefieldController::DifficultyIndex = difficulty;
    engine::GameObject* go = engine::GameObject::Create("BattlefieldController");
    go->SetActive(false);
    auto* c = go->AddComponent<BattlefieldController>();
    c->playerTeamManager = player;
    c->botTeamManager = bot;
    for (float x : {-20.0f, 0.0f, 20.0f}) {
      engine::GameObject* p = Child(go, "Deer", {x, 0, 3});
      c->deadDeerSpawnPos.emplace_back(p->transform());
    }
    go->SetActive(true);
    controller = c;
    // A selection without a stage leaves the scene, and the controller with it.
    engine::Handle<BattlefieldController> alive(c);
    StepUntil([&] { return !alive || alive->IsStarted(); }, 10);
    return alive.Get();
  }

  // One hit that leaves the castle at 0; its fall is seen at the next pool step.
  static void Hit(Castle* castle) {
    ASSERT_NE(castle, nullptr);
    castle->TakeDamage(nullptr, castle->RuntimeBattleStats().hitPoint * 10.0f + 1.0f, 0.0f, false);
  }
  // The castle falls (hit, then one frame).
  void Fell(Castle* castle) {
    Hit(castle);
    Step(1);
  }

  int Results() const { return completes ? completes->count : 0; }
  bool LastWin() const { return completes && std::any_cast<bool>(completes->last); }

  std::shared_ptr<platform::FakeAnalytics> analytics;
  std::shared_ptr<BattleEventManager> pass;
  std::vector<int> passPoints;
  std::unique_ptr<EventCounter> completes = std::make_unique<EventCounter>(EventID::CompleteGame);
  BattlefieldController* controller = nullptr;

 private:
  bool logWasOn_ = true;
};

}  // namespace battletest

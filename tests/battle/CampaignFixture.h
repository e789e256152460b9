#pragma once
// Campaign battles from the static selection to the result: the team fixture's sides and managers, a
// battlefield controller wired to them, the small stages of fixtures/StageScenarios, an empty "Level_00"
// and "Menu", and a fake analytics service.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TeamFixture.h"
#include "battle/BattlefieldController.h"
#include "battle/GameModeType.h"
#include "battle/managers/Castle.h"
#include "core/BaseData.h"
#include "core/Log.h"
#include "core/screens/BattleSceneManager.h"
#include "core/screens/MenuManagerFactory.h"
#include "core/screens/PanelBaseData.h"
#include "data/assets/StageScenarioAsset.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "liveops/BattleEventManager.h"
#include "platform/analytics/FakeAnalytics.h"
#include "screens/TryFullArtifactService.h"
#include "services/analytics/GameAnalytics.h"
#include "tests/support/TempContent.h"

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

  // The battle fixtures plus these shipped dialog templates ("Battle/<name>") in a temp resources root.
  void UseFixturesWithDialogs(const std::string& tempName, std::initializer_list<const char*> dialogs) {
    content_.emplace(tempName);
    const std::filesystem::path root = content_->Resources();
    std::filesystem::copy(std::string(MB_SOURCE_DIR) + "/tests/battle/fixtures", root,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::filesystem::create_directories(root / "Battle");
    for (const char* name : dialogs) {
      const std::filesystem::path file = std::string("Battle/") + name + ".prefab.json";
      std::filesystem::copy_file(std::filesystem::path(MB_SOURCE_DIR) / "resources" / file, root / file,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    engine::Paths::SetResourcesRoot(root);
    engine::Resources::Reset();
    BaseData::Instance().ClearCache();
  }
  // A file in that temp root.
  void WriteContent(const std::string& relativePath, std::string_view text) { content_->Write(relativePath, text); }
  // Puts the fixtures root back (before the fixture restores the original one).
  void DropTempContent() { content_.reset(); }

  // A fresh battle scene (engine, managers, sides) with these scenes registered and a battle menu manager
  // listing these dialogs.
  BattleSceneManager* NewBattleScene(std::initializer_list<const char*> scenes,
                                     std::vector<PanelBaseItemData> dialogs) {
    BattlefieldController::SetTeamManagers(nullptr, nullptr);
    Restart(kSeed);
    for (const char* scene : scenes) engine::SceneManager::RegisterScene(scene, [](engine::Scene&) {});
    BuildBattle(Troops());
    player = MakeTeam("PlayerTeam", 1, {-30, 0, 0}, engine::Vector3::right());
    bot = MakeTeam("BotTeam", 2, {30, 0, 0}, engine::Vector3::left());
    BattlefieldController::SetTeamManagers(player, bot);
    completes = std::make_unique<EventCounter>(EventID::CompleteGame);
    engine::GameObject::Create("MenuManagerFactory")->AddComponent<MenuManagerFactory>();
    return NewMenuManager<BattleSceneManager>("BattleSceneManager", "Battle/", std::move(dialogs));
  }

  // A menu manager of this kind on a canvas of its own, listing these dialogs under `path`.
  template <class Manager>
  static Manager* NewMenuManager(const char* name, const char* path, std::vector<PanelBaseItemData> dialogs) {
    engine::GameObject* canvas = engine::GameObject::Create(name);
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* menus = canvas->AddComponent<Manager>();
    menus->canvas = canvas->transform();
    menus->panelBaseData.path = path;
    menus->panelBaseData.dialogTemplates = std::move(dialogs);
    return menus;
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
  std::optional<testsupport::TempContent> content_;
};

}  // namespace battletest

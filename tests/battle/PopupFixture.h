#pragma once
// Shared fixture for the battle dialogs: the core fixture's engine and temp resources holding the
// shipped dialog templates (and the assets they read), and a scene with what a battle scene has for
// its screens: a root object, a guide object, the manager factory, the Setup manager with the message
// popup, the Battle manager listing the result and pause dialogs, and a panel controller with its
// loading panel. Ads and analytics are scripted; "Battle" and "Menu" are marker scenes.
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/ui/PopupDefeat.h"
#include "battle/ui/PopupPause.h"
#include "battle/ui/PopupVictory.h"
#include "core/screens/BattleSceneManager.h"
#include "core/screens/MenuManagerFactory.h"
#include "core/screens/PanelController.h"
#include "core/screens/PanelLoading.h"
#include "core/screens/PopupMessage.h"
#include "core/screens/SetupSceneManager.h"
#include "data/AutoSaveData.h"
#include "data/DataUtility.h"
#include "engine/core/SceneManager.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "platform/ads/FakeAds.h"
#include "platform/analytics/FakeAnalytics.h"
#include "screens/PopupTryFullArtifact.h"
#include "screens/TryFullArtifactService.h"
#include "screens/common/UIEffectContextRenderer.h"
#include "services/AdsManager.h"
#include "services/analytics/GameAnalytics.h"
#include "services/remoteconfig/GameRemoteConfig.h"
#include "tests/core/CoreTestFixture.h"
#include "tutorial/Tutorial.h"

namespace popuptest {

// Records the interface effects asked for.
struct RecordingEffects : UIEffectContextRenderer {
  int fireworks = 0, embers = 0, adsEarn = 0;
  void ShowFirework() override { ++fireworks; }
  void ShowFireEmber() override { ++embers; }
  void EmitAdsEarn(int amount) override { adsEarn += amount; }
};

class PopupFixture : public coretest::CoreFixture {
 protected:
  static constexpr int kFramesPerSecond = 64;  // at the core fixture's dt

  void SetUp() override {
    CoreFixture::SetUp();
    ResetProcessState();
    engine::PlayerPrefs::Reset();
    ads = std::make_shared<platform::FakeAds>();
    AdsManager::Instance().SetSdk(ads);
    analytics = std::make_shared<platform::FakeAnalytics>();
    GameAnalytics::Instance().SetService(analytics);
    GameAnalytics::Instance().Init(true);
    effects = engine::GameObject::Create("UIEffectContextRenderer")->AddComponent<RecordingEffects>();

    for (const char* name : {"PopupPause", "PopupVictory", "PopupDefeat", "PopupTryFullArtifact"})
      CopyShipped(std::string("Battle/") + name + ".prefab.json");
    CopyShipped("Screens/PopupMessage.prefab.json");
    CopyShipped("PiggyAdsData.json");
    CopyShipped("GamePlayData.json");
    WriteResource("scenes/Battle.scene.json", R"([{"name": "BattleSceneMarker", "components": []}])");
    WriteResource("scenes/Menu.scene.json", R"([{"name": "MenuSceneMarker", "components": []}])");

    root = MakeSetup();
    engine::GameObject* guide = engine::GameObject::Create("Tutorial");
    tutorialOverlay = engine::GameObject::Create("Overlay");
    tutorialOverlay->transform()->SetParent(guide->transform(), false);
    tutorialOverlay->SetActive(false);
    guide->AddComponent<Tutorial>()->overlay = tutorialOverlay;
    engine::GameObject::Create("MenuManagerFactory")->AddComponent<MenuManagerFactory>();
    engine::GameObject::Create("AutoSaveData")->AddComponent<AutoSaveData>();

    engine::GameObject* setupCanvas = CanvasObject("SetupSceneManager");
    setup = setupCanvas->AddComponent<SetupSceneManager>();
    setup->canvas = setupCanvas->transform();
    setup->panelBaseData.path = "Screens/";
    setup->panelBaseData.dialogTemplates.push_back({PanelType::PopupMessage, "PopupMessage"});

    engine::GameObject* battleCanvas = CanvasObject("BattleSceneManager");
    battle = battleCanvas->AddComponent<BattleSceneManager>();
    battle->canvas = battleCanvas->transform();
    battle->panelBaseData.path = "Battle/";
    battle->panelBaseData.dialogTemplates = {{PanelType::PopupPause, "PopupPause"},
                                             {PanelType::PopupVictory, "PopupVictory"},
                                             {PanelType::PopupDefeat, "PopupDefeat"},
                                             {PanelType::PopupFullArtifact, "PopupTryFullArtifact"}};

    engine::GameObject* panels = CanvasObject("Panels");
    panelController = panels->AddComponent<PanelController>();
    engine::GameObject* loadingGo = engine::GameObject::Create("Loading");
    loadingGo->transform()->SetParent(panels->transform(), false);
    loadingGo->SetActive(false);
    loading = loadingGo->AddComponent<PanelLoading>();
    panelController->panelLoading = loading;

    // The root object's start-up runs one step per frame; analytics stays on for these tests.
    Step(8);
    GameAnalytics::Instance().Init(true);
    // The shipped settings switch logging off; these tests read the log.
    Log::SetMode(true);
    logs.Clear();
  }

  void TearDown() override {
    CoreFixture::TearDown();
    AdsManager::Instance().SetSdk(nullptr);
    GameAnalytics::Instance().SetService(nullptr);
    engine::PlayerPrefs::Reset();
    ResetProcessState();
  }

  // A fresh engine and scene, as at the start of the test (after a path left for another scene).
  void Rebuild() {
    PopupFixture::TearDown();
    std::error_code ec;
    std::filesystem::remove(DataUtility::RoammingDataPath(), ec);
    std::filesystem::remove(DataUtility::BackupPath(), ec);
    PopupFixture::SetUp();
  }

  static void ResetProcessState() {
    DataUtility::Unload();
    AutoSaveData::ClearStack();
    GameRemoteConfig::Instance().Reset();
    TryFullArtifactService::Instance().Clear();
    BattlefieldController::needSaveWhenPause = false;
    BattlefieldController::isEndGame = true;
  }

  void CopyShipped(const std::string& relativePath) {
    std::ifstream in(std::string(MB_SOURCE_DIR) + "/resources/" + relativePath);
    ASSERT_TRUE(in.good()) << relativePath;
    std::stringstream text;
    text << in.rdbuf();
    WriteResource(relativePath, text.str());
  }

  static engine::GameObject* CanvasObject(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>();
    return go;
  }

  void Seconds(double s) { Step(static_cast<int>(s * kFramesPerSecond + 0.5)); }
  static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static void Press(const engine::Handle<engine::Button>& b) {
    ASSERT_TRUE(b.Get());
    b->Press();
  }
  // The open message popup's yes button.
  void AnswerYes() {
    PopupMessage* m = PopupMessage::Instance();
    ASSERT_TRUE(m && Shown(m));
    m->multiButtons[0]->Press();
  }
  std::string ActiveSceneName() const {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s ? s->name() : std::string();
  }
  int Events(const std::string& name) const { return static_cast<int>(analytics->Of("event", name).size()); }
  PlayerRoammingData& Record() { return DataUtility::RoammingData(); }

  GameSetup* root = nullptr;
  engine::GameObject* tutorialOverlay = nullptr;
  SetupSceneManager* setup = nullptr;
  BattleSceneManager* battle = nullptr;
  PanelController* panelController = nullptr;
  PanelLoading* loading = nullptr;
  std::shared_ptr<platform::FakeAds> ads;
  std::shared_ptr<platform::FakeAnalytics> analytics;
  engine::Handle<RecordingEffects> effects;
};

}  // namespace popuptest

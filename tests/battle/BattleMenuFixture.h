/*
 * Builds a whole battle screen for one test out of a throwaway resource tree and process-wide
 * services switched to fakes. Work runs in stages: SetUp fills the tree, points the engine at it
 * and creates troop pools and teams; BuildScreens adds the menus and runs a frame; StartBattle
 * gives both teams a castle and binds the buttons to the player's team. A test changes stage data,
 * unit records or language before StartBattle. Much of the state lives in statics and singletons,
 * so whatever SetUp or a test changes there must be put back in TearDown, or the next test in the
 * process inherits it.
 */
#pragma once
// Battle-screen tests: the battle fixture's managers with warrior, hunter and god templates, both sides,
// and the battle scene's screens: the root object, the manager factory, the battle menu manager whose
// main menu is the shipped PanelBattleMainMenu (its dialogs: the shipped speed-up and magic-book
// dialogs, and a stand-in pause dialog), the setup manager with the message popup, and the panel
// controller. Resources come from a temp root holding the battle fixtures and the shipped screens;
// ads, store and analytics are fakes.
#include <unistd.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BattleFixture.h"
#include "abilities/kinds/Ability.h"
#include "battle/GameModeType.h"
#include "battle/managers/TeamManager.h"
#include "battle/ui/BattlefieldUIController.h"
#include "battle/ui/CommandButtonGroup.h"
#include "battle/ui/PanelBattleMainMenu.h"
#include "battle/ui/SpawnButton.h"
#include "abilities/SpecialArtifact.h"
#include "battle/ui/SpawnUIGroup.h"
#include "battle/units/TroopGod.h"
#include "battle/units/TroopHunter.h"
#include "battle/units/TroopWarrior.h"
#include "core/EventDispatcher.h"
#include "core/GameLocalize.h"
#include "core/GameSetup.h"
#include "core/screens/BattleSceneManager.h"
#include "core/screens/MenuManagerFactory.h"
#include "core/screens/PanelController.h"
#include "core/screens/PopupMessage.h"
#include "core/screens/SetupSceneManager.h"
#include "core/screens/SimplePopUpBase.h"
#include "data/DataUtility.h"
#include "data/GameDataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ads/FakeAds.h"
#include "platform/analytics/FakeAnalytics.h"
#include "platform/store/FakeStore.h"
#include "services/AdsManager.h"
#include "services/analytics/GameAnalytics.h"
#include "services/GameIAP.h"
#include "services/PurchaseFulfilment.h"
#include "services/remoteconfig/GameRemoteConfig.h"
#include "tutorial/Tutorial.h"

namespace battletest {

// Stands in for the pause dialog, so the menu's pause button has something to open.
class BattleMenuTestPause : public SimplePopUpBase<BattleMenuTestPause> {};

// Counts its casts; always castable.
class BattleMenuTestAbility : public Ability {
 public:
  void OnStart() override { ++starts; }
  // Kept per component, so tests can tell which swordsman actually cast.
  int starts = 0;
};

// Counts the postings of one event while alive.
class MenuEventCounter {
 public:
  // The id, this object's address and the tag "count" together form the registration key; the
  // destructor has to pass the same three to remove the listener.
  explicit MenuEventCounter(EventID id) : id_(id) {
    EventDispatcher::Instance().RegisterListener(id_, this, "count", [this](engine::Component*, const std::any& p) {
      ++count;
      last = p;
    });
  }
  ~MenuEventCounter() { EventDispatcher::Instance().RemoveListener(id_, this, "count"); }
  // The listener captures this, so a copy would never count, and its destructor would try to
  // remove a registration made under another address.
  MenuEventCounter(const MenuEventCounter&) = delete;
  MenuEventCounter& operator=(const MenuEventCounter&) = delete;
  int count = 0;
  // Payload of the latest posting; empty until the first one. Read it with any_cast to the exact
  // type posted, such as MagicBookType for UseMagicBook.
  std::any last;

 private:
  EventID id_;
};

class BattleMenuFixture : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    namespace fs = std::filesystem;
    static int counter = 0;
    // The process id separates test processes running in parallel, the counter separates tests
    // within one process: process 4242 uses battle-menu-test-4242-0, then battle-menu-test-4242-1.
    root_ = fs::temp_directory_path() / ("battle-menu-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids get reused, so a directory left by an earlier run may bear this name; its files
    // would make the plain copies below throw.
    fs::remove_all(root_);
    const fs::path resources = root_ / "resources";
    const fs::path source = fs::path(MB_SOURCE_DIR);
    fs::create_directories(resources);
    fs::copy(source / "tests/battle/fixtures", resources, fs::copy_options::recursive);
    fs::copy(source / "resources/Battle", resources / "Battle", fs::copy_options::recursive);
    fs::create_directories(resources / "Screens");
    fs::copy(source / "resources/Screens/PopupMessage.prefab.json", resources / "Screens/PopupMessage.prefab.json");
    fs::copy(source / "resources/settings", resources / "settings", fs::copy_options::recursive);
    fs::copy(source / "resources/Localization", resources / "Localization", fs::copy_options::recursive);
    // Edits the copy in the temp root, never the source tree, and has to come before ReloadTerms
    // reads the tables.
    AddTerms(resources / "Localization/English.json");
    // Overwriting is allowed here, so the shipped version wins over a fixture of the same name.
    // The copies above lack that option and throw if a target file already exists.
    for (const char* asset : {"MagicBookData.json", "GamePlayData.json"})
      fs::copy(source / "resources" / asset, resources / asset, fs::copy_options::overwrite_existing);
    // The component type must equal the name under which BattleMenuTestPause is registered, which
    // BattleMenuTest.cpp does. Written after the Battle folder is copied, so it replaces any pause
    // prefab that came with it.
    WriteFile(resources / "Battle/PopupPause.prefab.json",
              R"({"name":"PopupPause","components":[{"type":"RectTransform"},{"type":"Canvas"},
                 {"type":"BattleMenuTestPause","menuType":2,"panelType":24}]})");
    // The names must match the god templates in Troops(), including the spelling "Achiles". The
    // Units folder has to exist by now, because WriteFile creates no directories.
    for (const char* god : {"Hermes", "Achiles", "Zeus"})
      WriteFile(resources / "Units" / (std::string(god) + ".json"),
                R"({"battleStats": {"hitPoint": 500, "attackDamage": 20, "attackRange": 1.5, "sightRange": 10,
                    "baseAttackTime": 1, "movementSpeed": 3}, "hudStats": {"name": "God"}})");
    fs::create_directories(root_ / "data");
    engine::Paths::SetResourcesRoot(resources);
    engine::Paths::SetDataDir(root_ / "data");
    // Caches are dropped only after the paths have moved, so the next reads come from the temp
    // root and not from data loaded by an earlier test.
    engine::Resources::Reset();
    DataUtility::Unload();
    GameDataUtility::ClearCache();
    GameRemoteConfig::Instance().Reset();
    ReloadTerms();

    analytics = std::make_shared<platform::FakeAnalytics>();
    GameAnalytics::Instance().SetService(analytics);
    GameAnalytics::Instance().Init(true);
    ads = std::make_shared<platform::FakeAds>();
    AdsManager::Instance().SetSdk(ads);
    store = std::make_shared<platform::FakeStore>();
    GameIAP::Instance().SetBackend(store);
    GameIAP::Instance().SetNetworkCheck([] { return true; });
    PurchaseFulfilment::SetStoreKey(store->signingKey);

    BattlefieldController::ModeIndex = static_cast<int>(GameModeType::Campaign);
    BattlefieldController::StageIndex = 5;
    BattlefieldController::isEndGame = false;
    BattlefieldController::SetStageData(nullptr);
    // The pools must exist before the loop below, which adds the test ability to the swordsman
    // prefab itself, so that swordsmen spawned later carry it. The other troops get none.
    BuildBattle(Troops());
    for (auto& h : manager->GetTroopPool()->Prefabs()) {
      if (h->gameObject()->name != "SwordMan") continue;
      auto* a = h->gameObject()->AddComponent<BattleMenuTestAbility>();
      a->performClip = "Clips/Cast";
      // The cast-all test depends on this value: 128 steps are 2 s, half of the 4 s, so the
      // button's fill is then expected between 0.3 and 0.7.
      a->cooldown = 4.0f;
    }
    // The teams stand 60 units apart on the x axis and face each other. Index 1 is the player's
    // side and 2 the bot's, the same numbers tests pass when spawning troops or casting books.
    player = MakeTeam("PlayerTeam", 1, {-30, 0, 0}, engine::Vector3::right());
    bot = MakeTeam("BotTeam", 2, {30, 0, 0}, engine::Vector3::left());
    BattlefieldController::SetTeamManagers(player, bot);
  }

  // The battle scene's screens; the main menu opens in the first frame.
  void BuildScreens() {
    setupRoot = engine::GameObject::Create("GameSetup")->AddComponent<GameSetup>();
    engine::GameObject* guide = engine::GameObject::Create("Tutorial");
    engine::GameObject* overlay = engine::GameObject::Create("Overlay");
    overlay->transform()->SetParent(guide->transform(), false);
    overlay->SetActive(false);
    guide->AddComponent<Tutorial>()->overlay = overlay;
    engine::GameObject::Create("MenuManagerFactory")->AddComponent<MenuManagerFactory>();
    engine::GameObject* battleCanvas = CanvasObject("BattleSceneManager");
    battleMenus = battleCanvas->AddComponent<BattleSceneManager>();
    // Canvas, main menu and templates are all filled in before the Step below, since that first
    // frame opens the menu from them.
    battleMenus->canvas = battleCanvas->transform();
    battleMenus->mainMenu = static_cast<int>(PanelType::BattleMainMenu);
    battleMenus->panelBaseData.path = "Battle/";
    battleMenus->panelBaseData.menuTemplates.push_back({PanelType::BattleMainMenu, "PanelBattleMainMenu"});
    // Path and name combine to Battle/PopupPause, the prefab SetUp wrote.
    battleMenus->panelBaseData.dialogTemplates.push_back({PanelType::PopupPause, "PopupPause"});
    battleMenus->panelBaseData.dialogTemplates.push_back({PanelType::PopupSpeedUp, "PopupSpeedUp"});
    battleMenus->panelBaseData.dialogTemplates.push_back({PanelType::PopupMagicBook, "PopupMagicBook"});
    engine::GameObject* setupCanvas = CanvasObject("SetupSceneManager");
    setupMenus = setupCanvas->AddComponent<SetupSceneManager>();
    setupMenus->canvas = setupCanvas->transform();
    setupMenus->panelBaseData.path = "Screens/";
    setupMenus->panelBaseData.dialogTemplates.push_back({PanelType::PopupMessage, "PopupMessage"});
    engine::GameObject::Create("Panels")->AddComponent<PanelController>();
    artifact = engine::GameObject::Create("SpecialArtifact")->AddComponent<SpecialArtifact>();
    // The two Instance() lookups below are valid only after this frame has created the menu.
    Step();
    mainMenu = PanelBattleMainMenu::Instance();
    ui = BattlefieldUIController::Instance();
    // A failed ASSERT leaves only this function. Called from a derived SetUp, it still keeps the
    // test body from running; called from a test body, the test would go on with null pointers.
    ASSERT_NE(mainMenu, nullptr);
    ASSERT_NE(ui, nullptr);
  }

  void TearDown() override {
    // The team pointers in the controller are static and would otherwise outlast this test's
    // teams.
    BattlefieldController::SetTeamManagers(nullptr, nullptr);
    BattlefieldController::SetStageData(nullptr);
    BattlefieldController::isEndGame = true;
    BattlefieldController::ModeIndex = -1;
    BattlefieldController::StageIndex = -1;
    BattlefieldController::timeElapsed = 0.0f;
    PanelController::SetSumCompleteGameLose(0);
    BattleFixture::TearDown();
    Log::SetMode(true);  // the shipped settings the root object read switch the log off
    ReloadTerms();  // the tables of the restored root, as other tests found them
    GameAnalytics::Instance().SetService(nullptr);
    AdsManager::Instance().SetSdk(nullptr);
    GameIAP::Instance().SetBackend(nullptr);
    GameIAP::Instance().Reset();
    PurchaseFulfilment::SetStoreKey({});
    GameRemoteConfig::Instance().Reset();
    DataUtility::Unload();
    GameDataUtility::ClearCache();
    engine::Paths::SetDataDir({});
    // With an error code, a failed deletion does not throw out of the tear-down.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  static std::vector<TroopTemplate> Troops() {
    auto warrior = [](engine::GameObject* go) -> Troop* { return go->AddComponent<TroopWarrior>(); };
    auto god = [](engine::GameObject* go) -> Troop* { return go->AddComponent<TroopGod>(); };
    // Each template pairs a pool name with the concrete class its addTroop attaches. The three
    // gods share one lambda, so they differ only in name, type and sheet.
    TroopTemplate sword = Template("SwordMan", UnitType::SwordMan, AllTroopName::SwordMan);
    sword.addTroop = warrior;
    TroopTemplate hunter = Template("Hunter", UnitType::Hunter, AllTroopName::Hunter);
    hunter.addTroop = [](engine::GameObject* go) -> Troop* { return go->AddComponent<TroopHunter>(); };
    TroopTemplate hermes = Template("Hermes", UnitType::Hermes, AllTroopName::Hermes);
    hermes.addTroop = god;
    TroopTemplate achilles = Template("Achiles", UnitType::Achilles, AllTroopName::Helios);
    achilles.addTroop = god;
    TroopTemplate zeus = Template("Zeus", UnitType::Zeus, AllTroopName::Poseidon);
    zeus.addTroop = god;
    return {sword, hunter, hermes, achilles, zeus};
  }

  static TeamManager* MakeTeam(const char* name, int team, engine::Vector3 position, engine::Vector3 forward) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(engine::Quaternion::LookRotation(forward));
    auto* m = go->AddComponent<TeamManager>();
    m->teamIndex = team;
    return m;
  }

  // The player's castle with `food`, and the groups told their team.
  void StartBattle(int food) {
    // Castles come before SetTargetTeam: a team without a castle gets no spawn buttons and no food
    // or population counters. The two steps let the groups build and refresh before a test looks
    // at them.
    player->InitializeCastle("Castle", 1000.0f, food, {}, 0, false);
    bot->InitializeCastle("Castle", 1000.0f, 0, {}, 0, false);
    ui->SetTargetTeam(player);
    Step(2);
  }

  static engine::GameObject* CanvasObject(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>();
    return go;
  }

  static void ReloadTerms() {
    // Clearing first keeps terms from the previous resources root from surviving beside the new
    // ones.
    GameLocalize::Service().Clear();
    GameLocalize::Service().LoadFolder(GameLocalize::kTableFolder);
  }

  // The battle screen's own terms, as the shipped table is to hold them.
  static void AddTerms(const std::filesystem::path& file) {
    std::ifstream in(file);
    // With exceptions off, a missing or malformed table yields a discarded value, and the file is
    // left as it is.
    nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    in.close();
    if (table.is_discarded()) return;
    // {0} takes the stage number, so a notice for stage 3 reads "Auto skill unlocks at stage 3."
    table["terms"]["ui/unlock_auto_skill_description"] = "Auto skill unlocks at stage {0}.";
    table["terms"]["ui/unlock_speed_up_description"] = "Double speed unlocks at stage {0}.";
    table["terms"]["ui/no_load_ads"] = "No video is ready. Try again later.";
    WriteFile(file, table.dump());
  }

  static void WriteFile(const std::filesystem::path& file, const std::string& text) {
    // Replaces the whole file. A path that cannot be opened, for example in a folder that does not
    // exist, writes nothing and reports nothing.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
  }

  // A child of the main menu by path.
  template <class T>
  T* MenuPart(const std::string& path) const {
    // Null means either that the path is wrong or that the object lacks a T. Needs BuildScreens to
    // have run, since mainMenu is null before it.
    engine::Transform* t = mainMenu->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
  }
  // The message popup's text when it is open, else "".
  static std::string OpenMessage() {
    PopupMessage* popup = PopupMessage::Instance();
    // The popup instance can exist while hidden, so its existence alone does not prove that a
    // message is showing.
    if (!popup || !popup->gameObject()->activeInHierarchy() || !popup->Data()) return {};
    return popup->Data()->Message();
  }

  // The fakes are shared with the services, so a test can script them (rewardVideoReady, Answer)
  // and read what the game sent.
  std::shared_ptr<platform::FakeAnalytics> analytics;
  std::shared_ptr<platform::FakeAds> ads;
  std::shared_ptr<platform::FakeStore> store;
  TeamManager* player = nullptr;
  TeamManager* bot = nullptr;
  GameSetup* setupRoot = nullptr;
  BattleSceneManager* battleMenus = nullptr;
  SetupSceneManager* setupMenus = nullptr;
  PanelBattleMainMenu* mainMenu = nullptr;
  BattlefieldUIController* ui = nullptr;
  SpecialArtifact* artifact = nullptr;

  // Files rewritten here after SetUp may already be cached: unload the resource and clear the
  // GameDataUtility cache before StartBattle, as the spawn-button name test does.
  std::filesystem::path ResourcesDir() const { return root_ / "resources"; }

 private:
  std::filesystem::path root_;
};

}  // namespace battletest

/*
 * Starts a fresh engine for each test and offers builders for the scenes the menu tests need.
 * SetUp points the paths at the shipped resources and a temporary data folder, clears the shared
 * caches, and only then creates the engine and lets GameSetup load a new player's record. Tests
 * reach that record through Record and move time with Step. The builders only put objects together
 * and wire their fields; components start in the frames stepped afterwards. TearDown undoes the
 * global changes, because paths, caches and the record outlive a single test.
 */
#pragma once
// Shared fixture for the menu screens: a headless engine with an exactly representable dt over the
// shipped resources, a temporary data folder, a new player's save record, and builders for the effect
// renderer's small effect scene and for the menu's line-up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/managers/CastlePool.h"
#include "battle/managers/DeadDeerPool.h"
#include "battle/managers/TroopPool.h"
#include "battle/managers/UnitManager.h"
#include "battle/managers/UnitSheetLoader.h"
#include "battle/ui/VisualFXManager.h"
#include "battle/ui/VisualFXPool.h"
#include "core/BaseData.h"
#include "core/GameSetup.h"
#include "core/Log.h"
#include "core/screens/PanelController.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "screens/character/HighlightingCamera.h"
#include "screens/common/UIEffectContextRenderer.h"
#include "screens/common/UIEffectRawImage.h"

namespace screenstest {

namespace fs = std::filesystem;
// 1/64 has an exact binary form, so frame times add up without rounding: 128 frames are exactly 2
// s, and tests can check the frames just before and after a moment.
inline constexpr double kDt = 1.0 / 64.0;
inline constexpr int kFramesPerSecond = 64;

// Collects log lines while alive.
class LogCapture {
 public:
  LogCapture() {
    // The sink keeps a pointer to this object, so it must stay where it was made until it is
    // destroyed. While it is alive it takes the place of the previous sink and does not pass lines
    // on to it.
    previous_ = engine::Debug::SetSink([this](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
  }
  // Puts back the sink found at the start. Nested captures therefore have to end in reverse order,
  // as scoped objects do.
  ~LogCapture() { engine::Debug::SetSink(std::move(previous_)); }
  int Count(std::string_view part) const {
    int n = 0;
    // Counts lines, not occurrences: a line that holds the part twice still adds one.
    for (auto& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  std::vector<std::string> lines;

 private:
  engine::Debug::Sink previous_;
};

// The renderer and its systems, as the scenes hold them.
struct EffectRig {
  // Plain pointers that own nothing. The engine's scene holds the objects, so a rig is of no use
  // after TearDown.
  UIEffectContextRenderer* fx = nullptr;
  engine::ParticleSystem *earnMoney = nullptr, *spendMoney = nullptr, *earnExp = nullptr, *spendExp = nullptr,
                         *earnCrystal = nullptr, *spendCrystal = nullptr, *earnAds = nullptr, *firework = nullptr,
                         *fireEmber = nullptr, *glow = nullptr;
  engine::Transform* attractor = nullptr;
  engine::Camera* camera = nullptr;
};

class ScreensFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot_ = engine::Paths::ResourcesRoot();
    engine::Paths::SetResourcesRoot(fs::path(MB_SOURCE_DIR) / "resources");
    // The process id keeps test programs that run at the same time out of each other's folders.
    // Tests in one process share the name, so the folder is emptied first and removed again in
    // TearDown.
    dataDir_ = fs::temp_directory_path() / ("screens-test-" + std::to_string(::getpid()));
    fs::remove_all(dataDir_);
    fs::create_directories(dataDir_);
    engine::Paths::SetDataDir(dataDir_);
    // Resources, base data and unit sheets are cached for the whole process. Without this a test
    // could see objects or values left by the one before it.
    engine::Resources::Reset();
    BaseData::Instance().ClearCache();
    UnitSheetLoader::ClearCache();
    // A fixed seed gives each test the same random numbers, whatever ran before it.
    engine::Random::InitState(7);
    Log::SetMode(true);
    // Registered under its name before the engine loads it; it adds nothing, so a test's scene
    // holds only what the fixture and the test create.
    engine::SceneManager::RegisterScene("ScreensTestEmpty", [](engine::Scene&) {});
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{false, kDt});
    engine::SceneManager::LoadSceneNow("ScreensTestEmpty");
    // The root object sends the record's events; its start-up loads a new player's record.
    engine::GameObject::Create("GameSetup")->AddComponent<GameSetup>();
    Step(8);
    // A fallback for when the start-up frames have not produced a valid record, so that Record can
    // be used in either case.
    if (!DataUtility::IsValidRoamingData()) DataUtility::SyncRoammingData(DataUtility::CreatePlayerData());
    Log::SetMode(true);  // the shipped settings switch the log off
  }

  void TearDown() override {
    // The engine goes first, so that objects are destroyed while the record and the resources they
    // may use still exist. The folder is deleted last, once the data path no longer points to it.
    engine_.reset();
    DataUtility::Unload();
    engine::Resources::Reset();
    BaseData::Instance().ClearCache();
    UnitSheetLoader::ClearCache();
    engine::Paths::SetResourcesRoot(savedRoot_);
    engine::Paths::SetDataDir({});
    fs::remove_all(dataDir_);
  }

  void Step(int frames = 1) { engine_->StepFrames(frames); }
  static PlayerRoammingData& Record() { return DataUtility::RoammingData(); }

  static engine::GameObject* Child(engine::GameObject* parent, const char* name, engine::Vector3 local = {}) {
    engine::GameObject* go = engine::GameObject::Create(name);
    // Without a parent the object stays at the root and local is its world position. With one, the
    // position is set after parenting and so counts from the parent.
    if (parent) go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(local);
    return go;
  }

  // The effect scene far below the world, with the lifetimes the shipped scenes use unless given.
  EffectRig MakeEffects(float lifetimeMin = 0.8f, float lifetime = 1.1f) {
    EffectRig rig;
    engine::GameObject* context = Child(nullptr, "UIEffectContext", {0, -1000, 0});
    // Each system is silent until played, and with an emission rate of 0 it only sends out its
    // burst. Those with a burst of 0 emit nothing by themselves, so particles have to be emitted
    // into them explicitly.
    auto system = [&](const char* name, engine::Vector3 local, int burst = 0, float speed = 4.0f) {
      engine::ParticleSystem* p = Child(context, name, local)->AddComponent<engine::ParticleSystem>();
      p->playOnAwake = false;
      p->loop = false;
      p->duration = 0.1f;
      p->burstCount = burst;
      p->emissionRate = 0.0f;
      p->maxParticles = 1000;
      p->startLifetimeMin = lifetimeMin;
      p->startLifetime = lifetime;
      p->startSpeed = speed;
      p->spreadAngle = 180.0f;
      p->shapeRadius = 1.2f;
      return p;
    };
    rig.earnMoney = system("EarnMoney", {});
    rig.spendMoney = system("SpendMoney", {-7, 4.3f, 0}, 14);
    rig.earnExp = system("EarnExp", {});
    rig.spendExp = system("SpendExp", {}, 14);
    rig.earnCrystal = system("EarnCrystal", {});
    rig.spendCrystal = system("SpendCrystal", {}, 14);
    rig.earnAds = system("EarnAds", {});
    rig.firework = system("Firework", {}, 90);
    rig.fireEmber = system("FireEmber", {}, 20);
    rig.glow = system("CoinGlowDot", {}, 0, 0.0f);
    // Equal minimum and maximum give each glow dot exactly 0.25 s, and its speed of 0 keeps it in
    // place.
    rig.glow->startLifetimeMin = rig.glow->startLifetime = 0.25f;
    // Put at the same local point as the SpendMoney system.
    rig.attractor = Child(context, "Attractor", {-7, 4.3f, 0})->transform();
    engine::GameObject* camGo = Child(context, "Camera", {0, 0, -10});
    rig.camera = camGo->AddComponent<engine::Camera>();
    rig.camera->orthographic = true;
    rig.camera->SetEnabled(false);

    engine::GameObject* root = engine::GameObject::Create("UIEffectContextRenderer");
    root->AddComponent<UIEffectRawImage>();
    rig.fx = root->AddComponent<UIEffectContextRenderer>();
    // All references are set before the Step below, because the renderer's Start runs in that
    // frame.
    rig.fx->context = context;
    rig.fx->pfxEarnMoney = rig.earnMoney;
    rig.fx->pfxSpendMoney = rig.spendMoney;
    rig.fx->pfxEarnExp = rig.earnExp;
    rig.fx->pfxSpendExp = rig.spendExp;
    rig.fx->pfxEarnCrystal = rig.earnCrystal;
    rig.fx->pfxSpendCrystal = rig.spendCrystal;
    rig.fx->pfxEarnAds = rig.earnAds;
    rig.fx->pfxFirework = rig.firework;
    rig.fx->pfxFireEmber = rig.fireEmber;
    rig.fx->pfxCoinGlowDot = rig.glow;
    rig.fx->attractorTransform = rig.attractor;
    rig.fx->camera = rig.camera;
    Step();  // Start: the image goes off
    return rig;
  }

  // The menu's line-up: the unit manager with its pools over the shipped templates, the effect pool,
  // the panel controller and seven positions with their viewpoints. Not started until a Step.
  HighlightingCamera* MakeLineUp() {
    // The collider is 1 high and centred at -0.5, so its top face lies at y = 0, the height of the
    // line-up's positions.
    engine::GameObject* floor = Child(nullptr, "Floor", {0, -0.5f, 0});
    floor->layer = 9;
    floor->AddComponent<engine::BoxCollider>()->size = {88, 1, 14};
    // Pools read their folder when they wake: set it first, as a scene file does.
    engine::GameObject* units = engine::GameObject::Create("UnitManager");
    units->SetActive(false);
    units->AddComponent<TroopPool>()->resourcesPath = "UnitsPrefabs";
    units->AddComponent<CastlePool>()->resourcesPath = "UnitsPrefabs";
    units->AddComponent<DeadDeerPool>()->resourcesPath = "UnitsPrefabs";
    units->AddComponent<UnitManager>();
    // Switched on only after the pools and the manager are all attached and the folders are set,
    // so they wake together with their paths known. The effect pool below follows the same order.
    units->SetActive(true);
    engine::GameObject* fx = engine::GameObject::Create("VisualFXManager");
    fx->SetActive(false);
    fx->AddComponent<VisualFXPool>()->resourcesPath = "Effects";
    fx->AddComponent<VisualFXManager>();
    fx->SetActive(true);
    panels = engine::GameObject::Create("Panels")->AddComponent<PanelController>();

    engine::GameObject* root = engine::GameObject::Create("LineUp");
    engine::GameObject* rig = Child(root, "CameraRig", {0, 2.7f, -13.2f});
    rig->transform()->SetLocalEulerAngles({12, 0, 0});
    engine::Camera* cam = Child(rig, "Camera")->AddComponent<engine::Camera>();
    cam->fieldOfView = 48.0f;
    // Made switched off, so a test that finds it active knows the line-up turned it on.
    overlay = Child(root, "Overlay");
    overlay->SetActive(false);
    HighlightingCamera* lineUp = root->AddComponent<HighlightingCamera>();
    lineUp->camera = cam;
    lineUp->invisibleOverlay = overlay;
    // One x for each of the seven positions, from left to right. Position 0, the horse's, also
    // stands 6 further back, away from the camera at z = -13.2.
    const float xs[7] = {-7.4f, -4.3f, -2.0f, 0.3f, 2.6f, 4.9f, 7.4f};
    for (int i = 0; i < 7; ++i) {
      engine::GameObject* pos = Child(root, ("Pos" + std::to_string(i)).c_str(), {xs[i], 0, i == 0 ? 6.0f : 0.0f});
      // The only child of its position, which lets the viewpoint be found as child 0. Another
      // child added before it would break that.
      Child(pos, "View", {0, 1.3f, -8.5f});
      // The order of adding is the unit index: entry i is the place of unit i in the record.
      lineUp->unitPositions.emplace_back(pos->transform());
    }
    return lineUp;
  }

  // Filled in by MakeLineUp and null until then, as is overlay.
  PanelController* panels = nullptr;
  engine::GameObject* overlay = nullptr;
  // Owns the running engine. Pointers to objects made by a test must not be used once TearDown has
  // reset it.
  std::unique_ptr<engine::Engine> engine_;

 private:
  fs::path savedRoot_;
  fs::path dataDir_;
};

}  // namespace screenstest

#pragma once
// Battle tests of the camera and the touch commands: the team fixture's battle, the camera rig and the
// input controller from the game's own templates ("Battle/SlingCamera", "Battle/TroopInputController"),
// and pointer and key helpers that go through the one input queue, as the SDL window and the driver do.
#include <string>

#include "TeamFixture.h"
#include "battle/ui/JoystickArea.h"
#include "battle/ui/SlingCamera.h"
#include "battle/ui/TroopInputController.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tournament/TourV2Service.h"

namespace battletest {

class CameraFixture : public TeamFixture {
 protected:
  void SetUp() override {
    TeamFixture::SetUp();
    engine::Screen::Reset();
    engine::Input::Reset();
    TourV2Service::SetIsOnPC(false);
  }
  void TearDown() override {
    engine::Input::Reset();
    TourV2Service::SetIsOnPC(true);
    TeamFixture::TearDown();
  }

  // A copy of a template of the game's resources (the battle fixture's root holds only test content).
  static engine::GameObject* FromGameResources(const char* path) {
    const std::filesystem::path saved = engine::Paths::ResourcesRoot();
    engine::Paths::SetResourcesRoot(std::string(MB_SOURCE_DIR) + "/resources");
    engine::GameObject* tmpl = engine::LoadPrefab(path);
    engine::Paths::SetResourcesRoot(saved);
    return tmpl ? engine::Instantiate(tmpl) : nullptr;
  }

  // The camera rig; `beforeStart` may change it before its first frame.
  SlingCamera* LoadRig(const std::function<void(SlingCamera&)>& beforeStart = {}) {
    engine::GameObject* go = FromGameResources("Battle/SlingCamera");
    sling = go ? go->GetComponent<SlingCamera>() : nullptr;
    if (sling && beforeStart) beforeStart(*sling);
    return sling;
  }
  TroopInputController* LoadController() {
    engine::GameObject* go = FromGameResources("Battle/TroopInputController");
    input = go ? go->GetComponent<TroopInputController>() : nullptr;
    return input;
  }
  // Rig and controller, started.
  void LoadAll() {
    LoadRig();
    LoadController();
    Step();
  }

  engine::Camera* Cam() const { return sling->Cam(); }
  engine::Vector3 CamPos() const { return sling->Cam()->transform()->position(); }
  // Where the camera stands at a normalised position (no peek).
  float CamXAt(float normalized) const {
    const engine::Bounds b = sling->groundCollider->bounds();
    const float left = b.min().x + sling->ScrWOffset() + sling->leftSideBlockOffset;
    const float right = b.max().x - sling->ScrWOffset() - sling->rightSidelBlockOffset;
    return left + (right - left) * normalized;
  }
  engine::Vector2 ScreenOf(engine::Vector3 world) const {
    const engine::Vector3 s = Cam()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  static engine::Vector2 Center(engine::GameObject* go) {
    return go->GetComponent<engine::RectTransform>()->ScreenRect().center();
  }

  // --- pointer and keys, through the input queue ---
  static void Push(engine::Vector2 at, engine::PointerKind kind) {
    engine::Input::Queue().PushPointer(engine::PointerEvent::kMouse, at, kind);
  }
  void Tap(engine::Vector2 at) {
    Push(at, engine::PointerKind::Down);
    Step();
    Push(at, engine::PointerKind::Up);
    Step();
  }
  // Down at `from`, `frames` moves to `to`, `hold` still frames, then up unless `release` is false.
  void Drag(engine::Vector2 from, engine::Vector2 to, int frames, int hold = 0, bool release = true) {
    Push(from, engine::PointerKind::Down);
    Step();
    for (int i = 1; i <= frames; ++i) {
      Push(engine::Vector2::Lerp(from, to, static_cast<float>(i) / frames), engine::PointerKind::Move);
      Step();
    }
    Step(hold);
    if (release) {
      Push(to, engine::PointerKind::Up);
      Step();
    }
  }
  static void Key(engine::KeyCode key, bool down) {
    engine::Input::Queue().PushKey(key, down ? engine::KeyAction::Down : engine::KeyAction::Up);
  }

  SlingCamera* sling = nullptr;
  TroopInputController* input = nullptr;
};

}  // namespace battletest

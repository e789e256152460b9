#pragma once
// Builders for UI tests: canvases and boxes placed in screen pixels, and finger input through the queue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using namespace engine;

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::Reset();
    engine_ = std::make_unique<Engine>();
  }
  void TearDown() override {
    engine_.reset();
    Screen::Reset();
  }

  // A root canvas at 1:1 scale: canvas units are screen pixels.
  GameObject* MakeCanvas(const std::string& name, int order) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->SetSortingOrder(order);
    return go;
  }
  // A rectangle at (x, y) from its parent's bottom-left corner, w × h, with an image unless told not to.
  GameObject* MakeBox(const std::string& name, GameObject* parent, Rect r, bool image = true,
                      Color color = Color::white()) {
    GameObject* go = GameObject::Create(name);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetParent(parent->transform(), false);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({r.width, r.height});
    rt->SetAnchoredPosition({r.x, r.y});
    if (image) go->AddComponent<Image>()->SetColor(color);
    return go;
  }
  static RectTransform* RT(GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }
  static std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (GameObject* go : objects) out.push_back(go->name);
    return out;
  }

  void Frame(int n = 1) { engine_->StepFrames(n); }
  void Down(Vector2 p, int id = 0) { Input::Queue().PushPointer(id, p, PointerKind::Down); }
  void MoveTo(Vector2 p, int id = 0) { Input::Queue().PushPointer(id, p, PointerKind::Move); }
  void Up(Vector2 p, int id = 0) { Input::Queue().PushPointer(id, p, PointerKind::Up); }
  // A press in one frame and a release in the next, as a finger taps.
  void Tap(Vector2 p) {
    Down(p);
    Frame();
    Up(p);
    Frame();
  }
  // Press, `steps` moves spread over as many frames, release.
  void Drag(Vector2 from, Vector2 to, int steps = 10) {
    Down(from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Frame();
    }
    Up(to);
    Frame();
  }

  std::unique_ptr<Engine> engine_;
};

}  // namespace uitest

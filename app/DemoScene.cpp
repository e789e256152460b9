// The built-in "Demo" scene: a small side-on field built in code, so a run without game content still
// shows something moving. Two castles, a ground strip and a few units of each side marching across.
#include <string>

#include "app/App.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Walks along x from startX to endX and starts over.
class DemoMarcher : public engine::Behaviour {
 public:
  float speed = 2.0f;  // world units per second
  float startX = 0.0f;
  float endX = 0.0f;

  void Fields(engine::FieldVisitor& v) override {
    Behaviour::Fields(v);
    v("speed", speed);
    v("startX", startX);
    v("endX", endX);
  }

  void Update() override {
    engine::Transform* t = transform();
    Vector3 p = t->position();
    const float dir = endX >= startX ? 1.0f : -1.0f;
    p.x += dir * speed * static_cast<float>(engine::Time::deltaTime());
    if ((endX - p.x) * dir <= 0.0f) p.x = startX;
    t->SetPosition(p);
  }
};

// Escape is "back"; the demo is the top level, so back leaves the game.
class DemoBack : public engine::Behaviour {
 public:
  void Update() override {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
  }
};

ENGINE_REGISTER_COMPONENT(DemoMarcher, "DemoMarcher");
ENGINE_REGISTER_COMPONENT(DemoBack, "DemoBack");

GameObject* Box(engine::Scene& scene, const std::string& name, Vector3 position, Vector3 size, Color color,
                engine::Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, &scene);
  if (parent) go->transform()->SetParent(parent, false);
  go->transform()->SetLocalPosition(position);
  auto* shape = go->AddComponent<engine::ShapeRenderer>();
  shape->shape = engine::ShapeRenderer::Shape::Box;
  shape->size = size;
  shape->color = color;
  return go;
}

void BuildDemo(engine::Scene& scene) {
  GameObject* cam = GameObject::Create("Main Camera", &scene);
  cam->tag = "MainCamera";
  const Vector3 eye{0.0f, 12.0f, -46.0f};
  cam->transform()->SetPosition(eye);
  cam->transform()->SetRotation(engine::Quaternion::LookRotation(Vector3{0.0f, 2.0f, 0.0f} - eye));
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->fieldOfView = 50.0f;
  cam->AddComponent<DemoBack>();

  GameObject* field = GameObject::Create("Field", &scene);
  engine::Transform* f = field->transform();
  GameObject* ground = Box(scene, "Ground", {0.0f, -2.0f, 0.0f}, {110.0f, 4.0f, 64.0f}, {0.36f, 0.62f, 0.28f, 1.0f}, f);
  // Shapes sort by their centre's depth; the ground's centre lies behind the nearer units, so it goes first.
  ground->GetComponent<engine::ShapeRenderer>()->sortingOrder = -1;
  GameObject* left = Box(scene, "PlayerCastle", {-30.0f, 5.0f, 0.0f}, {6.0f, 10.0f, 6.0f}, {0.72f, 0.70f, 0.66f, 1.0f}, f);
  Box(scene, "Banner", {0.0f, 6.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, {0.20f, 0.40f, 0.90f, 1.0f}, left->transform());
  GameObject* right = Box(scene, "EnemyCastle", {30.0f, 5.0f, 0.0f}, {6.0f, 10.0f, 6.0f}, {0.62f, 0.58f, 0.55f, 1.0f}, f);
  Box(scene, "Banner", {0.0f, 6.0f, 0.0f}, {2.0f, 2.0f, 2.0f}, {0.85f, 0.20f, 0.20f, 1.0f}, right->transform());

  GameObject* units = GameObject::Create("Units", &scene);
  struct Side {
    const char* prefix;
    float from, to;
    Color color;
  };
  const Side sides[] = {{"Blue", -26.0f, 26.0f, {0.20f, 0.40f, 0.90f, 1.0f}},
                        {"Red", 26.0f, -26.0f, {0.85f, 0.20f, 0.20f, 1.0f}}};
  for (const Side& side : sides) {
    for (int i = 0; i < 3; ++i) {
      const float lane = -3.0f + 3.0f * static_cast<float>(i);
      const float x = side.from + (side.to - side.from) * 0.08f * static_cast<float>(i);
      GameObject* unit = Box(scene, side.prefix + std::to_string(i + 1), {x, 1.0f, lane}, {1.2f, 2.0f, 1.2f},
                             side.color, units->transform());
      auto* marcher = unit->AddComponent<DemoMarcher>();
      marcher->speed = engine::Random::Range(1.5f, 4.0f);
      marcher->startX = side.from;
      marcher->endX = side.to;
    }
  }
}

}  // namespace

void RegisterDemoScene() { engine::SceneManager::RegisterScene("Demo", BuildDemo); }

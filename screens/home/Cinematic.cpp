#include "screens/home/Cinematic.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(Cinematic, "Cinematic");

void Cinematic::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("frameSeconds", frameSeconds);
  v("current", current_);
}

void Cinematic::Start() { StartCoroutine(Play()); }

engine::Routine Cinematic::Play() {
  engine::Transform* frames = transform();
  const int count = frames->childCount();
  for (int i = 0; i < count; ++i) {
    current_ = i;
    for (int j = 0; j < count; ++j) frames->GetChild(j)->gameObject()->SetActive(j == i);
    // Real time: the intro plays out whatever the game's time scale is.
    co_await engine::WaitRealtime(frameSeconds);
  }
  gameObject()->SetActive(false);
  engine::Destroy(gameObject());
}

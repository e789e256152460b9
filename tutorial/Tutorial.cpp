#include "tutorial/Tutorial.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Tutorial, "Tutorial");

void Tutorial::Fields(engine::FieldVisitor& v) {
  UnloadableSingleton::Fields(v);
  v("overlay", overlay);
}

bool Tutorial::IsDoing() const {
  const engine::GameObject* go = overlay.Get();
  return go && go->activeInHierarchy();
}

void Tutorial::Restart() {
  if (engine::GameObject* go = overlay.Get()) go->SetActive(false);
}

/*
 * On Awake, hooks the Button on the same object so that a click loads the scene called sceneName.
 */
#include "core/screens/SceneButton.h"

#include "core/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"

ENGINE_REGISTER_COMPONENT(SceneButton, "SceneButton");

void SceneButton::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("sceneName", sceneName);
}

void SceneButton::Awake() {
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) {
    Log::Error("[Menu] SceneButton on " + gameObject()->name + " needs a Button");
    return;
  }
  // The handle gives null once this component is gone, and sceneName is read at the click, not
  // here.
  button->onClick.AddListener([self = engine::Handle<SceneButton>(this)] {
    if (SceneButton* s = self.Get()) engine::SceneManager::LoadScene(s->sceneName);
  });
}

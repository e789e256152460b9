#pragma once
// The build descriptor shown on screen in test builds: version texts and numbers the game compares
// event, remote-configuration and tournament records with. Lives on its own scene object, which it
// hides at start unless logging is on.
#include <string>

#include "engine/core/Component.h"

class BuildSetup : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override {
    Behaviour::Fields(v);
    v("version", version);
    v("versionCode", versionCode);
    v("tournamentVersionCode", tournamentVersionCode);
    v("testVersion", testVersion);
    v("canShowUI", canShowUI);
  }

  void Start() override;

  std::string version;
  int versionCode = 0;  // the app version (GameSetup.GameVersion)
  int tournamentVersionCode = 0;
  int testVersion = 0;
  bool canShowUI = false;
};

#pragma once
// A screen's hold on the game's pause: taken `delayPause` seconds of game time after the screen becomes
// active (never with a delay of 0), released when it becomes inactive. A screen that does not pause may
// instead put the game back to its default speed when it becomes active.
#include "core/PauseHolder.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameSetup;

class ScreenPause {
 public:
  struct Settings {
    bool isPauseGame = false;
    float delayPause = 0.0f;  // seconds of game time
    bool setDefaultTimeScale = false;
  };

  void Activated(engine::Behaviour* owner, const Settings& settings);
  void Deactivated(engine::Behaviour* owner, const Settings& settings);
  bool IsHolding() const { return hold_ != 0; }

 private:
  static constexpr const char* kInvokeTag = "ScreenPause";
  void Take();
  void Release();

  engine::Handle<GameSetup> holder_;
  PauseHolder::Id hold_ = 0;
};

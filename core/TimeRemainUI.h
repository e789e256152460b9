#pragma once
// A count-down label: ticks once a second of game time (so it stands still while the time scale is 0),
// writes the time left into its label, optionally inside a pattern, and turns to a warning colour
// (optionally pulsing) once the time is low.
#include <cstdint>
#include <functional>
#include <string>

#include "core/TimeRemainFormatType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

class TimeRemainUI : public engine::Behaviour {
 public:
  static constexpr int64_t kNoChangeColor = -10;

  TimeRemainUI() = default;
  TimeRemainUI(const TimeRemainUI& o);

  // Whether the battle is paused, for count-downs with isGamePlay; answered by the battle once it exists
  // (without an answer nothing counts as paused).
  static void SetGamePlayPausedQuery(std::function<bool()> query);

  void Fields(engine::FieldVisitor& v) override;
  void OnDisable() override;

  // Shows `timeRemain` at once and counts it down every second; restarts a running count-down.
  void SetTimeRemain(int64_t timeRemain, TimeRemainFormatType type);
  // The same, written into `detailsFormat` ({0} the time, {1} `colorFormat`); `detailsWhenEndTime` is
  // shown once an HHMMSS count-down reaches 0.
  void SetTimeRemain(int64_t timeRemain, std::string detailsFormat, std::string detailsWhenEndTime,
                     TimeRemainFormatType type, std::string colorFormat);
  void SetChangeColor(engine::Color color, int64_t timeRemainCanChange, bool isFade, bool isGamePlay);
  void StopUpdateTimeRemain();
  // Stops the count-down and shows `text`.
  void SetText(const std::string& text);
  void SetActive(bool value);
  void SetActiveText(bool value);

  int64_t TimeRemain() const { return timeRemain; }
  bool IsTicking() const { return static_cast<bool>(ticker); }

  engine::Handle<engine::Text> TimeLb;  // set with the scene
  engine::Color changeColor = engine::Color::red();
  bool isFadeWhenChange = false;
  bool isGamePlay = false;
  int64_t timeRemainChangeColor = kNoChangeColor;  // seconds; "low" at or below this

 private:
  engine::Routine Ticker();
  void Tick();
  void StartTicker();

  int64_t timeRemain = 0;  // seconds
  TimeRemainFormatType formatType = TimeRemainFormatType::HHMMSS;
  std::string detailsFormat;
  std::string colorFormat;
  std::string detailsWhenEndTime;
  engine::RoutineId ticker;
  bool stopRequested = false;
};

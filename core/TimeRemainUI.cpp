/*
 * Runs one coroutine per label that calls Tick, then waits a second. SetTimeRemain stores the time
 * and texts and restarts that coroutine; Tick takes a second off, writes the label and sets
 * stopRequested at the end, which the coroutine checks before waiting again. SetText,
 * StopUpdateTimeRemain and disabling the component stop it from outside. The pause query is shared
 * by all labels.
 */
#include "core/TimeRemainUI.h"

#include <algorithm>
#include <vector>

#include "core/TimeManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "platform/localisation/TextFormat.h"

ENGINE_REGISTER_COMPONENT(TimeRemainUI, "TimeRemainUI");

namespace {
std::function<bool()>& GamePlayPaused() {
  static std::function<bool()> query;
  return query;
}
}  // namespace

// A copy takes the label and appearance settings only; its time, texts and ticker start at their
// defaults, so it does not count until it is given a time.
TimeRemainUI::TimeRemainUI(const TimeRemainUI& o)
    : Behaviour(o),
      TimeLb(o.TimeLb),
      changeColor(o.changeColor),
      isFadeWhenChange(o.isFadeWhenChange),
      isGamePlay(o.isGamePlay),
      timeRemainChangeColor(o.timeRemainChangeColor) {}

void TimeRemainUI::SetGamePlayPausedQuery(std::function<bool()> query) { GamePlayPaused() = std::move(query); }

void TimeRemainUI::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("TimeLb", TimeLb);
  v("changeColor", changeColor);
  v("isFadeWhenChange", isFadeWhenChange);
  v("isGamePlay", isGamePlay);
  v("timeRemainChangeColor", timeRemainChangeColor);
}

void TimeRemainUI::OnDisable() {
  // Showing it again does not restart it: its owner sets the time again.
  StopUpdateTimeRemain();
  // The low-time colour and fade are switched off too, so SetChangeColor has to be called again
  // after a disable; changeColor and isGamePlay are kept.
  timeRemainChangeColor = kNoChangeColor;
  isFadeWhenChange = false;
}

void TimeRemainUI::SetTimeRemain(int64_t value, TimeRemainFormatType type) {
  // One more than asked: the first tick, at once, takes one off.
  timeRemain = value + 1;
  formatType = type;
  // Otherwise the pattern of an earlier call would still wrap the time.
  detailsFormat.clear();
  StartTicker();
}

void TimeRemainUI::SetTimeRemain(int64_t value, std::string details, std::string whenEnd, TimeRemainFormatType type,
                                 std::string color) {
  timeRemain = value + 1;
  formatType = type;
  detailsFormat = std::move(details);
  detailsWhenEndTime = std::move(whenEnd);
  colorFormat = std::move(color);
  StartTicker();
}

void TimeRemainUI::SetChangeColor(engine::Color color, int64_t timeRemainCanChange, bool isFade, bool gamePlay) {
  changeColor = color;
  timeRemainChangeColor = timeRemainCanChange;
  isFadeWhenChange = isFade;
  isGamePlay = gamePlay;
}

void TimeRemainUI::StopUpdateTimeRemain() {
  if (ticker) StopCoroutine(ticker);
  // Clearing the id makes IsTicking() false.
  ticker = {};
}

void TimeRemainUI::SetText(const std::string& text) {
  StopUpdateTimeRemain();
  if (engine::Text* label = TimeLb.Get()) label->SetText(text);
}

void TimeRemainUI::SetActive(bool value) { gameObject()->SetActive(value); }

void TimeRemainUI::SetActiveText(bool value) {
  if (engine::Text* label = TimeLb.Get()) label->gameObject()->SetActive(value);
}

void TimeRemainUI::StartTicker() {
  // The old coroutine has to stop first, or two would each take a second off.
  StopUpdateTimeRemain();
  stopRequested = false;
  ticker = StartCoroutine(Ticker());
}

engine::Routine TimeRemainUI::Ticker() {
  while (true) {
    Tick();
    if (stopRequested) {
      // The routine is ending by itself, so it only drops its id.
      ticker = {};
      co_return;
    }
    co_await engine::WaitSeconds{1.0};
  }
}

void TimeRemainUI::Tick() {
  // A paused tick changes neither time nor label, but the coroutine keeps running. The query is
  // tested before the call because an empty std::function throws.
  if (isGamePlay && GamePlayPaused() && GamePlayPaused()()) return;
  --timeRemain;
  if (engine::Text* label = TimeLb.Get()) {
    // Never a negative time on screen.
    int64_t shown = std::max<int64_t>(0, timeRemain);
    std::string timeText = formatType == TimeRemainFormatType::DDHHMMSS
                               ? TimeManager::FormatSecondsToDDHHMMSS(shown, "d", "h", "m", "s")
                               : TimeManager::FormatSecondsToHHMMSS(shown);
    std::string text = timeText;
    if (!detailsFormat.empty()) {
      std::vector<platform::FormatArg> args{timeText};
      // {1} has an argument only when a colour was given.
      if (!colorFormat.empty()) args.emplace_back(colorFormat);
      std::optional<std::string> formatted = platform::TextFormat::Format(detailsFormat, args);
      // A pattern that cannot be formatted falls back to the bare time.
      text = formatted ? *formatted : timeText;
    }
    label->SetText(text);

    // The end text replaces the zero time at once and ends the count. Without one, zero stays on
    // screen for another tick.
    if (formatType == TimeRemainFormatType::HHMMSS && timeRemain <= 0 && !detailsWhenEndTime.empty()) {
      label->SetText(detailsWhenEndTime);
      stopRequested = true;
    }
    // A count started from 0 or more goes no lower than -1, so the default of -10 never matches.
    if (timeRemain <= timeRemainChangeColor) {
      label->SetColor(changeColor);
      if (isFadeWhenChange) {
        // This runs on every low tick, so the previous pulse is dropped first. Delay, fade out and
        // fade in take 0.3 + 0.4 + 0.3 = 1 s, the length of a tick.
        engine::Tweens::Kill(label);
        // The label may be destroyed before the fade completes, so the callback holds a handle and
        // checks it.
        engine::Handle<engine::Text> h = label;
        engine::Tweens::Fade(label, 0.7f, 0.4).SetDelay(0.3).OnComplete([h] {
          if (engine::Text* l = h.Get()) engine::Tweens::Fade(l, 1.0f, 0.3);
        });
      }
    }
  }
  // Outside the label check, so a count without a label ends too. From 2 the ticks give 2, 1, 0
  // and -1, and the last one stops it.
  if (timeRemain < 0) stopRequested = true;
}

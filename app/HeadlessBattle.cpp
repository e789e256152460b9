/*
 * Carries one battle from its start to a summary line, as a state machine that goes Starting,
 * Playing, Result, Leaving, Done. Game events start the battle, count the dead and decide the
 * result, while AfterFrame, called once a frame, does the timed work: closing the intro, tracing,
 * answering dialogs and giving up. Event handlers act in one phase and ignore events in the
 * others, so a late or repeated event changes nothing. Open has to run before the battle for a
 * trace to cover it, and LoopEnded settles the result and hash that Summary prints.
 */
#include "app/HeadlessBattle.h"

#include <unistd.h>

#include <any>
#include <cstdio>
#include <string_view>

#include "abilities/kinds/Ability.h"
#include "battle/AutoPlayer.h"
#include "battle/BattleStateHash.h"
#include "battle/BattlefieldController.h"
#include "battle/ui/PopupDefeat.h"
#include "battle/ui/PopupOlympusResult.h"
#include "battle/ui/PopupStageIntro.h"
#include "battle/ui/PopupVictory.h"
#include "battle/units/Troop.h"
#include "battle/units/Unit.h"
#include "core/EventDispatcher.h"
#include "core/SceneNameConstants.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberText.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/PopupTryFullArtifact.h"

namespace {

// The destructor removes listeners by event, owner and this name, so both sides must use the same
// value.
constexpr std::string_view kListener = "HeadlessBattle";

// The live copy of a dialog while it shows.
template <class T>
T* Showing() {
  // An instance can exist while its dialog is hidden, hence the check of the active state as well.
  T* d = T::Instance();
  return d && d->gameObject()->activeInHierarchy() ? d : nullptr;
}

// Presses the dialog's continue button, the way a player leaves a result.
template <class T>
bool PressContinue() {
  // False means nothing was pressed, which lets the caller go on to the next kind of dialog.
  T* d = Showing<T>();
  if (!d) return false;
  engine::Button* button = d->buttonContinue.Get();
  if (!button) {
    engine::Debug::LogWarning("[Runner] the result dialog " + d->gameObject()->name + " has no continue button");
    return false;
  }
  if (!button->IsInteractable()) return false;  // tried again next frame
  engine::Debug::Log("[Runner] continue on " + d->gameObject()->name);
  button->Press();
  return true;
}

bool ActiveSceneIs(std::string_view name) {
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  return s && s->name() == name;
}

}  // namespace

HeadlessBattle::HeadlessBattle(BattleRunOptions options) : options_(std::move(options)) {
  EventDispatcher& events = EventDispatcher::Instance();
  events.RegisterListener(EventID::StarGame, this, kListener, [this](engine::Component*, const std::any&) {
    OnStarGame();
  });
  events.RegisterListener(EventID::CompleteGame, this, kListener, [this](engine::Component*, const std::any& p) {
    // A campaign posts whether it was won; Olympus whether it set a best, hell the nights survived.
    switch (static_cast<GameModeType>(BattlefieldController::ModeIndex)) {
      case GameModeType::Olympus: {
        // The score is read from the battlefield's coins, as the payload here is not a score.
        const BattlefieldController* battle = BattlefieldController::Instance();
        OnScore(battle ? battle->CollectedCoin() : 0);
        break;
      }
      case GameModeType::Hell: {
        // The pointer form of any_cast gives null instead of throwing when the payload is empty or
        // of another type; that scores 0.
        const int* nights = std::any_cast<int>(&p);
        OnScore(nights ? *nights : 0);
        break;
      }
      default: {
        // A payload that is not a bool counts as a defeat.
        const bool* win = std::any_cast<bool>(&p);
        OnComplete(win && *win);
      }
    }
  });
  events.RegisterListener(EventID::TroopKill, this, kListener, [this](engine::Component* sender, const std::any&) {
    // The team passed on is that of the unit that fell; a sender that is not a Unit is not
    // counted.
    if (const auto* unit = dynamic_cast<const Unit*>(sender)) OnKill(unit->TeamIndex());
  });
}

HeadlessBattle::~HeadlessBattle() {
  // The observer set in Open captures this object, so it must be cleared before the object goes.
  Ability::SetEffectObserver({});
  EventDispatcher& events = EventDispatcher::Instance();
  events.RemoveListener(EventID::StarGame, this, kListener);
  events.RemoveListener(EventID::CompleteGame, this, kListener);
  events.RemoveListener(EventID::TroopKill, this, kListener);
}

// Without a trace path this succeeds at once and installs no observer, so casts are not gathered
// at all.
bool HeadlessBattle::Open(std::string& error) {
  if (options_.trace.empty()) return true;
  // Only ever a regular file: the check refuses a link, a folder or a device before the stream opens it.
  const int fd = engine::Paths::OpenPrivateFile(options_.trace, true, 0644);
  if (fd < 0) {
    error = "--trace: cannot write '" + options_.trace + "' (not a regular file, or its folder is missing)";
    return false;
  }
  ::close(fd);
  trace_.open(options_.trace, std::ios::trunc);
  if (!trace_) {
    error = "--trace: cannot write '" + options_.trace + "'";
    return false;
  }
  // One line per ability effect while the battle runs: "cast FRAME KIND CASTER TEAM hits=N".
  Ability::SetEffectObserver([this](const Ability& ability, int targetsHit) {
    // Casts are buffered, not written here, so that WriteTrace can put them after the hash lines
    // of the same frame.
    if (phase_ != Phase::Playing) return;
    const Troop* caster = ability.Owner();
    pendingCasts_.append("cast ")
        .append(std::to_string(engine::Time::frameCount()))
        .append(" ")
        .append(ability.Name())
        .append(" ")
        .append(caster ? caster->Name() : "-")
        .append(" ")
        .append(std::to_string(caster ? caster->TeamIndex() : 0))
        .append(" hits=")
        .append(std::to_string(targetsHit))
        .append("\n");
  });
  return true;
}

// Takes the frame, time, money and experience that Summary later subtracts. The phase check keeps
// a second start event from resetting them.
void HeadlessBattle::OnStarGame() {
  if (phase_ != Phase::Starting) return;
  phase_ = Phase::Playing;
  phaseFrames_ = 0;
  startFrame_ = engine::Time::frameCount();
  startTime_ = engine::Time::time();
  const PlayerRoammingData& save = DataUtility::RoammingData();
  startMoney_ = save.Money();
  startExp_ = save.Exp();
  engine::Debug::Log("[Runner] battle " + options_.selection + " started");
  if (options_.autoplay) {
    auto* player = engine::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
    // A driven run's script is the one that taps the books.
    player->useBooks = !options_.leaveResultToDriver;
  }
}

void HeadlessBattle::OnComplete(bool win) {
  if (phase_ != Phase::Playing) return;
  Finish(win ? Result::Victory : Result::Defeat);
}

void HeadlessBattle::OnScore(int score) {
  if (phase_ != Phase::Playing) return;
  score_ = score;
  Finish(Result::Finished);
}

// A fallen bot unit is a kill and a fallen player unit a loss; other teams count as neither.
void HeadlessBattle::OnKill(int team) {
  if (phase_ != Phase::Playing) return;
  if (team == BattlefieldController::BOT_TEAM) ++kills_;
  if (team == BattlefieldController::PLAYER_TEAM) ++losses_;
}

// Leaves the final hash to the caller or to AfterFrame, because the rest of the current frame may
// still change the battle's state.
void HeadlessBattle::Finish(Result result) {
  result_ = result;
  endFrame_ = engine::Time::frameCount();
  battleTime_ = BattlefieldController::timeElapsed;
  phase_ = Phase::Result;
  phaseFrames_ = 0;
}

void HeadlessBattle::CloseIntro() {
  PopupStageIntro* intro = Showing<PopupStageIntro>();
  if (!intro) {
    // Restarting the count here means the intro must show for kIntroFrames frames in a row before
    // it is hidden.
    introFrames_ = 0;
    return;
  }
  if (++introFrames_ < kIntroFrames) return;
  intro->Hide();
  introFrames_ = 0;
}

bool HeadlessBattle::AnswerResultDialog() {
  PopupOlympusResult* olympus = olympusOfferLogged_ ? nullptr : Showing<PopupOlympusResult>();
  if (olympus) {
    // Set on first sight, so the offer is logged once even if pressing continue takes several
    // frames.
    olympusOfferLogged_ = true;
    // What the dialog's ad offer says, for runs that check the remote multiplier.
    const engine::Text* label = olympus->textxReward.Get();
    const engine::Button* ads = olympus->buttonAds.Get();
    engine::Debug::Log("[Runner] PopupOlympusResult ad multiplier label '" + (label ? label->text() : std::string()) +
                       "', ad button " + (ads && ads->gameObject()->activeSelf() ? "shown" : "hidden"));
  }
  // The chain stops at the first dialog that accepts the press, so one call presses at most one
  // button.
  return PressContinue<PopupVictory>() || PressContinue<PopupDefeat>() || PressContinue<PopupTryFullArtifact>() ||
         PressContinue<PopupOlympusResult>();
}

void HeadlessBattle::WriteTrace() {
  if (!trace_.is_open()) return;
  while (BattlefieldController::timeElapsed >= static_cast<float>(nextTraceSecond_)) {
    trace_ << nextTraceSecond_ << ' ' << engine::Time::frameCount() << ' '
           << BattleStateHash::ToHex(BattleStateHash::Compute()) << '\n';
    ++nextTraceSecond_;
  }
  if (nextTraceSecond_ > 1) WritePendingCasts();
}

void HeadlessBattle::WritePendingCasts() {
  if (pendingCasts_.empty() || !trace_.is_open()) return;
  trace_ << pendingCasts_;
  pendingCasts_.clear();
}

void HeadlessBattle::FlushTrace() {
  // traceFailed_ keeps a broken stream from being reported twice.
  if (!trace_.is_open() || traceFailed_) return;
  trace_.flush();
  if (!trace_) {
    traceFailed_ = true;
    engine::Debug::LogError("[Runner] the trace '" + options_.trace + "' could not be written");
  }
}

void HeadlessBattle::Quit() {
  if (phase_ == Phase::Done) return;
  // Set before the writes, so a repeated call returns early.
  phase_ = Phase::Done;
  WritePendingCasts();
  FlushTrace();
  engine::Application::Quit();
}

void HeadlessBattle::AfterFrame() {
  // Counted before the switch, so the first pass after a phase change that reset the counter sees
  // 1.
  ++phaseFrames_;
  switch (phase_) {
    case Phase::Starting:
      // A battle that never starts still ends the run.
      if (engine::Time::unscaledTime() >= options_.maxBattleSeconds) {
        engine::Debug::LogWarning("[Runner] the battle did not start");
        hashTaken_ = true;
        finalHash_ = BattleStateHash::Compute();
        Quit();
      }
      break;
    case Phase::Playing:
      CloseIntro();
      WriteTrace();
      // The clock stands still while the units are paused; the unscaled bound catches a battle stuck there.
      if (engine::Time::time() - startTime_ >= options_.maxBattleSeconds ||
          engine::Time::unscaledTime() >= 2.0 * options_.maxBattleSeconds + 60.0) {
        // Finish enters Result, but Quit moves on to Done in the same call, so no dialog is
        // answered. With a limit of 1800 the unscaled bound is 3660 seconds.
        Finish(Result::Unfinished);
        finalHash_ = BattleStateHash::Compute();
        hashTaken_ = true;
        engine::Debug::Log("[Runner] unfinished after " + engine::NumberText(options_.maxBattleSeconds) + " s");
        Quit();
      }
      break;
    case Phase::Result:
      if (!hashTaken_) {
        // At the end of the frame that decided the battle.
        finalHash_ = BattleStateHash::Compute();
        hashTaken_ = true;
        // Casts go out before the "end" line, and the observer ignores later ones, so "end" closes
        // the trace.
        WritePendingCasts();
        if (trace_.is_open())
          trace_ << "end " << engine::Time::frameCount() << ' ' << BattleStateHash::ToHex(finalHash_) << '\n';
      }
      if (options_.leaveResultToDriver) break;  // the driver answers, and its input's end ends the run
      if (!answered_ && phaseFrames_ >= kAnswerFrames) answered_ = AnswerResultDialog();
      // The counter has run since the battle was decided, so the wait before the first answer is
      // part of this limit.
      if (!answered_ && phaseFrames_ >= kGiveUpFrames) {
        engine::Debug::LogWarning("[Runner] no result dialog to answer; leaving");
        Quit();
        break;
      }
      if (answered_) {
        phase_ = Phase::Leaving;
        phaseFrames_ = 0;
      }
      break;
    case Phase::Leaving:
      if (ActiveSceneIs(SceneNameConstants::Menu)) {
        // Counts frames since continue was accepted, not since the menu appeared.
        if (phaseFrames_ >= kMenuFrames) Quit();
        break;
      }
      if (phaseFrames_ >= kGiveUpFrames) {
        engine::Debug::LogWarning("[Runner] continue did not lead back to the menu; leaving");
        Quit();
      }
      break;
    case Phase::Done:
      break;
  }
}

void HeadlessBattle::LoopEnded() {
  FlushTrace();
  // Applies when the loop stops mid-battle; a result already decided is kept.
  if (phase_ == Phase::Playing) Finish(Result::Unfinished);
  if (!hashTaken_) {
    finalHash_ = BattleStateHash::Compute();
    hashTaken_ = true;
  }
}

std::string HeadlessBattle::Summary() const {
  const char* result = result_ == Result::Victory    ? "victory"
                       : result_ == Result::Defeat   ? "defeat"
                       : result_ == Result::Finished ? "finished"
                                                     : "unfinished";
  // No start gives 0 frames, and a battle without an end is measured up to now. Start 120 and end
  // 4320 give 4200.
  const int64_t frames = startFrame_ < 0 ? 0 : (endFrame_ < 0 ? engine::Time::frameCount() : endFrame_) - startFrame_;
  int reward = 0, exp = 0;
  // Without a start there is no baseline to subtract, so both gains stay 0.
  if (startFrame_ >= 0) {
    const PlayerRoammingData& save = DataUtility::RoammingData();
    reward = save.Money() - startMoney_;
    exp = save.Exp() - startExp_;
  }
  char line[512];
  // snprintf cuts a longer line to fit the buffer, and the hash, being last, would be lost first.
  std::snprintf(line, sizeof line,
                "[Battle] %s %s time=%.2f frames=%lld kills=%d losses=%d reward=%d exp=%d score=%d hash=%s",
                options_.selection.c_str(), result, static_cast<double>(battleTime_), static_cast<long long>(frames),
                kills_, losses_, reward, exp, score_, BattleStateHash::ToHex(finalHash_).c_str());
  return line;
}

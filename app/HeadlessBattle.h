#pragma once
// The battle runner of the command line: watches one battle that the run started, closes the stage
// intro after a fixed number of frames, optionally lets the automatic player fight, answers the
// result dialog with its continue button, and asks the loop to quit once the game is back in the
// menu (the normal quit path then saves). Meanwhile it counts kills, writes the state-hash trace once
// a second of battle time and keeps what the summary line reports.
#include <cstdint>
#include <fstream>
#include <string>

struct BattleRunOptions {
  std::string selection;           // "MODE:STAGE:DIFFICULTY" as given
  bool autoplay = false;
  std::string trace;               // file for the trace; empty: none
  double maxBattleSeconds = 1800;  // game time after which the run stops as unfinished
  // Driven runs: the driver's commands answer the result dialog and end the run.
  bool leaveResultToDriver = false;
};

class HeadlessBattle {
 public:
  // Frames the stage intro stays open before the runner closes it.
  static constexpr int kIntroFrames = 90;
  // Frames the result dialog shows before the runner presses continue (its reward pays after 1 s).
  static constexpr int kAnswerFrames = 120;
  // Frames to wait for a result dialog, or for the menu after continuing, before leaving anyway.
  static constexpr int kGiveUpFrames = 1800;
  // Frames of the menu's start-up before the quit.
  static constexpr int kMenuFrames = 10;

  explicit HeadlessBattle(BattleRunOptions options);
  ~HeadlessBattle();
  HeadlessBattle(const HeadlessBattle&) = delete;
  HeadlessBattle& operator=(const HeadlessBattle&) = delete;

  // False (with the reason in `error`) when the trace file cannot be written.
  bool Open(std::string& error);
  // Called after every frame of the loop.
  void AfterFrame();
  // Called once the loop has ended, for whatever reason (frame limit, signal, end of the driver's
  // input): a battle still running is recorded as unfinished, with its state hash.
  void LoopEnded();
  // The one summary line: result, battle time, frames, kills, reward, the final state hash.
  std::string Summary() const;

  // Finished: a mode without a win or a loss (Olympus, hell) reached its result; its score is the
  // coins picked up or the nights survived.
  enum class Result { Unfinished, Victory, Defeat, Finished };
  Result result() const { return result_; }
  // Whether the battle ever started; a run whose battle never started has failed.
  bool BattleStarted() const { return startFrame_ >= 0; }
  // Whether every trace line reached the file (true without a trace).
  bool TraceWritten() const { return !trace_.is_open() || !traceFailed_; }

 private:
  enum class Phase { Starting, Playing, Result, Leaving, Done };
  void OnStarGame();
  void OnComplete(bool win);
  void OnScore(int score);
  void OnKill(int team);
  void Finish(Result result);
  void CloseIntro();
  bool AnswerResultDialog();
  void WriteTrace();
  void FlushTrace();
  void WritePendingCasts();
  void Quit();

  BattleRunOptions options_;
  std::ofstream trace_;
  Phase phase_ = Phase::Starting;
  Result result_ = Result::Unfinished;
  int introFrames_ = 0;
  int phaseFrames_ = 0;  // frames in the current phase
  bool olympusOfferLogged_ = false;
  bool answered_ = false;
  int64_t startFrame_ = -1;
  int64_t endFrame_ = -1;
  double startTime_ = 0;
  float battleTime_ = 0;
  int nextTraceSecond_ = 1;
  // Cast lines since the last second line; written after it, so the trace still opens with second 1.
  std::string pendingCasts_;
  int kills_ = 0;
  int score_ = 0;
  int losses_ = 0;
  int startMoney_ = 0, startExp_ = 0;
  uint64_t finalHash_ = 0;
  bool hashTaken_ = false;
  bool traceFailed_ = false;
};

// The local store through the real binary: "Speed Up" bought from the battle screen is unlocked, shown
// and saved; a run killed after the grant's save but before the store took the acknowledgement gets the
// purchase again at the next start and grants it once; a failed or cancelled purchase shows the
// failed-transaction message and grants nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "GameRun.h"

namespace storeruntest {

using namespace gamerun::drive;

using gamerun::Json;
namespace fs = std::filesystem;

// Key of the purchase count in the save, read at "01"/"00". A second grant would show there as a
// value other than 1.
const std::string kSpeedUpId = "com.mythbattle.speed_up";


class StoreRunTest : public gamerun::GameRunTest {
 protected:
  // Runs the binary driven by `commands` and kills it (SIGKILL) once every command was answered; the
  // answers, one per line.
  std::vector<Json> DriveAndKill(const fs::path& data, std::vector<std::string> args, const std::vector<Json>& commands) {
    // The trailing "-" makes the game read its commands from standard input. The caller's args
    // come after it.
    std::vector<std::string> argv{MB_BINARY, "--headless", "--data-dir", data.string(), "--drive", "-"};
    argv.insert(argv.end(), args.begin(), args.end());
    int in[2], out[2];
    // An empty result stands for a failed setup here and at the spawn below. Callers compare the
    // number of answers with the number of commands before they index into them.
    if (pipe(in) != 0 || pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // Errors go to a file, so only the output pipe has to be drained while the game runs. Each
    // call truncates the file, so it holds the latest run's errors.
    posix_spawn_file_actions_addopen(&actions, 2, (dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The child must not inherit this side's pipe ends. Holding the write end of its own input, it
    // could never see that input end.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> cargv;
    // These pointers refer into the strings of argv, so argv must stay unchanged until the spawn
    // has returned.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    // Without this close the parent would itself keep the output pipe open, and the read loop
    // would block forever if the game died early.
    close(out[1]);
    std::vector<Json> answers;
    if (spawned != 0) return answers;
    std::string text;
    // dump() without an indent escapes line breaks inside strings, so each command takes exactly
    // one line. The batch is written before any answer is read, so it must stay small enough for
    // the pipes.
    for (const Json& c : commands) text += c.dump() + "\n";
    // The input stays open: after the last answer the game waits for a command that never comes.
    if (write(in[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) ADD_FAILURE() << "short write";
    std::string pending;
    char buffer[4096];
    // A read may end in the middle of a line or carry several. After {"ok":tr and then ue}, a
    // newline and {"ok", one answer is complete and {"ok" stays in pending.
    while (answers.size() < commands.size()) {
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      // End of output or a read error leaves the list short, which the caller's size check
      // reports.
      if (n <= 0) break;
      pending.append(buffer, static_cast<size_t>(n));
      // A malformed line still adds a discarded value, so later answers keep the index of their
      // command.
      for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1))
        answers.push_back(Json::parse(pending.substr(0, nl), nullptr, false));
    }
    // SIGKILL cannot be handled, so the game gets no chance to save or acknowledge on the way out.
    // The input is closed only afterwards, because an end of input could let the game finish in an
    // orderly way.
    kill(pid, SIGKILL);
    gamerun::WaitExit(pid);
    close(in[1]);
    close(out[0]);
    return answers;
  }
  // Unparsable text gives a discarded value instead of an exception, so check is_object() before
  // indexing.
  Json Save() const { return Json::parse(gamerun::ReadAll(dataDir / "PlayerRoammingData.json"), nullptr, false); }
  size_t PendingTransactions() const { return PendingTransactionsIn(dataDir); }
  // Returns 0 for unparsable text and for a missing list as well as for an empty one. A 0
  // therefore proves an acknowledgement only after an earlier 1.
  static size_t PendingTransactionsIn(const fs::path& data) {
    const Json j = Json::parse(gamerun::ReadAll(data / "store_pending.json"), nullptr, false);
    return j.is_object() && j.contains("transactions") ? j["transactions"].size() : 0;
  }
  static std::string Text(const Json& answer) { return answer.value("text", std::string("<no text>")); }
};

TEST_F(StoreRunTest, SpeedUpBoughtInBattleIsGrantedOnceEvenWhenTheRunDiesBeforeTheAcknowledgement) {
  const std::string popup = "BattleSceneManager/PopupSpeedUp/Content/";
  // Answers are checked by position: State is read at 6 before the purchase and at 9 after it.
  // Inserting a command shifts every later index.
  const std::vector<Json> commands = {Wait(200),
                                      Tap("BattleSceneManager/PopupStageIntro/Content/Close"),
                                      Wait(40),
                                      Tap("BattleSceneManager/PanelBattleMainMenu/SpeedUp"),
                                      Wait(40),
                                      Get(popup + "Purchase/Price"),  // 5
                                      Get(popup + "State"),           // 6
                                      Tap(popup + "Purchase"),
                                      Wait(75),  // the store answers after a second; it takes the acknowledgement a second later
                                      Get(popup + "State"),           // 9
                                      Get(popup + "Purchase"),        // 10
                                      {{"cmd", "find"}, {"name", "PopupMessage"}}};
  const std::vector<Json> answers =
      DriveAndKill(dataDir, {"--battle", "0:1:1", "--store", "local", "--ads", "watch", "--max-battle-seconds", "60"}, commands);
  ASSERT_EQ(answers.size(), commands.size()) << gamerun::ReadAll(dir / "stderr.txt");
  for (const Json& a : answers) ASSERT_TRUE(a.value("ok", false)) << a.dump();
  EXPECT_EQ(Text(answers[5]), "1,99 €");
  EXPECT_EQ(Text(answers[6]), "Unlock now");
  EXPECT_EQ(Text(answers[9]), "Unlocked");
  // The default is the failing value, so an answer without the field cannot pass. The second test
  // uses false for the same reason.
  EXPECT_FALSE(answers[10].value("activeSelf", true)) << "nothing left to buy";
  EXPECT_EQ(answers[11]["paths"], Json::array({"SetupSceneManager/PopupMessage"})) << "the reward popup";

  // Killed: the grant is saved with its transaction, the store still holds it.
  Json save = Save();
  ASSERT_TRUE(save.is_object());
  EXPECT_EQ(save["01"]["00"][kSpeedUpId], 1);
  // One recorded transaction here and still one after the restart shows that the redelivery was
  // recognised.
  ASSERT_EQ(save["01"]["06"].size(), 1u);
  EXPECT_EQ(PendingTransactions(), 1u);

  // The next start: the store delivers it again; it is acknowledged, not granted again.
  gamerun::RunResult next = Spawn({MB_BINARY, "--headless", "--data-dir", dataDir.string(), "--scene", "Menu",
                                   "--store", "local", "--frames", "180"},
                                  "");
  ASSERT_EQ(next.exitCode, 0) << next.err;
  // Read again, since the value in memory dates from before the second run.
  save = Save();
  EXPECT_EQ(save["01"]["00"][kSpeedUpId], 1);
  EXPECT_EQ(save["01"]["06"].size(), 1u);
  EXPECT_EQ(PendingTransactions(), 0u) << "delivered again and acknowledged";

  // Without the flag the store is not initialised: the battle offers nothing to buy.
  const std::vector<Json> plain = DriveAndKill(
      dir / "plain", {"--battle", "0:1:1", "--max-battle-seconds", "60"},
      {Wait(200), Tap("BattleSceneManager/PopupStageIntro/Content/Close"), Wait(40),
       Tap("BattleSceneManager/PanelBattleMainMenu/SpeedUp"), Wait(40), Get(popup + "Purchase")});
  ASSERT_EQ(plain.size(), 6u);
  // This run has its own data directory with no purchase in it, so ownership cannot be what hides
  // the button, as it did at answer 10.
  EXPECT_FALSE(plain[5].value("activeSelf", true));
}

TEST_F(StoreRunTest, AFailedOrCancelledPurchaseTellsThePlayerAndGrantsNothing) {
  // The outcome is both the --store-outcome argument and the name of the row's data directory,
  // which keeps one row's save and analytics out of the other's.
  struct Row {
    const char* outcome;
    const char* analyticsMessage;
  };
  const Row rows[] = {{"fail", "payment declined"}, {"cancel", "cancelled"}};
  const std::string popup = "BattleSceneManager/PopupSpeedUp/Content/";
  const std::string message = "SetupSceneManager/PopupMessage/Content/";
  for (const Row& r : rows) {
    SCOPED_TRACE(r.outcome);
    const fs::path data = dir / r.outcome;
    const std::vector<Json> commands = {Wait(200),
                                        Tap("BattleSceneManager/PopupStageIntro/Content/Close"),
                                        Wait(40),
                                        Tap("BattleSceneManager/PanelBattleMainMenu/SpeedUp"),
                                        Wait(40),
                                        Tap(popup + "Purchase"),
                                        Wait(75),
                                        Get(message + "Text"),       // 7
                                        Get(message + "Yes/Label"),  // 8
                                        Get(popup + "State"),        // 9
                                        Get(popup + "Purchase")};    // 10
    std::string input;
    for (const Json& c : commands) input += c.dump() + "\n";
    gamerun::RunResult run = Spawn({MB_BINARY, "--headless", "--data-dir", data.string(), "--battle", "0:1:1", "--store",
                                    "local", "--store-outcome", r.outcome, "--max-battle-seconds", "60", "--drive", "-"},
                                   input);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Json> answers = run.answers();
    // Further output lines are tolerated; only the answers that match a command are checked.
    ASSERT_GE(answers.size(), commands.size()) << run.err;
    for (size_t i = 0; i < commands.size(); ++i) ASSERT_TRUE(answers[i].value("ok", false)) << i << answers[i].dump();
    // Both outcomes show the same message, so only the analytics text below tells them apart.
    EXPECT_EQ(Text(answers[7]), "<b>The purchase did not go through.</b>\nSpeed Up could not be bought. Contact us if you were charged.") << answers[7].dump();
    EXPECT_EQ(Text(answers[8]), "CONTACT");
    EXPECT_EQ(Text(answers[9]), "Unlock now");
    EXPECT_TRUE(answers[10].value("activeSelf", false)) << "still for sale";

    const std::string analytics = gamerun::ReadAll(data / "analytics.jsonl");
    // This matches raw text, so it depends on key order and compact spacing. The closing quote is
    // left out, so the content only has to start with the expected message.
    EXPECT_NE(analytics.find(std::string(R"("name":"purchase_fail","params":{"content":")") + r.analyticsMessage),
              std::string::npos)
        << analytics;
    const Json save = Json::parse(gamerun::ReadAll(data / "PlayerRoammingData.json"), nullptr, false);
    // A missing save or one without "01" passes too, as neither can hold a grant.
    if (save.is_object() && save.contains("01")) {
      EXPECT_FALSE(save["01"].value("00", Json::object()).contains(kSpeedUpId));
      EXPECT_TRUE(save["01"].value("06", Json::array()).empty());
    }
    // The store may leave no file or an empty list; only a transaction still held fails.
    EXPECT_FALSE(fs::exists(data / "store_pending.json") && PendingTransactionsIn(data) > 0);
  }
}

}  // namespace storeruntest

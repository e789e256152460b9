/*
 * Checks saved-game slots kept as files in a cloud folder under the data directory. Reads and
 * writes answer through callbacks that fire while the engine steps frames, not inside the call, so
 * a test issues its calls, steps two frames and then looks at the answers and the files. The
 * fixture sets the data directory and starts the engine before it makes the service, and takes
 * them apart in reverse order.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/io/Paths.h"
#include "platform/savedgames/LocalSavedGames.h"

namespace {

namespace fs = std::filesystem;
using platform::LocalSavedGames;
using platform::SavedGameReadStatus;

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

class LocalSavedGamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("saved-games-test-" + std::to_string(::getpid()));
    // An earlier run with the same process id may have left slots here, and an old slot would
    // break the NoData check.
    fs::remove_all(dir_);
    engine::Paths::SetDataDir(dir_);
    engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{false, 1.0 / 60.0});
    games = std::make_shared<LocalSavedGames>();
  }
  void TearDown() override {
    games.reset();
    engine_.reset();
    engine::Paths::SetDataDir({});
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    fs::remove_all(dir_, ec);
  }

  struct ReadResult {
    SavedGameReadStatus status;
    std::string text;
  };
  // The callback stores its answer through a reference to out, so the caller's optional must
  // outlive the frames that deliver it. An empty optional means no answer yet, which differs from
  // an answer with status NoData.
  void Read(const std::string& name, std::optional<ReadResult>& out) {
    games->Read(name, [&out](SavedGameReadStatus s, std::vector<uint8_t> d) { out = ReadResult{s, std::string(d.begin(), d.end())}; });
  }
  static std::string FileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  std::shared_ptr<LocalSavedGames> games;
};

TEST_F(LocalSavedGamesTest, StartsReadyAndAnswersOnALaterFrame) {
  EXPECT_TRUE(games->IsInitialised());
  EXPECT_TRUE(games->IsSignedIn());
  std::optional<ReadResult> read;
  Read("My_Saved_Game", read);
  EXPECT_FALSE(read.has_value()) << "answered inside the call";
  engine_->StepFrames(2);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->status, SavedGameReadStatus::NoData);
}

TEST_F(LocalSavedGamesTest, OperationsRunInCallOrderAndTheLastWriteWins) {
  std::vector<bool> answers;
  auto record = [&answers](bool ok) { answers.push_back(ok); };
  std::optional<ReadResult> between, after;
  games->Write("My_Saved_Game", Bytes("one"), record);
  games->Write("My_Saved_Game", Bytes("two"), record);
  // Queued between the second and third writes, this read must see "two" and not the final
  // "three", though all five operations finish within the same two steps.
  Read("My_Saved_Game", between);
  games->Write("My_Saved_Game", Bytes("three"), record);
  Read("My_Saved_Game", after);
  EXPECT_TRUE(answers.empty());
  engine_->StepFrames(2);

  EXPECT_EQ(answers, (std::vector<bool>{true, true, true}));
  ASSERT_TRUE(between && after);
  EXPECT_EQ(between->status, SavedGameReadStatus::Ok);
  EXPECT_EQ(between->text, "two");
  EXPECT_EQ(after->text, "three");
  const fs::path file = dir_ / "cloud" / "My_Saved_Game";
  EXPECT_EQ(FileText(file), "three");
  EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
  // Masking with perms::all keeps the nine rwx bits, so this asks for exactly 0600.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(LocalSavedGamesTest, SlotsAreSeparateFilesWithSafeNames) {
  games->Write("My_Saved_Game", Bytes("standard"), {});
  games->Write("MySaveGamePremium", Bytes("premium"), {});
  // Joined as it stands, this name would resolve to dir_/escape, one level above the cloud folder.
  games->Write("../escape", Bytes("x"), {});
  engine_->StepFrames(2);
  EXPECT_EQ(FileText(dir_ / "cloud" / "My_Saved_Game"), "standard");
  EXPECT_EQ(FileText(dir_ / "cloud" / "MySaveGamePremium"), "premium");
  EXPECT_EQ(games->SlotPath("../escape").parent_path(), dir_ / "cloud");
  EXPECT_FALSE(fs::exists(dir_ / "escape"));
}

// The slot carries the account token: a private folder, a private file from its first byte, and a link
// planted where the slot's temp file or the slot itself would go is never followed.
TEST_F(LocalSavedGamesTest, SlotsArePrivateAndNeverWrittenThroughALink) {
  // With mask 022, plain creation would give a 0755 folder and a 0644 file, so the 0700 and 0600
  // checks below need the service to narrow the permissions itself. The mask belongs to the whole
  // process and is put back after the second write.
  const mode_t oldMask = ::umask(022);
  fs::create_directories(dir_);
  const fs::path outside = dir_ / "outside.txt";
  std::ofstream(outside) << "untouched";
  bool ok = false;
  games->Write("My_Saved_Game", Bytes("first"), [&](bool r) { ok = r; });
  engine_->StepFrames(2);
  ASSERT_TRUE(ok);
  EXPECT_EQ(fs::status(dir_ / "cloud").permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(dir_ / "cloud" / "My_Saved_Game").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  // create_symlink fails when the name is taken, so the slot written above has to go first.
  fs::remove(dir_ / "cloud" / "My_Saved_Game");
  fs::create_symlink(outside, dir_ / "cloud" / "My_Saved_Game");
  fs::create_symlink(outside, dir_ / "cloud" / "My_Saved_Game.tmp");
  games->Write("My_Saved_Game", Bytes("second"), [&](bool r) { ok = r; });
  engine_->StepFrames(2);
  ::umask(oldMask);
  ASSERT_TRUE(ok);
  EXPECT_EQ(FileText(outside), "untouched");
  // is_symlink examines the entry itself, while FileText would read through a link.
  EXPECT_FALSE(fs::is_symlink(dir_ / "cloud" / "My_Saved_Game")) << "the link is replaced, not followed";
  EXPECT_EQ(FileText(dir_ / "cloud" / "My_Saved_Game"), "second");
}

TEST_F(LocalSavedGamesTest, QueuedWritesAreKeptWhenTheServiceEnds) {
  games->Write("My_Saved_Game", Bytes("last words"), {});
  // Drops the fixture's reference with the write just queued; the engine stays alive so that
  // frames can still run.
  games.reset();
  engine_->StepFrames(2);  // the dropped answer must not reach a dead service
  EXPECT_EQ(FileText(dir_ / "cloud" / "My_Saved_Game"), "last words");
}

}  // namespace

/*
 * Runs the typed preference store and the atomic file helpers under it against real files in a
 * temp folder. The base fixture swaps the log sink so that error messages land in a vector; the
 * derived one points the data folder below the temp folder and resets the store around each test.
 * The store is static, so a reset stands in for a program restart: the next access reads the file
 * again. Tests therefore go through set, save, reload and get, and count errors as well as values.
 */
#include "engine/io/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Paths.h"

namespace fs = std::filesystem;
using engine::Debug;
using engine::LogLevel;
using engine::Paths;
using engine::PlayerPrefs;

namespace {

// The process id separates test programs running at once and the counter separates calls within
// one, as in mb-prefs-4211-0 and mb-prefs-4211-1. Removing the folder first clears what an earlier
// process with the same id left.
fs::path UniqueTempDir(const char* tag) {
  static std::atomic<int> counter{0};
  fs::path dir = fs::temp_directory_path() /
                 (std::string(tag) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// The parent folder must exist: a stream that failed to open drops the bytes without a message.
void WriteBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::set<std::string> Listing(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// A failed stat gives 0, which matches none of the modes the tests expect. The mask drops the file
// type bits.
unsigned Mode(const fs::path& p) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

// Comparing bits tells -0.f from 0.f, which == treats as equal.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tmp_ = UniqueTempDir("mb-prefs");
    previousSink_ = Debug::SetSink([this](LogLevel level, std::string_view msg) {
      if (level == LogLevel::Error) errors_.emplace_back(msg);
    });
  }
  void TearDown() override {
    // The installed sink captures this fixture, so it must be gone before the fixture is
    // destroyed.
    Debug::SetSink(std::move(previousSink_));
    fs::remove_all(tmp_);
  }
  fs::path tmp_;
  Debug::Sink previousSink_;
  std::vector<std::string> errors_;
};

class PlayerPrefsTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    data_ = tmp_ / "data";
    // The folder is not created here; tests that plant a file before the first access must create
    // it themselves.
    Paths::SetDataDir(data_);
    PlayerPrefs::Reset();
  }
  void TearDown() override {
    PlayerPrefs::Reset();
    Paths::SetDataDir({});
    TempDirTest::TearDown();
  }
  fs::path PrefsFile() const { return data_ / "prefs.json"; }
  // Makes the next access load from disk. Clearing the errors lets a later count cover that load
  // alone.
  void Reload() {
    PlayerPrefs::Reset();
    errors_.clear();
  }
  fs::path data_;
};

TEST_F(PlayerPrefsTest, ValuesAreTypedAndDefaultsApply) {
  // With no file on disk the prefs are simply empty; the last line of the test confirms that this
  // logs no error.
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "");
  EXPECT_EQ(PlayerPrefs::GetInt("coins", 7), 7);

  PlayerPrefs::SetInt("coins", 5);
  PlayerPrefs::SetFloat("volume", 0.5f);
  PlayerPrefs::SetString("name", "Ari");
  // The defaults differ from the stored values, so a getter that fell back to them would show.
  EXPECT_EQ(PlayerPrefs::GetInt("coins", 1), 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume", 1.f), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("name", "x"), "Ari");

  // Another type's getter sees only its default.
  EXPECT_EQ(PlayerPrefs::GetFloat("coins", 2.5f), 2.5f);
  EXPECT_EQ(PlayerPrefs::GetString("coins", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("volume", 9), 9);
  EXPECT_EQ(PlayerPrefs::GetInt("name", 9), 9);

  // A set of another type replaces the value.
  PlayerPrefs::SetString("coins", "many");
  EXPECT_EQ(PlayerPrefs::GetInt("coins", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("coins"), "many");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PlayerPrefsTest, DeletionsPersist) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("z"));
  ASSERT_TRUE(PlayerPrefs::Save());

  // Only deletions happen between the two saves, so they alone must be enough to get the file
  // rewritten. Deleting the absent z is harmless.
  PlayerPrefs::DeleteKey("b");
  PlayerPrefs::DeleteKey("z");
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  ASSERT_TRUE(PlayerPrefs::Save());
  Reload();
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));

  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  ASSERT_TRUE(PlayerPrefs::Save());
  Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTest, SaveAndReloadRoundTripsExactly) {
  const std::vector<std::pair<std::string, int>> ints = {
      {"zero", 0}, {"neg", -1}, {"min", INT_MIN}, {"max", INT_MAX}};
  // Values where text conversion tends to slip: the smallest denormal, a signed zero, and
  // infinities, for which JSON has no number.
  const std::vector<std::pair<std::string, float>> floats = {
      {"f0.3", 0.3f},
      {"f0.1", 0.1f},
      {"fsmall", 7.038531e-26f},  // lands on a float midpoint when parsed through double
      {"fbig", 3.4028235e38f},
      {"fdenorm", std::numeric_limits<float>::denorm_min()},
      {"fint", 123456792.f},
      {"fnegzero", -0.f},
      {"finf", std::numeric_limits<float>::infinity()},
      {"fneginf", -std::numeric_limits<float>::infinity()},
  };
  // The explicit length 12 counts 6 bytes, the zero byte and 5 more; without it the string would
  // end at the zero.
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"empty", ""},
      {"greek", "Ζεύς και Ἀθηνᾶ ⚡ 🐉"},
      {"escapes", "quote \" backslash \\ newline \n tab \t"},
      {"nul", std::string("before\0after", 12)},
      {"ключ", "значение"},
      {"", "empty key"},
      {"we\"ird/key", "x"},
  };
  for (auto& [k, v] : ints) PlayerPrefs::SetInt(k, v);
  for (auto& [k, v] : floats) PlayerPrefs::SetFloat(k, v);
  for (auto& [k, v] : strings) PlayerPrefs::SetString(k, v);
  // NaN stays out of the table because the bitwise comparison would also demand the same payload.
  PlayerPrefs::SetFloat("fnan", std::numeric_limits<float>::quiet_NaN());
  ASSERT_TRUE(PlayerPrefs::Save());

  std::string text = Paths::ReadFile(PrefsFile()).value_or("");
  // The float is written as the short 0.3 instead of the widened 0.30000001192092896, and each
  // value carries its type tag. The next line shows that non-ASCII text is stored unescaped.
  EXPECT_NE(text.find(R"("f0.3": {"f": 0.3})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("ключ": {"s": "значение"})"), std::string::npos) << text;

  Reload();
  // The fallbacks 42 and "default" occur in none of the tables, so a lost key cannot pass as a
  // match.
  for (auto& [k, v] : ints) EXPECT_EQ(PlayerPrefs::GetInt(k, 42), v) << k;
  for (auto& [k, v] : floats) EXPECT_TRUE(SameBits(PlayerPrefs::GetFloat(k, 42.f), v)) << k;
  for (auto& [k, v] : strings) EXPECT_EQ(PlayerPrefs::GetString(k, "default"), v) << k;
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("fnan")));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PlayerPrefsTest, ReadsAnExistingFileLazily) {
  fs::create_directories(data_);
  // The long number is 0.3f widened to double; it must load as the same float as the short form.
  WriteBytes(PrefsFile(), R"({"coins": {"i": 12}, "volume": {"f": 0.30000001192092896}, "n": {"s": "é"}})");
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 12);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.3f);
  EXPECT_EQ(PlayerPrefs::GetString("n"), "é");

  // Changes after the first access stay in memory until saved.
  WriteBytes(PrefsFile(), R"({"coins": {"i": 99}})");
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 12);
}

TEST_F(PlayerPrefsTest, FileIsPrivateAndWrittenWithoutLeftovers) {
  PlayerPrefs::SetString("token", "abc");
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(Mode(data_), 0700u);
  EXPECT_EQ(Mode(PrefsFile()), 0600u);
  EXPECT_EQ(Listing(data_), std::set<std::string>{"prefs.json"});

  ::chmod(PrefsFile().c_str(), 0644);
  // The file was just opened up to 0644. Saving must restore 0600 instead of carrying over the
  // mode it finds.
  PlayerPrefs::SetString("token", "def");
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(Mode(PrefsFile()), 0600u);
  EXPECT_EQ(Listing(data_), std::set<std::string>{"prefs.json"});
}

TEST_F(PlayerPrefsTest, UnusableFileIsMovedAsideAndPrefsStartEmpty) {
  // Entries fail at different depths: the text, the root type, the type tag, the value's range or
  // its encoding. They must differ from one another, because they are compared as a set below.
  const std::vector<std::string> bad = {
      "",
      "not json",
      "[1, 2]",
      R"({"a": 5})",
      R"({"a": {"i": 1.5}})",
      R"({"a": {"i": 99999999999}})",
      R"({"a": {"x": 1}})",
      R"({"a": {"i": 1, "s": "x"}})",
      R"({"a": {"f": "fast"}})",
      "{\"a\": {\"s\": \"\xff\xfe\"}}",
      // Deep enough to overflow a recursive parser's stack.
      "{\"a\": " + std::string(200000, '[') + std::string(200000, ']') + "}",
  };
  fs::create_directories(data_);
  for (const std::string& content : bad) {
    Reload();
    WriteBytes(PrefsFile(), content);
    // This call triggers the load, so it has to come before the checks on the errors and the moved
    // file.
    EXPECT_FALSE(PlayerPrefs::HasKey("a")) << content;
    EXPECT_EQ(errors_.size(), 1u) << content;
    EXPECT_FALSE(fs::exists(PrefsFile())) << content;
  }

  // Every bad file is kept, even several within one second.
  std::set<std::string> kept;
  for (const auto& e : fs::directory_iterator(data_)) {
    // With start position 0, rfind can only match at the beginning, which makes this a prefix
    // test.
    ASSERT_EQ(e.path().filename().string().rfind("prefs.json.corrupt-", 0), 0u) << e.path();
    kept.insert(Paths::ReadFile(e.path()).value_or("<unreadable>"));
  }
  EXPECT_EQ(kept, std::set<std::string>(bad.begin(), bad.end()));

  PlayerPrefs::SetInt("a", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

TEST_F(PlayerPrefsTest, UnreadablePathIsMovedAside) {
  // A non-empty folder sits where the file belongs. It can be neither read nor replaced by a
  // rename, so the later save works only if it was moved away.
  fs::create_directories(PrefsFile() / "oops");
  EXPECT_EQ(PlayerPrefs::GetInt("a", 3), 3);
  EXPECT_EQ(errors_.size(), 1u);
  PlayerPrefs::SetInt("a", 4);
  ASSERT_TRUE(PlayerPrefs::Save());
  Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 4);
}

TEST_F(PlayerPrefsTest, FailedSaveKeepsChangesPending) {
  PlayerPrefs::SetInt("a", 1);
  // The folder disappears after the first access, and Save does not create it again.
  fs::remove_all(data_);
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(errors_.size(), 1u);

  fs::create_directories(data_);
  // No set comes in between, so this writes a only if the failed save left the change pending.
  EXPECT_TRUE(PlayerPrefs::Save());
  Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

using AtomicWriteTest = TempDirTest;

TEST_F(AtomicWriteTest, ReplacesContentWithTheRequestedMode) {
  const fs::path file = tmp_ / "save.json";
  ASSERT_TRUE(Paths::WriteFileAtomic(file, "first"));
  EXPECT_EQ(Mode(file), 0600u);
  ASSERT_TRUE(Paths::WriteFileAtomic(file, std::string("sec\0ond", 7), 0640));
  EXPECT_EQ(Paths::ReadFile(file), std::string("sec\0ond", 7));
  EXPECT_EQ(Mode(file), 0640u);
  // An empty file reads back as an empty string, distinct from the empty optional of a missing
  // one.
  ASSERT_TRUE(Paths::WriteFileAtomic(file, ""));
  EXPECT_EQ(Paths::ReadFile(file), "");
  EXPECT_EQ(Listing(tmp_), std::set<std::string>{"save.json"});
  EXPECT_TRUE(errors_.empty());
}

TEST_F(AtomicWriteTest, FailureLeavesNothingBehind) {
  // A missing parent folder is an error; the write does not create it.
  EXPECT_FALSE(Paths::WriteFileAtomic(tmp_ / "missing" / "f.json", "x"));
  EXPECT_EQ(errors_.size(), 1u);

  // The rename onto a non-empty folder fails after the temp file was written.
  fs::create_directories(tmp_ / "taken" / "inner");
  EXPECT_FALSE(Paths::WriteFileAtomic(tmp_ / "taken", "x"));
  EXPECT_EQ(errors_.size(), 2u);
  EXPECT_EQ(Listing(tmp_), std::set<std::string>{"taken"});
  EXPECT_TRUE(fs::is_directory(tmp_ / "taken" / "inner"));
}

TEST_F(AtomicWriteTest, ReadFileRefusesWhatIsNotAFile) {
  // Neither a missing path nor a folder yields content, and neither logs an error.
  EXPECT_FALSE(Paths::ReadFile(tmp_ / "none"));
  EXPECT_FALSE(Paths::ReadFile(tmp_));
  EXPECT_TRUE(errors_.empty());
}

}  // namespace

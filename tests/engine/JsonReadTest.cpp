// The bounded JSON reader every outside input goes through, and the private-file primitives of Paths.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/io/JsonRead.h"
#include "engine/io/Paths.h"

namespace {

namespace fs = std::filesystem;
using engine::JsonNestingDepth;
using engine::kMaxJsonDepth;
using engine::ParseJson;

// Depth 3 gives [[[]]]. It must not be negative, as the cast to size_t would turn that into a huge
// length.
std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

TEST(JsonReadTest, NestingDepthCountsArraysAndObjectsOutsideStrings) {
  struct Case {
    const char* text;
    int depth;
  };
  // The string cases hinge on where a string ends: \" keeps it open, so the three brackets after
  // it don't count, while in "k\\" the backslash is itself escaped and the quote closes. In ]]][
  // the unmatched closers must not pull the count below zero, or the last bracket would not reach
  // 1.
  for (const Case& c : {Case{"3", 0}, Case{"[]", 1}, Case{R"({"a":[1,{"b":2}]})", 3}, Case{R"("[[[[")", 0},
                        Case{R"(["a\"[[[", [2]])", 2}, Case{R"({"k\\":[[1]]})", 3}, Case{"]]][", 1},
                        Case{R"(["\\\\", [[]]])", 3}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(JsonNestingDepth(c.text), c.depth);
  }
}

TEST(JsonReadTest, TextNestedPastTheBoundIsRefusedBeforeItIsBuilt) {
  EXPECT_FALSE(ParseJson(Nested(kMaxJsonDepth)).is_discarded()) << "the bound itself is fine";
  std::string error;
  EXPECT_TRUE(ParseJson(Nested(kMaxJsonDepth + 1), &error).is_discarded());
  EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
  // Deep enough to overflow the stack of a recursive parser (and the value's destructor).
  const std::string hostile = "{\"units\":" + Nested(200000) + "}";
  EXPECT_TRUE(ParseJson(hostile).is_discarded());
  EXPECT_TRUE(ParseJson<nlohmann::ordered_json>(hostile).is_discarded());
  // Shallow but cut off, so it passes the depth check and fails in the parse. The exact comparison
  // also shows that the earlier "nested deeper" text was replaced, not added to.
  EXPECT_TRUE(ParseJson("{\"a\":", &error).is_discarded());
  EXPECT_EQ(error, "not valid JSON");
}

class PrivateFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and pattern
    // then holds the real name.
    std::string pattern = (fs::temp_directory_path() / "private-file-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    // With this mask a file created as 0666 ends up 0644, so a 0600 result can't be owed to a
    // strict umask in the caller's shell. The mask belongs to the whole process, hence the restore
    // in TearDown.
    oldMask = ::umask(022);
  }
  void TearDown() override {
    ::umask(oldMask);
    fs::remove_all(dir);
  }
  static std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // lstat reports on a link itself, not its target. A failed call gives 0, which can't pass for
  // the expected 0600.
  static unsigned Mode(const fs::path& file) {
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
  }
  fs::path dir;
  mode_t oldMask = 0;
};

TEST_F(PrivateFileTest, OpensOnlyRegularFilesCreatedPrivate) {
  const int fd = engine::Paths::OpenPrivateFile(dir / "log.txt", true);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "x", 1), 1);
  ::close(fd);
  EXPECT_EQ(Mode(dir / "log.txt"), 0600u) << "private from the first byte, whatever the umask";

  // The unnamed stream is destroyed at the end of the statement, so the text is on file before the
  // chmod and the reopen.
  std::ofstream(dir / "old.txt") << "old";
  ::chmod((dir / "old.txt").c_str(), 0644);
  const int again = engine::Paths::OpenPrivateFile(dir / "old.txt", false);
  ASSERT_GE(again, 0);
  ::close(again);
  EXPECT_EQ(Mode(dir / "old.txt"), 0600u);
  EXPECT_EQ(Text(dir / "old.txt"), "old") << "appending keeps the content";

  std::ofstream(dir / "target.txt") << "untouched";
  fs::create_symlink(dir / "target.txt", dir / "link.txt");
  fs::create_directory(dir / "folder");
  // A plain write-only open of a FIFO without a reader blocks, so here the call has to come back
  // with -1 instead of hanging the test.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  for (const char* name : {"link.txt", "folder", "fifo", "missing/x.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(engine::Paths::OpenPrivateFile(dir / name, true), -1);
  }
  EXPECT_EQ(Text(dir / "target.txt"), "untouched");
}

TEST_F(PrivateFileTest, StaleTempFilesOfInterruptedWritesAreRemoved) {
  for (const char* name : {".PlayerRoammingData.json.tmp-Ab12Cd", ".prefs.json.tmp-xyzxyz", "My_Saved_Game.tmp",
                           "PlayerRoammingData.json", "notes.tmp-keep"})
    std::ofstream(dir / name) << "x";
  std::ofstream(dir / "elsewhere") << "kept";
  // The name fits the hidden temp pattern, so being a link is all that keeps it from removal.
  fs::create_symlink(dir / "elsewhere", dir / ".link.tmp-aaaaaa");
  // The three are the two hidden .tmp- files and My_Saved_Game.tmp.
  EXPECT_EQ(engine::Paths::RemoveStaleTempFiles(dir), 3);
  EXPECT_TRUE(fs::exists(dir / "PlayerRoammingData.json"));
  EXPECT_TRUE(fs::exists(dir / "notes.tmp-keep")) << "not one of ours: not hidden";
  EXPECT_TRUE(fs::is_symlink(dir / ".link.tmp-aaaaaa")) << "links are left alone";
  EXPECT_FALSE(fs::exists(dir / ".PlayerRoammingData.json.tmp-Ab12Cd"));
  EXPECT_FALSE(fs::exists(dir / "My_Saved_Game.tmp"));
  EXPECT_EQ(engine::Paths::RemoveStaleTempFiles(dir / "no-such-folder"), 0);
}

}  // namespace

/*
 * Exercises resource loading and path handling against real files in temporary directories. The
 * fixture points the resources root at a fresh folder, resets the resource cache and diverts error
 * messages into a vector, so a test can count how often a refusal or failure was reported. Tests
 * write files or links under that root, call the loader or path functions, then often change the
 * disk and ask again to tell a cached answer from a new one. The root, cache, log sink and data
 * directory are process-wide state, so whatever a test changes is put back before it ends.
 */
#include "engine/io/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/JsonAsset.h"
#include "engine/io/Paths.h"
#include "engine/io/TextAsset.h"

namespace fs = std::filesystem;
using engine::Debug;
using engine::JsonAsset;
using engine::LogLevel;
using engine::Paths;
using engine::Resources;
using engine::TextAsset;

namespace {

// The process id separates test binaries running at the same time, and the counter separates calls
// within one process. A process id can be reused, so remove_all clears whatever an earlier run
// left under the same name.
fs::path UniqueTempDir(const char* tag) {
  static std::atomic<int> counter{0};
  fs::path dir = fs::temp_directory_path() /
                 (std::string(tag) + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
  // Creating the parents lets a test name a nested file directly; truncation makes a second write
  // to the same path replace the content, which the cache tests rely on.
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A null asset becomes "<null>", so a failed load shows up as a text mismatch instead of a crash,
// and tables can list it as an expected result.
std::string Text(const TextAsset* a) { return a ? std::string(a->text()) : "<null>"; }

// A third resource type, to show the mechanism is not tied to the built-in ones.
struct Probe {
  std::string content;
  // Static, so the count survives from one test to the next; a test that checks it sets it to zero
  // first. TearDown clears only mode.
  static inline int loads = 0;
  static inline std::string mode;  // "", "fail", "throw", "self"

  static std::vector<std::string_view> ResourceExtensions() { return {".probe"}; }
  static std::unique_ptr<Probe> LoadResource(const fs::path& file, std::string_view gamePath) {
    // Counted before the mode is looked at, so failing and throwing attempts are included.
    ++loads;
    if (mode == "fail") {
      Debug::LogError("probe refused " + std::string(gamePath));
      return nullptr;
    }
    if (mode == "throw") throw std::runtime_error("probe exploded");
    if (mode == "self") {
      Resources::Load<Probe>(gamePath);  // asks for itself: must fail, not recurse
      return nullptr;
    }
    auto p = std::make_unique<Probe>();
    p->content = Paths::ReadFile(file).value_or("");
    return p;
  }
};

class ResourcesTest : public ::testing::Test {
 protected:
  // The old root is saved before it is replaced, and the cache is reset after the switch so
  // nothing loaded under another root can answer. SetSink hands back the sink it replaces, which
  // is kept for TearDown.
  void SetUp() override {
    tmp_ = UniqueTempDir("mb-resources");
    root_ = tmp_ / "res";
    fs::create_directories(root_);
    previousRoot_ = Paths::ResourcesRoot();
    Paths::SetResourcesRoot(root_);
    Resources::Reset();
    previousSink_ = Debug::SetSink([this](LogLevel level, std::string_view msg) {
      // Other levels are dropped, so size checks on errors_ count error reports alone. The message
      // arrives as a view and is copied into a string to outlive the call.
      if (level == LogLevel::Error) errors_.emplace_back(msg);
    });
  }
  void TearDown() override {
    // The installed sink captures this, so it has to be gone before the fixture is destroyed.
    Debug::SetSink(std::move(previousSink_));
    Resources::Reset();
    Paths::SetResourcesRoot(previousRoot_);
    Probe::mode.clear();
    fs::remove_all(tmp_);
  }
  void Put(const std::string& rel, std::string_view bytes) { WriteBytes(root_ / rel, bytes); }

  fs::path tmp_, root_, previousRoot_;
  Debug::Sink previousSink_;
  std::vector<std::string> errors_;
};

TEST_F(ResourcesTest, PathsAreConfinedToTheRoot) {
  Put("Units/Hunter.txt", "hunter");
  Put("Units/v1..2.txt", "dots in a name");
  Put("Units/Real.txt", "real");
  // Written next to the root, not below it, so the links that follow have a real file to reach. A
  // null result then means refusal and not a missing target.
  WriteBytes(tmp_ / "outside/secret.txt", "secret");
  fs::create_directory_symlink(tmp_ / "outside", root_ / "escape");
  fs::create_symlink(tmp_ / "outside/secret.txt", root_ / "Units/Leak.txt");
  fs::create_symlink(root_ / "Units/Real.txt", root_ / "Units/Alias.txt");

  struct Case {
    std::string path;
    bool refused;
  };
  // The explicit length 14 covers the 12 characters of "Units/Hunter", the NUL and the "x".
  // Without it the string would end at the NUL and become the valid path "Units/Hunter".
  const std::vector<Case> cases = {
      {"..", true},
      {"a/../b", true},
      {"../outside/secret", true},
      {"Units/../../outside/secret", true},
      {"/etc/passwd", true},
      {(root_ / "Units/Hunter").string(), true},
      {std::string("Units/Hunter\0x", 14), true},
      {"Units\\Hunter", true},
      {"escape/secret", true},  // folder symlink leading out
      {"Units/Leak", true},     // file symlink leading out
      {"Units/Hunter", false},
      {"./Units//Hunter/", false},
      {"Units/v1..2", false},
      {"Units/Alias", false},  // symlink that stays inside
  };
  for (const Case& c : cases) {
    errors_.clear();
    const TextAsset* asset = Resources::Load<TextAsset>(c.path);
    if (c.refused) {
      EXPECT_EQ(asset, nullptr) << c.path;
      // One load gives one report, even though TextAsset has several extensions to try.
      EXPECT_EQ(errors_.size(), 1u) << c.path;
    } else {
      EXPECT_NE(asset, nullptr) << c.path;
      EXPECT_TRUE(errors_.empty()) << c.path << ": " << (errors_.empty() ? "" : errors_[0]);
    }
  }
  EXPECT_EQ(Text(Resources::Load<TextAsset>("Units/Alias")), "real");

  // The lexical refusals come from the resolver itself.
  EXPECT_FALSE(Paths::ResolveResource("a/../b"));
  EXPECT_FALSE(Paths::ResolveResource("escape/secret.txt"));
  EXPECT_EQ(Paths::ResolveResource("Units/Hunter.txt"), root_ / "Units/Hunter.txt");
}

TEST_F(ResourcesTest, EachResolutionSeesTheLinksOnDiskNow) {
  // Relative links take the kernel's confined walk; absolute ones the full check: both must agree.
  Put("Units/Real.txt", "real");
  // Gives the later swapped path an existing target outside the root, so its refusal cannot be
  // explained by a missing file.
  WriteBytes(tmp_ / "outside/Units/Real.txt", "secret");
  WriteBytes(tmp_ / "outside/Real.txt", "secret");
  // Link targets are relative to the folder holding the link: from res/Units, "../../outside"
  // climbs to the temporary directory and leaves the root, while ".." for Parent stops at the root
  // itself.
  fs::create_directory_symlink("../../outside", root_ / "Units/Up");
  fs::create_directory_symlink("..", root_ / "Units/Parent");
  fs::create_symlink("Real.txt", root_ / "Units/Near.txt");
  fs::create_symlink("Gone.txt", root_ / "Units/Dangling.txt");
  // The flag says whether the path stays inside, not whether a file exists. A dangling link, a
  // missing folder and a name below a regular file all resolve, but Units/Up/Missing/More.txt does
  // not, because the link leaves the root before the missing part is reached.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"Units/Up/Real.txt", false},       {"Units/Up", false},
      {"Units/Up/Missing/More.txt", false}, {"Units/Parent/Units/Real.txt", true},
      {"Units/Near.txt", true},           {"Units/Dangling.txt", true},
      {"Units/Missing/More.txt", true},   {"Units/Real.txt/Below", true},
  };
  for (const auto& [path, inside] : cases) EXPECT_EQ(Paths::ResolveResource(path).has_value(), inside) << path;

  // A path answered once, then swapped for a link leading out, is refused on the next look-up.
  ASSERT_TRUE(Paths::ResolveResource("Units/Real.txt"));
  ASSERT_TRUE(Paths::ResolveResource("Mods/New.txt"));
  // Moving the real folder away frees the name for a link, so the same spelling now leads
  // elsewhere.
  fs::rename(root_ / "Units", tmp_ / "old-units");
  fs::create_directory_symlink(tmp_ / "outside/Units", root_ / "Units");
  fs::create_directory_symlink("../outside", root_ / "Mods");
  errors_.clear();
  EXPECT_FALSE(Paths::ResolveResource("Units/Real.txt"));
  EXPECT_FALSE(Paths::ResolveResource("Mods/New.txt"));
  EXPECT_EQ(Resources::Load<TextAsset>("Units/Real"), nullptr);
  // Two direct resolutions and one Load, each reporting once; the vector was cleared because the
  // table above also logged refusals.
  EXPECT_EQ(errors_.size(), 3u);
  // Removes the link itself and leaves its target alone. The next case puts the link in the last
  // component, directly under the root.
  fs::remove(root_ / "Units");
  fs::create_symlink(tmp_ / "outside/Real.txt", root_ / "Real.txt");
  EXPECT_FALSE(Paths::ResolveResource("Real.txt"));
}

TEST_F(ResourcesTest, LoadCachesPerPathAndReportsMissing) {
  Put("Config/Balance.txt", "v1");
  const TextAsset* first = Resources::Load<TextAsset>("Config/Balance");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "Balance");

  // The file changes after the first load, so getting the same pointer with "v1" shows the disk
  // was not read again. The "./Config//Balance" spelling reaches the same entry.
  Put("Config/Balance.txt", "v2");
  EXPECT_EQ(Resources::Load<TextAsset>("Config/Balance"), first);
  EXPECT_EQ(Resources::Load<TextAsset>("./Config//Balance"), first);
  EXPECT_EQ(Text(first), "v1");
  EXPECT_TRUE(errors_.empty());

  EXPECT_EQ(Resources::Load<TextAsset>("Config/Nope"), nullptr);
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_EQ(Resources::Load<TextAsset>(""), nullptr);
  EXPECT_EQ(errors_.size(), 2u);

  errors_.clear();
  EXPECT_TRUE(Resources::Exists<TextAsset>("Config/Balance"));
  EXPECT_FALSE(Resources::Exists<TextAsset>("Config/Nope"));
  // Exists answers per type and, unlike Load, a negative answer logs nothing.
  EXPECT_FALSE(Resources::Exists<JsonAsset>("Config/Balance"));  // only a .txt there
  EXPECT_TRUE(errors_.empty());

  // A miss is remembered (no file-system walk when asked again) until the path is unloaded.
  Put("Config/Nope.txt", "late");
  EXPECT_FALSE(Resources::Exists<TextAsset>("Config/Nope"));
  EXPECT_EQ(Resources::Load<TextAsset>("Config/Nope"), nullptr);
  EXPECT_EQ(errors_.size(), 1u) << "a remembered miss still reports itself";
  EXPECT_TRUE(Resources::Exists<TextAsset>("Config/Balance"));
  Resources::Unload("Config/Nope");
  EXPECT_TRUE(Resources::Exists<TextAsset>("Config/Nope"));
  Put("Config/Later.txt", "later");
  // Config/Later has a .txt but no .json, so this records a miss for JsonAsset alone.
  EXPECT_FALSE(Resources::Exists<JsonAsset>("Config/Later"));
  ASSERT_NE(Resources::Load<TextAsset>("Config/Later"), nullptr) << "another type's miss does not hide it";
}

TEST_F(ResourcesTest, ExtensionsAreTriedInOrder) {
  Put("Data/Table.csv", "csv");
  Put("Data/Table.txt", "txt");
  EXPECT_EQ(Text(Resources::Load<TextAsset>("Data/Table")), "txt");
  Put("Data/Table.json", "\"json\"");
  // Without this the cached .txt asset would be returned. The two results together fix the order
  // as .json, then .txt, then .csv.
  Resources::Unload("Data/Table");
  EXPECT_EQ(Text(Resources::Load<TextAsset>("Data/Table")), "\"json\"");
}

TEST_F(ResourcesTest, LoadAllListsOneFolderInNameOrder) {
  Put("Units/b.txt", "b");
  Put("Units/a.json", "a-json");
  Put("Units/a.txt", "a-txt");  // same name as a.json: one asset, chosen as Load would
  Put("Units/B.csv", "B");
  Put("Units/a-b.txt", "a-b");
  Put("Units/icon.png", "not text");
  Put("Units/sub/deep.txt", "not listed");

  std::vector<TextAsset*> all = Resources::LoadAll<TextAsset>("Units");
  std::vector<std::string> names, texts;
  for (TextAsset* a : all) {
    names.push_back(a->name());
    texts.emplace_back(a->text());
  }
  // The order follows file names with their extensions, compared by byte: "B" sorts before
  // lowercase letters, and "a-b.txt" comes before "a.json" because '-' (0x2D) is less than '.'
  // (0x2E). Sorting the bare names would put "a" before "a-b".
  EXPECT_EQ(names, (std::vector<std::string>{"B", "a-b", "a", "b"}));
  EXPECT_EQ(texts, (std::vector<std::string>{"B", "a-b", "a-json", "b"}));
  ASSERT_EQ(all.size(), 4u);
  // LoadAll and Load share cache entries, so pointers match and not just contents.
  EXPECT_EQ(Resources::Load<TextAsset>("Units/a"), all[2]);
  EXPECT_EQ(Resources::LoadAll<TextAsset>("Units/"), all);

  EXPECT_EQ(Resources::LoadAll<JsonAsset>("Units").size(), 0u);  // a.json is not valid JSON
  EXPECT_TRUE(Resources::LoadAll<TextAsset>("Missing").empty());
  // The path leads back to the same folder, but it does so through "..", which is refused.
  EXPECT_TRUE(Resources::LoadAll<TextAsset>("../res/Units").empty());
}

TEST_F(ResourcesTest, UnloadDropsEveryTypeAtOnePath) {
  Put("Config/A.json", R"({"v":1})");
  Put("Config/B.json", R"({"v":1})");
  ASSERT_NE(Resources::Load<TextAsset>("Config/A"), nullptr);
  ASSERT_NE(Resources::Load<JsonAsset>("Config/A"), nullptr);
  ASSERT_NE(Resources::Load<JsonAsset>("Config/B"), nullptr);
  Put("Config/A.json", R"({"v":2})");
  Put("Config/B.json", R"({"v":2})");

  Resources::Unload("Config/A");
  EXPECT_EQ(Text(Resources::Load<TextAsset>("Config/A")), R"({"v":2})");
  EXPECT_EQ(Resources::Load<JsonAsset>("Config/A")->json()["v"], 2);
  // The file already holds 2, so reading 1 shows that unloading Config/A left its neighbour
  // cached.
  EXPECT_EQ(Resources::Load<JsonAsset>("Config/B")->json()["v"], 1);

  Resources::UnloadAll();
  EXPECT_EQ(Resources::Load<JsonAsset>("Config/B")->json()["v"], 2);
}

TEST_F(ResourcesTest, TextAssetKeepsExactBytes) {
  // The length is needed because the first byte is NUL; a plain C string would be empty.
  const std::string blob("\x00\x01\xff\xfe\n", 5);
  Put("Raw/blob.bytes", blob);
  Put("Raw/bom.txt", "\xEF\xBB\xBFname,score\n");
  const TextAsset* b = Resources::Load<TextAsset>("Raw/blob");
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->bytes().size(), 5u);
  EXPECT_EQ(b->bytes()[0], 0x00);
  // Holds only if the elements are unsigned; a signed char would compare as -1.
  EXPECT_EQ(b->bytes()[2], 0xff);
  EXPECT_EQ(b->text(), blob);

  const TextAsset* bom = Resources::Load<TextAsset>("Raw/bom");
  ASSERT_NE(bom, nullptr);
  EXPECT_EQ(bom->text(), "name,score\n");
  // text() leaves out the 3-byte UTF-8 mark while bytes() keeps it: 3 + 11 = 14.
  EXPECT_EQ(bom->bytes().size(), 14u);
}

TEST_F(ResourcesTest, JsonAssetParsesOrReportsOnce) {
  Put("Config/Good.json", R"({"speed": 2.5, "names": ["a", "b"]})");
  Put("Config/Bad.json", R"({"speed": )");
  const JsonAsset* good = Resources::Load<JsonAsset>("Config/Good");
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(good->name(), "Good");
  EXPECT_DOUBLE_EQ(good->json()["speed"].get<double>(), 2.5);
  EXPECT_EQ(good->json()["names"][1], "b");

  EXPECT_EQ(Resources::Load<JsonAsset>("Config/Bad"), nullptr);
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_NE(Resources::Load<TextAsset>("Config/Bad"), nullptr);  // the text is still readable
}

TEST_F(ResourcesTest, LoaderFailuresAreContained) {
  Put("Misc/p.probe", "probe");
  Probe::loads = 0;

  Probe::mode = "fail";
  EXPECT_EQ(Resources::Load<Probe>("Misc/p"), nullptr);
  EXPECT_EQ(Resources::Load<Probe>("Misc/p"), nullptr);
  // Contrast with a missing file, whose miss is remembered: here the loader runs again on each
  // request.
  EXPECT_EQ(Probe::loads, 2);  // a failure is not cached
  EXPECT_EQ(errors_.size(), 2u);

  errors_.clear();
  Probe::mode = "throw";
  EXPECT_EQ(Resources::Load<Probe>("Misc/p"), nullptr);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("probe exploded"), std::string::npos);

  errors_.clear();
  Probe::mode = "self";
  // The nested Load inside the loader must be turned down before LoadResource is entered again,
  // otherwise the calls would never end. That nested refusal is the single error, since the loader
  // itself returns null silently.
  EXPECT_EQ(Resources::Load<Probe>("Misc/p"), nullptr);
  EXPECT_EQ(errors_.size(), 1u);

  Probe::mode.clear();
  // Succeeding on the same path shows that the earlier refusal, exception and self-request left
  // nothing behind that blocks it.
  const Probe* p = Resources::Load<Probe>("Misc/p");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->content, "probe");
  EXPECT_EQ(Resources::Load<TextAsset>("Misc/p"), nullptr);  // .probe is not a text extension
}

TEST_F(ResourcesTest, IndexedFolderAnswersWithoutTheFileSystem) {
  Put("Art/A/Idle.txt", "idle");
  Put("Art/A/Idle.csv", "idle csv");
  Put("Art/A/Set/Walk.json", "\"walk\"");
  Put("Other/B.txt", "b");
  ASSERT_TRUE(Resources::IndexFolder("./Art/"));
  EXPECT_TRUE(Resources::IndexFolder("Art/A")) << "already covered";

  // Snapshot of the lookup counter, taken after indexing; the loop must leave it unchanged, for
  // missing paths as well as found ones.
  const uint64_t before = Paths::ResourceFileLookups();
  struct Case {
    const char* path;
    bool exists;
    const char* text;  // what Load gives, extensions in their order
  };
  // Idle has both .txt and .csv, and .txt wins as in an ordinary load. Art/A is a folder, so it is
  // no asset, and Art/A/Set/Idle is not confused with the Idle one level up.
  const Case cases[] = {
      {"Art/A/Idle", true, "idle"},      {"Art/A/Set/Walk", true, "\"walk\""}, {"Art/A/Run", false, "<null>"},
      {"Art/A/Set/Idle", false, "<null>"}, {"Art/A", false, "<null>"},         {"Art/Nope/X", false, "<null>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Resources::Exists<TextAsset>(c.path), c.exists) << c.path;
    EXPECT_EQ(Text(Resources::Load<TextAsset>(c.path)), c.text) << c.path;
  }
  EXPECT_EQ(Paths::ResourceFileLookups(), before) << "every answer came from the listing";
  EXPECT_TRUE(Resources::Exists<TextAsset>("Other/B"));
  EXPECT_GT(Paths::ResourceFileLookups(), before) << "outside the folder the file system is asked";

  // A file added later is seen once the folder (or a path in it) is unloaded, and the listing is gone.
  Put("Art/A/Run.txt", "run");
  EXPECT_FALSE(Resources::Exists<TextAsset>("Art/A/Run"));
  Resources::Unload("Art/A/Run");
  EXPECT_EQ(Text(Resources::Load<TextAsset>("Art/A/Run")), "run");
  // With Idle.txt gone, the fallback to "idle csv" needs both the cached asset and any old listing
  // to have been dropped.
  fs::remove(root_ / "Art/A/Idle.txt");
  Resources::UnloadAll();
  EXPECT_EQ(Text(Resources::Load<TextAsset>("Art/A/Idle")), "idle csv");
}

TEST_F(ResourcesTest, FolderIndexRefusesLinksAndBadPaths) {
  Put("Art/A/Idle.txt", "idle");
  fs::create_directories(tmp_ / "outside");
  WriteBytes(tmp_ / "outside/Secret.txt", "secret");
  fs::create_directory_symlink(tmp_ / "outside", root_ / "Art/Linked");
  EXPECT_FALSE(Resources::IndexFolder("Art")) << "a link inside keeps every look-up checked";
  EXPECT_EQ(Resources::Load<TextAsset>("Art/Linked/Secret"), nullptr);
  // Refusing the index does not disable the folder: ordinary look-ups still work, and the linked
  // one is still refused.
  EXPECT_EQ(Text(Resources::Load<TextAsset>("Art/A/Idle")), "idle");
  errors_.clear();
  // Covers an empty path, one that leaves the root, an absolute one, a missing folder and a file
  // in place of a folder.
  for (const char* bad : {"", "../res/Art", "/abs", "Missing", "Art/A/Idle.txt"})
    EXPECT_FALSE(Resources::IndexFolder(bad)) << bad;
  EXPECT_FALSE(errors_.empty());
}

TEST(PathsNormalSpelling, OnlyPathsThatNormaliseToThemselvesSkipTheKey) {
  // A path taken as its own key must be exactly what normalising would give, or the cache would hold
  // one resource under two spellings (or a refused path under any).
  const std::vector<std::pair<std::string, bool>> cases = {
      {"Units/Hunter", true},  {"Units/v1..2", true},     {"a", true},           {"", false},
      {".", false},            {"./Units/Hunter", false}, {"Units//Hunter", false}, {"Units/Hunter/", false},
      {"/Units", false},       {"Units/./Hunter", false}, {"a/../b", false},     {"..", false},
      {"Units\\Hunter", false}, {std::string("Units/Hun\0ter", 13), false},
  };
  for (const auto& [path, normal] : cases) {
    EXPECT_EQ(Paths::IsNormalResourcePath(path), normal) << path;
    // The empty path is its own spelling too, but never a resource: it keeps the slow path and its error.
    if (path.empty()) continue;
    // A refused path gives an empty optional and a respelled one gives a different string, so both
    // compare unequal. For "./Units/Hunter" the result differs from the input, matching the false
    // in the table.
    EXPECT_EQ(Paths::NormalizeResourcePath(path) == std::optional<std::string>(path), normal) << path;
  }
}

TEST(PathsDataDir, DefaultsUnderXdgDataHomeWithPrivateMode) {
  fs::path tmp = UniqueTempDir("mb-xdg");
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer from getenv; afterwards old is only tested
  // for null.
  std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", (tmp / "share").c_str(), 1);

  // An empty path drops any explicit directory, so the next DataDir call works from the
  // environment set above.
  Paths::SetDataDir({});
  fs::path dir = Paths::DataDir();
  EXPECT_EQ(dir, tmp / "share" / "mythbattle");
  EXPECT_TRUE(fs::is_directory(dir));
  // The mask keeps the nine permission bits, so equality with owner_all (0700) also requires that
  // group and others have none.
  EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);

  Paths::SetDataDir(tmp / "explicit" / "nested");
  EXPECT_EQ(Paths::DataDir(), tmp / "explicit" / "nested");
  EXPECT_TRUE(fs::is_directory(tmp / "explicit" / "nested"));

  // Unset and empty are different states, so a variable that was absent is removed again. The
  // environment is restored before the last SetDataDir so that later default look-ups see the
  // original value.
  if (old) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
  Paths::SetDataDir({});
  fs::remove_all(tmp);
}

}  // namespace

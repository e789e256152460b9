// Every picture the game names is served by a file in resources/: the picture fields of templates,
// scenes and content assets (a component's object references excepted), the picture paths written in
// the code, and the paths the code builds from numbers, expanded over their known ranges. A path pattern
// in the code that no listed range expands is a fault of this list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/PathObjectConstants.h"
#include "data/BaseItem.h"
#include "data/ItemType.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Reflection.h"
#include "engine/io/Paths.h"
#include "engine/io/Resources.h"
#include "engine/ui/Sprite.h"
#include "screens/character/PanelCharView.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The scans below read this folder directly, and the fixture gives the same one to the engine, so
// the names found and the files that serve them come from one tree.
const fs::path kResources = fs::path(MB_SOURCE_DIR) / "resources";
// Folders of game code.
const char* const kCodeFolders[] = {"abilities", "app",     "battle",     "core",     "data",  "liveops",
                                    "screens",   "services", "tournament", "tutorial", "tools"};

// A file that cannot be opened gives an empty string, which the JSON callers then see as a
// discarded document.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string Lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Matches anywhere in the key and ignores case, so "spriteX2" and "charsAvatar" count.
// "iconOffsetX" counts too, but CollectJson takes only strings, so its number is never collected.
bool IsPictureKey(const std::string& key) {
  const std::string k = Lower(key);
  return k.find("sprite") != std::string::npos || k.find("icon") != std::string::npos ||
         k.find("avatar") != std::string::npos;
}

// The fields of a component type that hold object references (paths inside a template), not pictures.
class RefFieldNames : public engine::FieldVisitor {
 public:
  std::set<std::string> names;

 protected:
  // Plain values are passed over; only the single references and reference lists below leave their
  // names in the set.
  void VisitValue(const char*, void*, const ValueOps&) override {}
  void VisitRef(const char* name, engine::HandleBase&, const engine::RefTarget&) override { names.insert(name); }
  void VisitRefList(const char* name, const RefListOps&, const engine::RefTarget&) override { names.insert(name); }
};

// Creates a throwaway component of the type and lets it report its fields to the visitor, once per
// type. An unknown type, or one without a creator, gets an empty set, so none of its picture keys
// are excluded. The returned reference stays valid as the cache grows, because std::map does not
// move its entries.
const std::set<std::string>& RefFieldsOf(const std::string& type) {
  static std::map<std::string, std::set<std::string>> cache;
  auto it = cache.find(type);
  if (it != cache.end()) return it->second;
  RefFieldNames visitor;
  if (const engine::ComponentType* t = engine::ComponentRegistry::Find(type); t && t->create) {
    std::unique_ptr<engine::Component> c = t->create();
    c->Fields(visitor);
  }
  return cache[type] = visitor.names;
}

// Picture paths in one JSON document, with where they were found.
void CollectJson(const json& node, const std::string& where, const std::set<std::string>* refs,
                 std::map<std::string, std::string>& out) {
  if (node.is_array()) {
    // The reference names are dropped here: they describe the direct fields of one component, not
    // objects nested in its lists.
    for (const json& e : node) CollectJson(e, where, nullptr, out);
    return;
  }
  if (!node.is_object()) return;
  const std::set<std::string>* own = refs;
  for (const auto& [key, value] : node.items()) {
    // Each component is visited with the reference fields of its own type. The continue then keeps
    // the array from being walked a second time without them, which would report object references
    // as pictures. Entries without a string "type" are left out.
    if (key == "components" && value.is_array()) {
      for (const json& c : value) {
        if (c.is_object() && c.contains("type") && c["type"].is_string())
          CollectJson(c, where + " (" + c["type"].get<std::string>() + ")", &RefFieldsOf(c["type"].get<std::string>()), out);
      }
      continue;
    }
    // For a ButtonSpeedUp, "icon" is a reference field and is excluded, while "spriteX2" stays a
    // picture.
    const bool picture = IsPictureKey(key) && !(own && own->count(key));
    // Empty strings are ignored, so a picture field left blank is no failure. emplace keeps the
    // first place that named a path, and that is the one a failure message shows.
    if (picture && value.is_string() && !value.get<std::string>().empty()) out.emplace(value.get<std::string>(), where + " " + key);
    if (picture && value.is_array())
      for (const json& e : value)
        if (e.is_string() && !e.get<std::string>().empty()) out.emplace(e.get<std::string>(), where + " " + key);
    // Nested values start without exclusions, so a child object is judged only by its own
    // component types.
    if (value.is_object() || value.is_array()) CollectJson(value, where, nullptr, out);
  }
}

std::map<std::string, std::string> JsonPicturePaths() {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(kResources)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    // generic_string uses forward slashes on every platform, which the folder prefixes tested next
    // rely on.
    const std::string rel = fs::relative(e.path(), kResources).generic_string();
    if (rel.rfind("Localization/", 0) == 0 || rel.rfind("settings/", 0) == 0) continue;
    const json j = json::parse(ReadFile(e.path()), nullptr, false);
    if (!j.is_discarded()) CollectJson(j, rel, nullptr, out);
  }
  return out;
}

// The paths the code builds at run time, over the ranges the game uses.
std::map<std::string, std::string> BuiltPicturePaths() {
  std::map<std::string, std::string> out;
  // A builder that returns an empty path adds nothing, and when two calls build the same path the
  // first label is kept.
  auto add = [&](const std::string& path, const std::string& where) {
    if (!path.empty()) out.emplace(path, where);
  };
  const json books = json::parse(ReadFile(kResources / "MagicBookData.json"), nullptr, false);
  // Falls back to 0 when the book file is unreadable or has no "bookItems"; the expectation below
  // then fails instead of the book loop quietly doing nothing.
  const int bookCount = books.is_object() && books.contains("bookItems") ? static_cast<int>(books["bookItems"].size()) : 0;
  EXPECT_GT(bookCount, 2);
  // 94 ids in three separate runs: 82 from 0 to 81, then six from 1000 and six from 1100.
  std::vector<int> artifacts;
  for (int id = 0; id <= 81; ++id) artifacts.push_back(id);
  for (int id = 1000; id <= 1005; ++id) artifacts.push_back(id);
  for (int id = 1100; id <= 1105; ++id) artifacts.push_back(id);
  using IT = ItemType;
  const IT plain[] = {IT::Coin,          IT::Exp,           IT::TreaSureChest,    IT::RemoveAds,    IT::SpeedUpBattle,
                      IT::CampaignStar,  IT::MagicBookPack1, IT::MagicBookPack2,  IT::MagicBookPack3, IT::ArtifactPack1,
                      IT::ArtifactPack2, IT::ArtifactPack3,  IT::PandoraChest,    IT::PopupPromoSelect, IT::ChrismasSock,
                      IT::ChrismasCandy, IT::ChrismasBell,   IT::TournamentChest, IT::Crystal};
  for (IT t : plain) {
    add(PathObjectConstants::Icon(BaseItem(0, 1, t)), "Icon(" + ItemTypeName(t) + ")");
    // These four types are asked for their large icon only, so 15 of the 19 listed types have a
    // small icon checked.
    if (t != IT::RemoveAds && t != IT::SpeedUpBattle && t != IT::TournamentChest && t != IT::Crystal)
      add(PathObjectConstants::SmallIcon(BaseItem(0, 1, t)), "SmallIcon(" + ItemTypeName(t) + ")");
  }
  for (int id = 0; id < bookCount; ++id) {
    add(PathObjectConstants::Icon(BaseItem(id, 1, IT::MagicBook)), "Icon(MagicBook " + std::to_string(id) + ")");
    add(PathObjectConstants::SmallIcon(BaseItem(id, 1, IT::MagicBook)), "SmallIcon(MagicBook " + std::to_string(id) + ")");
  }
  for (int id : artifacts) add(PathObjectConstants::Icon(BaseItem(id, 1, IT::Artifact)), "Icon(Artifact " + std::to_string(id) + ")");
  for (int set : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1000, 1001}) {
    add(PathObjectConstants::IconArtifactClassType(set), "IconArtifactClassType");
    add(PathObjectConstants::FullEquipArtifactIcon(set), "FullEquipArtifactIcon");
  }
  // The character view's rows: each class's skills with a row, three talents per class.
  const std::pair<UnitType, int> skills[] = {{UnitType::Hunter, 1},  {UnitType::SwordMan, 1}, {UnitType::Bowman, 1},
                                             {UnitType::Hoplite, 2}, {UnitType::Priest, 3},   {UnitType::Cyclops, 2}};
  // Adds one path per skill row, ten in all (1+1+1+2+3+2). A class that gains a row needs its
  // count raised here, or the new icon goes unchecked.
  for (const auto& [type, count] : skills)
    for (int i = 0; i < count; ++i) add(PanelCharView::SkillIconPath(type, i), "SkillIconPath");
  // Seven class values with three talents each, 21 paths.
  for (int type = 0; type <= 6; ++type)
    for (int i = 0; i < 3; ++i) add(PanelCharView::TalentIconPath(static_cast<UnitType>(type), i), "TalentIconPath");
  for (int i = 0; i <= 12; ++i) add(PathObjectConstants::GetAvatarIcon(i), "GetAvatarIcon");
  // The neutral flag and a few countries; any other code shows the neutral one.
  for (const char* code : {"default", "fr", "gb", "us", "vn"}) add(PathObjectConstants::GetCountry(code), "GetCountry");
  for (int i = 0; i <= 7; ++i) add(PathObjectConstants::GetIconRankTournament(i), "GetIconRankTournament");
  for (int i = 0; i <= 4; ++i) add(PathObjectConstants::GetEmoji(i), "GetEmoji");
  return out;
}

// String literals of the code that look like resource paths ("Icons/icon_exp", "Icons/magic_book/item_magic_").
std::map<std::string, std::string> CodeLiterals() {
  std::map<std::string, std::string> out;
  for (const char* folder : kCodeFolders) {
    const fs::path dir = fs::path(MB_SOURCE_DIR) / folder;
    if (!fs::exists(dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const std::string text = ReadFile(e.path());
      // Steps from literal to literal: at is moved to the closing quote below, so the next search
      // starts behind it and does not take a closing quote for an opening one.
      for (size_t at = text.find('"'); at != std::string::npos; at = text.find('"', at + 1)) {
        size_t end = at + 1;
        while (end < text.size() && text[end] != '"' && text[end] != '\n') {
          // A backslash skips the character after it as well, so an escaped quote does not end the
          // literal.
          if (text[end] == '\\') ++end;
          ++end;
        }
        if (end >= text.size() || text[end] != '"') break;
        const std::string lit = text.substr(at + 1, end - at - 1);
        at = end;
        // The slash test comes first, so an empty literal is dropped before front() is called on
        // it.
        if (lit.find('/') == std::string::npos || lit.front() == '/') continue;
        // Only letters, digits, underscores and slashes pass. This drops include paths such as
        // "core/PathObjectConstants.h" because of their dot, and messages because of their spaces.
        if (!std::all_of(lit.begin(), lit.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '/'; }))
          continue;
        out.emplace(lit, fs::relative(e.path(), MB_SOURCE_DIR).generic_string());
      }
    }
  }
  return out;
}

// "Battle/MainMenu/SpeedX2" gives "Battle". Without a slash find returns npos, and the whole
// string is the root.
std::string RootOf(const std::string& path) { return path.substr(0, path.find('/')); }

// A folder holds only pictures (and their notes) when it exists; a folder still missing counts too.
bool PictureFolder(const std::string& root) {
  const fs::path dir = kResources / root;
  // Counting a missing folder keeps its literals in the check, so pictures whose whole folder is
  // gone are still reported.
  if (!fs::exists(dir)) return true;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    const std::string name = e.path().filename().string(), ext = e.path().extension().string();
    // One file of any other kind rules the folder out, since a code literal under it might name
    // something that is not a picture.
    if (ext != ".svg" && ext != ".png" && ext != ".md" && name.find(".sprite.json") == std::string::npos) return false;
  }
  return true;
}

// Runs each test with the engine's resource root on kResources. Resources is reset after the root
// is set and again before the old one returns, so both resets happen under the test's root.
class SpritePathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = engine::Paths::ResourcesRoot();
    engine::Paths::SetResourcesRoot(kResources.string());
    engine::Resources::Reset();
  }
  void TearDown() override {
    engine::Resources::Reset();
    engine::Paths::SetResourcesRoot(saved_);
  }
  fs::path saved_;
};

TEST_F(SpritePathsTest, EveryPictureTheGameNamesIsServedByAFile) {
  const std::map<std::string, std::string> fromJson = JsonPicturePaths();
  const std::map<std::string, std::string> built = BuiltPicturePaths();
  // Templates and scenes name dozens of pictures, the code builds a couple of hundred.
  EXPECT_GT(fromJson.size(), 60u);
  // The two lower bounds catch a scan that finds too little, which would otherwise let the checks
  // below pass on a nearly empty list.
  EXPECT_GT(built.size(), 150u);
  std::map<std::string, std::string> all = fromJson;
  // insert does not overwrite, so a path named by both a template and the code is reported with
  // its template.
  all.insert(built.begin(), built.end());

  // The folders of the pictures known so far decide which code literals are taken for pictures; a
  // literal under any other root is ignored.
  std::set<std::string> roots;
  for (const auto& [path, where] : all)
    if (PictureFolder(RootOf(path))) roots.insert(RootOf(path));
  int literals = 0, patterns = 0;
  for (const auto& [lit, where] : CodeLiterals()) {
    if (!roots.count(RootOf(lit))) continue;
    if (fs::is_directory(kResources / lit)) continue;  // a folder listed whole, not a picture
    // A literal with such an ending is a prefix that the code completes at run time, so it is
    // never looked up as a file itself.
    if (lit.back() == '_' || lit.back() == '/') {
      ++patterns;
      // "Icons/magic_book/item_magic_" is covered if a built path such as
      // "Icons/magic_book/item_magic_0" begins with it. Only built paths count: a template that
      // names one such picture does not show that the range is listed.
      const bool expanded = std::any_of(built.begin(), built.end(), [&](const auto& p) { return p.first.rfind(lit, 0) == 0; });
      EXPECT_TRUE(expanded) << "'" << lit << "' (" << where << ") builds paths over a range this test does not list";
      continue;
    }
    ++literals;
    all.emplace(lit, where);
  }
  EXPECT_GT(literals, 10) << "the code's own picture paths";
  EXPECT_GT(patterns, 2) << "the code's path patterns";

  for (const auto& [path, where] : all) {
    // A missing file is reported once with its source and skipped, so the load check below speaks
    // only of files that exist but fail to load.
    if (!engine::Resources::Exists<engine::Sprite>(path)) {
      ADD_FAILURE() << "no file serves '" << path << "' (named by " << where << ")";
      continue;
    }
    EXPECT_NE(engine::Resources::Load<engine::Sprite>(path), nullptr) << path << " does not load";
    // Screen pictures are drawn as they are: the world's team key colour would show as magenta.
    if (RootOf(path) != "Art" && RootOf(path) != "CharacterTextures" && fs::exists(kResources / (path + ".svg"))) {
      // The text is lower-cased first, so the colour is found in either case. Only SVG sources are
      // searched.
      EXPECT_EQ(Lower(ReadFile(kResources / (path + ".svg"))).find("#ff00ff"), std::string::npos) << path;
    }
  }
}

// The scan itself: a component's object references are not pictures, a picture field of a config asset
// is, and lists of pictures count each entry.
TEST_F(SpritePathsTest, TheScanTellsPicturesFromObjectReferences) {
  const json prefab = json::parse(R"({"name":"P","components":[
      {"type":"ButtonSpeedUp","icon":"SpeedUp","spriteX2":"Battle/MainMenu/SpeedX2"}],
    "children":[{"name":"SpeedUp","components":[{"type":"Image","sprite":"Art/Icons/Pause"}]}],
    "bookItems":[{"icon":"Icons/magic_book/item_magic_0","iconOffsetX":3}],
    "charsAvatar":["Art/Icons/Portrait_Hunter",""]})");
  std::map<std::string, std::string> out;
  CollectJson(prefab, "fixture", nullptr, out);
  // Four of the seven values remain: "SpeedUp" is an object reference, "iconOffsetX" holds a
  // number and the last avatar entry is empty.
  std::set<std::string> got;
  for (const auto& [p, w] : out) got.insert(p);
  EXPECT_EQ(got, (std::set<std::string>{"Battle/MainMenu/SpeedX2", "Art/Icons/Pause", "Icons/magic_book/item_magic_0",
                                        "Art/Icons/Portrait_Hunter"}));
}

}  // namespace

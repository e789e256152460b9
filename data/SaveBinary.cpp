/*
 * Turns a player record into an NRBF byte stream and back, and checks the values of a restored
 * one. A single member walk, VisitMembers, drives three visitors: BinaryWriter builds graph
 * objects, BinaryReader fills a record, and ClassCollector gathers the class names a stream may
 * hold. TypeOf gives the writer and the collector the same declared type for a member, so the
 * names written and the names allowed agree. ByteArrayToObject does not call
 * ValidateRestoredRecord; a caller that wants the value checks runs them on the result.
 */
#include "data/SaveBinary.h"

#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <type_traits>

#include "data/BattleStaticsData.h"
#include "data/DataUtility.h"
#include "data/SaveJson.h"
#include "engine/core/Log.h"
#include "platform/nrbf/Collections.h"
#include "platform/nrbf/ObjectBuilder.h"
#include "platform/nrbf/ObjectReader.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace nrbf = platform::nrbf;

namespace {

// --- class names: one per record type; a type without one does not compile ---
template <class T>
struct BinaryName {
  // The condition depends on T, so it fires only when this primary template is instantiated, that
  // is, for a type without a specialization below.
  static_assert(sizeof(T) == 0, "record type without a binary class name");
};
// The stream name is the C++ identifier itself, so renaming a record type changes both what is
// written and what the reader expects.
#define SAVE_BINARY_NAME(Type)                        \
  template <>                                         \
  struct BinaryName<Type> {                           \
    static constexpr const char* value = #Type;       \
  }
SAVE_BINARY_NAME(PlayerRoammingData);
SAVE_BINARY_NAME(UnitRoammingData);
SAVE_BINARY_NAME(BaseItem);
SAVE_BINARY_NAME(SevenDayRewardRoamingData);
SAVE_BINARY_NAME(IAPRoamingData);
SAVE_BINARY_NAME(AnalyticsRoamingData);
SAVE_BINARY_NAME(BattleStaticsData);
SAVE_BINARY_NAME(SettingUserRoammingData);
SAVE_BINARY_NAME(MapUserRomaingData);
SAVE_BINARY_NAME(StageRankingUserItem);
SAVE_BINARY_NAME(QuestUserRoamingData);
SAVE_BINARY_NAME(QuestUserItem);
SAVE_BINARY_NAME(AdUserRoammingData);
SAVE_BINARY_NAME(EventQuestUserRoamingData);
SAVE_BINARY_NAME(EventQuestDayUserData);
SAVE_BINARY_NAME(BattleEventUserRoamingData);
SAVE_BINARY_NAME(BattleEventDayUserData);
SAVE_BINARY_NAME(BattleEventTierUserData);
SAVE_BINARY_NAME(BattleEventTierPackUserData);
SAVE_BINARY_NAME(PiggyAdsUserRoamingData);
SAVE_BINARY_NAME(PiggyAdsItemUserData);
SAVE_BINARY_NAME(ChestRoammingData);
SAVE_BINARY_NAME(ChrismasEventRoamingData);
SAVE_BINARY_NAME(TournamentRoamingData);
#undef SAVE_BINARY_NAME

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsSequence : std::false_type {};
template <class T>
struct IsSequence<std::vector<T>> : std::true_type {};
template <class T>
struct IsSequence<std::deque<T>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V>
struct IsMap<std::map<K, V>> : std::true_type {};

// BaseItem is visited through the free function SaveBaseItemMembers, so it is named here instead
// of relying on the SaveRecord concept.
template <class T>
constexpr bool IsRecord = SaveRecord<T> || std::is_same_v<T, BaseItem>;

// Maps a C++ type to its declared stream type, recursing through containers: for a vector of
// int32_t, the Int32 type goes into ListClassName, which yields the list's class name. An optional
// has no branch and would stop the build, so callers unwrap it first.
template <class T>
nrbf::TypeInfo TypeOf() {
  using P = nrbf::PrimitiveType;
  if constexpr (std::is_same_v<T, bool>) {
    return nrbf::TypeInfo::Of(P::Boolean);
  } else if constexpr (std::is_enum_v<T> || std::is_same_v<T, int32_t>) {
    return nrbf::TypeInfo::Of(P::Int32);
  } else if constexpr (std::is_same_v<T, int64_t>) {
    return nrbf::TypeInfo::Of(P::Int64);
  } else if constexpr (std::is_same_v<T, float>) {
    return nrbf::TypeInfo::Of(P::Single);
  } else if constexpr (std::is_same_v<T, double>) {
    return nrbf::TypeInfo::Of(P::Double);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return nrbf::TypeInfo::String();
  } else if constexpr (IsRecord<T>) {
    return nrbf::TypeInfo::Class(BinaryName<T>::value, kSaveLibrary);
  } else if constexpr (IsSequence<T>::value) {
    return nrbf::TypeInfo::SystemClass(nrbf::ListClassName(TypeOf<typename T::value_type>()));
  } else if constexpr (IsMap<T>::value) {
    return nrbf::TypeInfo::SystemClass(
        nrbf::DictionaryClassName(TypeOf<typename T::key_type>(), TypeOf<typename T::mapped_type>()));
  } else {
    static_assert(sizeof(T) == 0, "member type without a binary form");
  }
}

// Members of the record that the file leaves out.
template <class U, class V>
  requires std::is_same_v<std::remove_const_t<U>, UnitRoammingData>
void RuntimeMembers(U& u, V& v) {
  // U is deduced as const when writing and plain when reading, so one body serves both directions
  // for these directly accessible fields.
  v("mutationTalentRate", u.mutationTalentRate);
  v("mutationSpellRate", u.mutationSpellRate);
  v("ApplySkinArtifact", u.ApplySkinArtifact);
  v("PriorityUnitType", u.PriorityUnitType);
  v("troopClothTrial", u.troopClothTrial);
}
template <class V>
void RuntimeMembers(const PlayerRoammingData& r, V& v) {
  v("canShowRating", r.CanShowRating());
  v("isRatingLoaded", r.IsRatingLoaded());
}
// The reader needs an lvalue to fill and the flags sit behind getters and setters, so each goes
// through a local. The locals start with the current values: if the visitor skips a member after
// an error, the setter puts back what was there.
template <class V>
void RuntimeMembers(PlayerRoammingData& r, V& v) {
  bool canShowRating = r.CanShowRating();
  bool isRatingLoaded = r.IsRatingLoaded();
  v("canShowRating", canShowRating);
  v("isRatingLoaded", isRatingLoaded);
  r.SetCanShowRating(canShowRating);
  r.SetIsRatingLoaded(isRatingLoaded);
}
template <class V>
void RuntimeMembers(const SevenDayRewardRoamingData& r, V& v) {
  v("firstShowPopup", r.FirstShowPopup());
}
template <class V>
void RuntimeMembers(SevenDayRewardRoamingData& r, V& v) {
  bool firstShowPopup = r.FirstShowPopup();
  v("firstShowPopup", firstShowPopup);
  r.SetFirstShowPopup(firstShowPopup);
}
template <class V>
void RuntimeMembers(const SettingUserRoammingData& r, V& v) {
  v("canShowPopupEnableSpeed", r.CanShowPopupEnableSpeed());
  v("canShowPopupEnableSkill", r.CanShowPopupEnableSkill());
}
template <class V>
void RuntimeMembers(SettingUserRoammingData& r, V& v) {
  bool speed = r.CanShowPopupEnableSpeed();
  bool skill = r.CanShowPopupEnableSkill();
  v("canShowPopupEnableSpeed", speed);
  v("canShowPopupEnableSkill", skill);
  r.SetCanShowPopupEnableSpeed(speed);
  r.SetCanShowPopupEnableSkill(skill);
}
// Fallback for records without extra members. The overloads above are more specialized or more
// constrained, so overload resolution prefers them for their own types.
template <class T, class V>
void RuntimeMembers(T&, V&) {}

// T may be const (writing).
template <class T, class V>
void VisitMembers(T& record, V& v) {
  using R = std::remove_const_t<T>;
  if constexpr (std::is_same_v<R, BaseItem>) {
    SaveBaseItemMembers(record, v);
  } else {
    R::SaveMembers(record, v);
  }
  // Runs after the saved members, so the extra ones come last in a written object.
  RuntimeMembers(record, v);
}

// --- writing ---
class BinaryWriter {
 public:
  BinaryWriter(nrbf::Graph& graph, nrbf::ObjectBuilder& builder) : graph_(graph), builder_(builder) {}

  template <class T>
  void operator()(const char* key, const T& value) {
    if constexpr (IsOptional<T>::value) {
      using Inner = typename T::value_type;
      // An empty optional still states its inner type, so the member is declared the same way
      // whether or not it has a value.
      if (value) {
        builder_.Member(key, TypeOf<Inner>(), ValueOf(graph_, *value));
      } else {
        builder_.Null(key, TypeOf<Inner>());
      }
    } else {
      builder_.Member(key, TypeOf<T>(), ValueOf(graph_, value));
    }
  }

  // Builds one record as a graph object and returns a reference to it. Nested records pass through
  // here again during the visit, each with its own builder, so children are added before the
  // parent that refers to them.
  template <class T>
  static nrbf::Ref AddRecord(nrbf::Graph& graph, const T& record) {
    nrbf::ObjectBuilder builder(graph, BinaryName<T>::value, kSaveLibrary);
    BinaryWriter w(graph, builder);
    VisitMembers(record, w);
    return builder.Add();
  }

 private:
  template <class T>
  static nrbf::Value ValueOf(nrbf::Graph& graph, const T& value) {
    // Enumerations are not arithmetic types, so they need this explicit cast to the Int32 that
    // TypeOf declares for them.
    if constexpr (std::is_enum_v<T>) {
      return nrbf::Primitive{static_cast<int32_t>(value)};
    } else if constexpr (std::is_arithmetic_v<T>) {
      return nrbf::Primitive{value};
    } else if constexpr (std::is_same_v<T, std::string>) {
      return value;
    } else if constexpr (IsRecord<T>) {
      return AddRecord(graph, value);
    } else if constexpr (IsSequence<T>::value) {
      using E = typename T::value_type;
      std::vector<nrbf::Value> items;
      items.reserve(value.size());
      // The cast pins the element to E: a vector<bool> may yield a proxy object, for which ValueOf
      // would deduce a different type.
      for (const auto& e : value) items.push_back(ValueOf(graph, static_cast<const E&>(e)));
      return nrbf::AddList(graph, TypeOf<E>(), std::move(items));
    } else {
      using K = typename T::key_type;
      using E = typename T::mapped_type;
      std::vector<std::pair<nrbf::Value, nrbf::Value>> entries;
      // std::map iterates in ascending key order, so equal maps give their entries in the same
      // order.
      for (const auto& [k, e] : value) entries.emplace_back(ValueOf(graph, k), ValueOf(graph, e));
      return nrbf::AddDictionary(graph, TypeOf<K>(), TypeOf<E>(), std::move(entries));
    }
  }

  nrbf::Graph& graph_;
  nrbf::ObjectBuilder& builder_;
};

// --- reading ---
class BinaryReader {
 public:
  explicit BinaryReader(nrbf::ObjectReader& reader) : r_(reader) {}

  template <class T>
  void operator()(const char* key, T& value) {
    // After the first error the remaining members are left untouched; ByteArrayToObject then
    // discards the whole record.
    if (!r_.ok()) return;
    if constexpr (IsOptional<T>::value) {
      // Null has to be caught before ReadMember, which fails on a null record. It also clears a
      // value set by the record's constructor, whereas the JSON reader keeps that value on null.
      if (r_.IsNull(key)) {
        value.reset();
        return;
      }
      typename T::value_type inner{};
      ReadMember(key, inner);
      value = std::move(inner);
    } else {
      ReadMember(key, value);
    }
  }

  template <class T>
  static void ReadRecord(nrbf::ObjectReader& reader, T& record) {
    BinaryReader v(reader);
    VisitMembers(record, v);
  }

 private:
  template <class T>
  void ReadMember(const char* key, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
      out = r_.Bool(key);
    } else if constexpr (std::is_enum_v<T>) {
      out = static_cast<T>(r_.Int32(key));
    } else if constexpr (std::is_same_v<T, int32_t>) {
      out = r_.Int32(key);
    } else if constexpr (std::is_same_v<T, int64_t>) {
      out = r_.Int64(key);
    } else if constexpr (std::is_same_v<T, float>) {
      out = r_.Single(key);
    } else if constexpr (std::is_same_v<T, double>) {
      out = r_.Double(key);
    } else if constexpr (std::is_same_v<T, std::string>) {
      out = r_.String(key);
    } else if constexpr (IsRecord<T>) {
      nrbf::ObjectReader sub = r_.Object(key, BinaryName<T>::value);
      // Only members declared optional may be null; those were handled before this point.
      if (sub.isNull()) return r_.Fail(std::string(key) + ": a record may not be null here");
      ReadRecord(sub, out);
    } else if constexpr (IsSequence<T>::value) {
      using E = typename T::value_type;
      // The items collect in a local list that replaces the old contents, so defaults from the
      // constructor are not mixed with what was read.
      T list;
      const std::span<const nrbf::Value> items = r_.List(key);
      for (size_t i = 0; i < items.size() && r_.ok(); ++i) {
        E e{};
        // The label locates the item in error texts: key "a" with index 2 gives "a[2]".
        ReadItem(items[i], std::string(key) + "[" + std::to_string(i) + "]", e);
        list.push_back(std::move(e));
      }
      out = std::move(list);
    } else {
      using K = typename T::key_type;
      using E = typename T::mapped_type;
      T map;
      for (const nrbf::DictionaryEntry& entry : r_.Dictionary(key)) {
        if (!r_.ok()) break;
        K k{};
        E e{};
        ReadItem(*entry.key, std::string(key) + ".key", k);
        ReadItem(*entry.value, std::string(key) + ".value", e);
        // If a key occurs twice in the stream, the later entry wins.
        map.insert_or_assign(std::move(k), std::move(e));
      }
      out = std::move(map);
    }
  }

  // Reads a value that has no member name of its own, such as a list element or a dictionary key,
  // so the caller passes a label for errors.
  template <class T>
  void ReadItem(const nrbf::Value& value, const std::string& what, T& out) {
    if constexpr (std::is_enum_v<T>) {
      out = static_cast<T>(r_.As<int32_t>(value, what));
    } else if constexpr (IsRecord<T>) {
      nrbf::ObjectReader sub = r_.AsObject(value, what, BinaryName<T>::value);
      if (sub.isNull()) return r_.Fail(what + ": a null item");
      ReadRecord(sub, out);
    } else {
      out = r_.As<T>(value, what);
    }
  }

  nrbf::ObjectReader& r_;
};

// --- whitelist: the classes and collection classes the writer can produce ---
class ClassCollector {
 public:
  explicit ClassCollector(std::set<std::string, std::less<>>& allowed) : allowed_(allowed) {}

  // Only the member's type matters here; its key and value are ignored.
  template <class T>
  void operator()(const char*, T&) {
    Collect<T>();
  }

  template <class T>
  void Collect() {
    if constexpr (IsOptional<T>::value) {
      Collect<typename T::value_type>();
    } else if constexpr (IsRecord<T>) {
      // The name goes in before the members are visited, so a type already seen ends the
      // recursion, even one that contains itself through a list.
      if (!allowed_.insert(BinaryName<T>::value).second) return;
      // VisitMembers needs an object to walk, so a default-constructed one stands in and is thrown
      // away.
      T sample{};
      VisitMembers(sample, *this);
    } else if constexpr (IsSequence<T>::value) {
      // Two steps are needed: the list class itself is allowed first, then whatever classes its
      // elements bring in.
      nrbf::AllowList(allowed_, TypeOf<typename T::value_type>());
      Collect<typename T::value_type>();
    } else if constexpr (IsMap<T>::value) {
      nrbf::AllowDictionary(allowed_, TypeOf<typename T::key_type>(), TypeOf<typename T::mapped_type>());
      // Just the mapped type is followed; a record class used as a key would not be collected.
      Collect<typename T::mapped_type>();
    }
  }

 private:
  std::set<std::string, std::less<>>& allowed_;
};

const nrbf::ReadOptions& SaveReadOptions() {
  // The walk runs once, on the first call, and later calls share the result. Starting at
  // PlayerRoammingData reaches the classes nested in it, so a new record member is allowed without
  // editing a list here.
  static const nrbf::ReadOptions options = [] {
    nrbf::ReadOptions o;
    ClassCollector collector(o.allowedClasses);
    collector.Collect<PlayerRoammingData>();
    return o;
  }();
  return options;
}

// Returns false so that a check can refuse in one statement; the reason is dropped when the caller
// passed no string.
bool Refuse(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

constexpr size_t kMaxListLength = kMaxSavedListLength;
constexpr int kMaxLevel = DataUtility::kMaxSavedLevel;

}  // namespace

std::vector<uint8_t> ObjectToByteArray(const PlayerRoammingData& record) {
  nrbf::Graph graph;
  // AddRecord returns the reference of the outermost record, which becomes the root once its
  // children are in the graph.
  graph.SetRoot(BinaryWriter::AddRecord(graph, record));
  std::vector<uint8_t> bytes = nrbf::Write(graph);
  if (bytes.empty()) engine::Debug::LogError("[Data] The cloud copy of the record could not be written");
  return bytes;
}

template <>
std::unique_ptr<PlayerRoammingData> ByteArrayToObject<PlayerRoammingData>(std::span<const uint8_t> bytes) {
  std::optional<nrbf::Graph> graph = nrbf::Read(bytes, SaveReadOptions());
  if (!graph) return nullptr;
  nrbf::ObjectReader reader(*graph, graph->root(), BinaryName<PlayerRoammingData>::value);
  auto record = std::make_unique<PlayerRoammingData>();
  // ok() is tested before the read, for a root that does not fit the expected class, and again
  // after it, for a member that failed.
  if (reader.ok()) BinaryReader::ReadRecord(reader, *record);
  if (!reader.ok()) {
    engine::Debug::LogError("[Data] The cloud copy does not read as a player record");
    return nullptr;
  }
  return record;
}

// Stops at the first broken rule, so `why` names one problem even if there are several. Zero
// passes the currency and counter checks.
bool ValidateRestoredRecord(const PlayerRoammingData& record, std::string* why) {
  const PlayerRoammingData& r = record;
  if (r.Money() < 0 || r.Exp() < 0 || r.Crystal() < 0 || r.TreasureChest() < 0 || r.PandoraChest() < 0 ||
      r.TournamentChest() < 0 || r.talentPoint < 0 || r.TutorialCheckpoint() < 0)
    return Refuse(why, "a currency or counter is negative");
  // The finiteness test is needed because NaN and positive infinity both compare as not below
  // zero.
  if (!std::isfinite(r.totalTimePlayed) || r.totalTimePlayed < 0.0f) return Refuse(why, "bad total time played");
  const std::vector<std::string>& names = DataUtility::DEFAULT_PLAYER_UNITS();
  // The loop below indexes units by the position of each name, so the sizes must match before it
  // starts.
  if (!r.units || r.units->size() != names.size()) return Refuse(why, "not one unit record per unit class");
  for (size_t i = 0; i < names.size(); ++i) {
    const UnitRoammingData& u = (*r.units)[i];
    // Position matters as well as presence: the right units in another order are refused.
    if (u.prefabName != names[i]) return Refuse(why, "unit " + std::to_string(i) + " is not " + names[i]);
    for (const std::optional<std::vector<int>>* levels : {&u.talentLevels, &u.enhanceSkillLevels}) {
      // Absent lists are accepted. In a present one, levels from 0 to kMaxLevel inclusive pass, as
      // does a length of exactly kMaxListLength.
      if (!*levels) continue;
      if ((*levels)->size() > kMaxListLength) return Refuse(why, "too many levels on " + names[i]);
      for (int level : **levels)
        if (level < 0 || level > kMaxLevel) return Refuse(why, "a level out of range on " + names[i]);
    }
    if (u.unlockedCostumes.size() > kMaxListLength) return Refuse(why, "too many costumes on " + names[i]);
  }
  if (r.magicBookQtt) {
    if (r.magicBookQtt->size() > kMaxListLength) return Refuse(why, "too many magic book counts");
    // Counts have a lower bound only; their size is not limited here.
    for (int n : *r.magicBookQtt)
      if (n < 0) return Refuse(why, "a negative magic book count");
  }
  for (const auto* list : {&r.lastUnitsReleased}) {
    if (*list && (*list)->size() > kMaxListLength) return Refuse(why, "too many released units");
  }
  // The braces hold pointers, so the lists are examined without being copied.
  for (const auto* list : {&r.claimedAchievementRewards, &r.unlockedAchievements}) {
    if (*list && (*list)->size() > kMaxListLength) return Refuse(why, "too many achievements");
  }
  return true;
}

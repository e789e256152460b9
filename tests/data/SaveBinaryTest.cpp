/*
 * Turns whole player records into a binary payload and back, and checks what is kept, what is left
 * out and what is refused. ObjectToByteArray writes the object graph; ByteArrayToObject rebuilds
 * the record or returns null with an error in the log. ValidateRestoredRecord is a separate second
 * step that judges the values of a record which has already been read. Damaged input is made
 * either by altering the bytes of a good payload or by building a small graph by hand with the
 * same writer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "data/DataUtility.h"
#include "data/SaveBinary.h"
#include "platform/nrbf/Collections.h"
#include "platform/nrbf/ObjectBuilder.h"
#include "platform/nrbf/Writer.h"
#include "tests/data/SaveSamples.h"
#include "tests/data/SaveTestFixture.h"

namespace {

namespace nrbf = platform::nrbf;
using savetest::SaveFixture;

class SaveBinaryTest : public SaveFixture {};

// Adds members that the JSON text does not prove, such as canShowRating, which is never written to
// the save file. The round trip test therefore checks them one by one beside the JSON comparison.
std::unique_ptr<PlayerRoammingData> FullRecordWithRuntimeMembers() {
  auto r = savetest::FullRecord();
  r->SetCanShowRating(true);
  r->SetIsRatingLoaded(true);
  r->SevenDayReward().SetFirstShowPopup(true);
  r->Setting().SetCanShowPopupEnableSpeed(true);
  r->Setting().SetCanShowPopupEnableSkill(true);
  for (size_t i = 0; i < r->units->size(); ++i) {
    UnitRoammingData& u = (*r->units)[i];
    // The rate differs per unit (0.25, 1.25, 2.25), so units restored in the wrong order would
    // show. All these values are exact in binary, which allows the plain equality checks later.
    u.mutationTalentRate = 0.25f + static_cast<float>(i);
    u.mutationSpellRate = 0.5f;
    u.ApplySkinArtifact = false;
    u.PriorityUnitType = static_cast<PriorityUnitType>(1);
    u.troopClothTrial = static_cast<TroopClothSets>(3);
  }
  return r;
}

TEST_F(SaveBinaryTest, FullRecordRoundTripsWithRuntimeMembers) {
  const auto original = FullRecordWithRuntimeMembers();
  const std::vector<uint8_t> bytes = ObjectToByteArray(*original);
  ASSERT_FALSE(bytes.empty());

  const auto back = ByteArrayToObject<PlayerRoammingData>(bytes);
  ASSERT_NE(back, nullptr);
  // Covers the members that are saved as text. The checks after it cover the runtime members,
  // which this comparison would miss.
  EXPECT_EQ(DataUtility::ToJson(*back), DataUtility::ToJson(*original));
  EXPECT_TRUE(back->CanShowRating());
  EXPECT_TRUE(back->IsRatingLoaded());
  EXPECT_TRUE(back->SevenDayReward().FirstShowPopup());
  EXPECT_TRUE(back->Setting().CanShowPopupEnableSpeed());
  EXPECT_TRUE(back->Setting().CanShowPopupEnableSkill());
  ASSERT_TRUE(back->units.has_value());
  // The loop indexes both lists with one counter, so the sizes must match first.
  ASSERT_EQ(back->units->size(), original->units->size());
  for (size_t i = 0; i < back->units->size(); ++i) {
    const UnitRoammingData& a = (*back->units)[i];
    const UnitRoammingData& b = (*original->units)[i];
    EXPECT_EQ(a.mutationTalentRate, b.mutationTalentRate);
    EXPECT_EQ(a.mutationSpellRate, b.mutationSpellRate);
    EXPECT_EQ(a.ApplySkinArtifact, b.ApplySkinArtifact);
    EXPECT_EQ(a.PriorityUnitType, b.PriorityUnitType);
    EXPECT_EQ(a.troopClothTrial, b.troopClothTrial);
  }
  // Nothing is lost or reordered: the copy writes the same bytes.
  EXPECT_EQ(ObjectToByteArray(*back), bytes);
}

TEST_F(SaveBinaryTest, AbsentSubRecordsAndListsStayAbsent) {
  // Built directly rather than loaded, so the lists have never been filled. The test tells an
  // absent list from an empty one: reading must not create either of them.
  PlayerRoammingData fresh;
  const auto back = ByteArrayToObject<PlayerRoammingData>(ObjectToByteArray(fresh));
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(back->units.has_value());
  EXPECT_FALSE(back->magicBookQtt.has_value());
  EXPECT_EQ(DataUtility::ToJson(*back), DataUtility::ToJson(fresh));
}

TEST_F(SaveBinaryTest, TheOperatorRecordIsNotInThePayload) {
  auto r = savetest::FullRecord();
  r->EventServerRoamingData().SetUserName("operator-name");
  const std::vector<uint8_t> bytes = ObjectToByteArray(*r);
  // Built from the iterator range, so zero bytes inside the payload do not end the text early and
  // the search covers all of it.
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_EQ(text.find("operator-name"), std::string::npos);
  EXPECT_EQ(text.find("EventServerRoamingData"), std::string::npos);
}

// A hand-made graph with a root of `cls` whose members the builder function adds.
std::vector<uint8_t> Stream(const std::string& cls, const std::function<void(nrbf::Graph&, nrbf::ObjectBuilder&)>& fill,
                            bool selfCycle = false) {
  nrbf::Graph g;
  nrbf::ObjectBuilder b(g, cls, kSaveLibrary);
  fill(g, b);
  // The member is declared as null because the root has no reference before Add. It has to be the
  // last member, since the patch below overwrites the last value.
  if (selfCycle) b.Null("self", nrbf::TypeInfo::Class(cls, kSaveLibrary));
  const nrbf::Ref root = b.Add();
  // Points the placeholder back at its own object, which makes the graph a cycle of length one.
  if (selfCycle) g.FindClass(root)->values.back() = root;
  g.SetRoot(root);
  return nrbf::Write(g);
}

TEST_F(SaveBinaryTest, MalformedPayloadsAreRefused) {
  const std::vector<uint8_t> good = ObjectToByteArray(*savetest::FullRecord());
  ASSERT_FALSE(good.empty());

  // The first 7-bit length prefix of a long text, set to about 2^28 bytes.
  std::vector<uint8_t> hugeLength = good;
  {
    const std::string needle = "PlayerRoammingData";
    const std::string text(good.begin(), good.end());
    const size_t at = text.find(needle);
    ASSERT_NE(at, std::string::npos);
    // The name has 18 characters, fewer than 128, so its length takes the single byte in front of
    // it. That byte is the one replaced.
    ASSERT_EQ(hugeLength[at - 1], needle.size());
    // In a 7-bit length a set top bit means that another byte follows. FF FF FF 7F gives four
    // groups of seven ones, 268435455, far more than the payload holds.
    hugeLength[at - 1] = 0xFF;
    hugeLength.insert(hugeLength.begin() + static_cast<long>(at), {0xFF, 0xFF, 0x7F});
  }

  // A well-formed list under the right member name, but holding the integer 1 where unit records
  // belong.
  const auto intList = [](nrbf::Graph& g, nrbf::ObjectBuilder& b) {
    b.Member("units", nrbf::TypeInfo::SystemClass(nrbf::ListClassName(nrbf::TypeInfo::Of(nrbf::PrimitiveType::Int32))),
             nrbf::AddList(g, nrbf::TypeInfo::Of(nrbf::PrimitiveType::Int32), {nrbf::Primitive{int32_t{1}}}));
  };

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // The first cases cut or alter a good payload, so the stream itself is broken. The later ones
  // are proper streams whose class, members or links do not fit the record, so they must be
  // refused by the record's own rules.
  const std::vector<Case> cases = {
      {"empty", {}},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 17)},
      {"cut in half", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"last byte missing", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"huge text length", hugeLength},
      {"unknown class", Stream("Evil", [](nrbf::Graph&, nrbf::ObjectBuilder& b) { b.Int32("x", 1); })},
      {"root of another record class", Stream("UnitRoammingData", [](nrbf::Graph&, nrbf::ObjectBuilder& b) {
         // A class the reader knows, but not the one asked for as the root.
         b.String("prefabName", "Hunter");
       })},
      {"members missing", Stream("PlayerRoammingData", [](nrbf::Graph&, nrbf::ObjectBuilder& b) { b.Int32("money", 5); })},
      {"member of another type", Stream("PlayerRoammingData", [](nrbf::Graph&, nrbf::ObjectBuilder& b) {
         b.Int32("playerName", 5);
       })},
      {"list of the wrong items", Stream("PlayerRoammingData", intList)},
      {"cycle", Stream("PlayerRoammingData", [](nrbf::Graph&, nrbf::ObjectBuilder& b) { b.Int32("money", 5); }, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so the error has to come from this payload and not from the one
    // before.
    logs.Clear();
    EXPECT_EQ(ByteArrayToObject<PlayerRoammingData>(c.bytes), nullptr);
    EXPECT_TRUE(logs.HasError("")) << "no error logged";
  }
}

TEST_F(SaveBinaryTest, RestoredRecordValidation) {
  struct Case {
    const char* name;
    // Changes a full record in one respect, so a refusal can be traced to that change.
    std::function<void(PlayerRoammingData&)> spoil;
    bool valid;
  };
  // Every ordered comparison with NaN is false, so a test for less than zero alone would let it
  // through. That is why it has its own case beside the negative play time.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The changes reach straight into the lists, so FullRecord must fill the units and the books and
  // give unit 3 at least one talent level. Order counts too: swapping units 1 and 2 makes the
  // record invalid although nothing is missing.
  const std::vector<Case> cases = {
      {"full record", [](PlayerRoammingData&) {}, true},
      {"negative money", [](PlayerRoammingData& r) { r.SetMoney(0), r.SetCrystal(-1); }, false},
      {"negative talent points", [](PlayerRoammingData& r) { r.talentPoint = -2; }, false},
      {"play time not a number", [nan](PlayerRoammingData& r) { r.totalTimePlayed = nan; }, false},
      {"negative play time", [](PlayerRoammingData& r) { r.totalTimePlayed = -1.0f; }, false},
      {"no units", [](PlayerRoammingData& r) { r.units.reset(); }, false},
      {"a unit missing", [](PlayerRoammingData& r) { r.units->pop_back(); }, false},
      {"units swapped", [](PlayerRoammingData& r) { std::swap((*r.units)[1], (*r.units)[2]); }, false},
      {"negative talent level", [](PlayerRoammingData& r) { (*(*r.units)[3].talentLevels)[0] = -1; }, false},
      {"negative book count", [](PlayerRoammingData& r) { (*r.magicBookQtt)[0] = -1; }, false},
      {"too many books", [](PlayerRoammingData& r) { r.magicBookQtt->resize(100000, 0); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = savetest::FullRecord();
    c.spoil(*r);
    std::string why;
    EXPECT_EQ(ValidateRestoredRecord(*r, &why), c.valid) << why;
    if (!c.valid) {
      // A refusal has to name its reason; for a valid record nothing is asked of the text.
      EXPECT_FALSE(why.empty());
    }
  }
}

}  // namespace

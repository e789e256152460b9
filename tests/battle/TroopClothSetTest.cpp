// The artifact set a troop wears: its effect on each hit (chances at 100 % or 0 % in the fixture's set
// definitions), the Maiden set's healing at random intervals in battle, and the look it gives the troop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abilities/TroopClothSet.h"
#include "core/GameSetup.h"
#include "core/Log.h"
#include "data/assets/GodEquipmentAsset.h"
#include "engine/fx/UnitSprite.h"
#include "tests/battle/TeamFixture.h"

namespace {

using battletest::Stats;
using engine::Vector3;

constexpr float kHp = 1000.0f;
constexpr float kDamage = 40.0f;

class TroopClothSetTest : public battletest::TeamFixture {
 protected:
  void SetUp() override {
    extraEffects = {"DashGreen", "TorchRed", "BeamupCylinderGreen"};
    extraTroops = {Template("Persia_Cavalry", UnitType::SwordMan, AllTroopName::SwordMan)};
    TeamFixture::SetUp();
  }

  // A player's troop wearing the set, the set's look applied; far from every enemy so it never fights.
  Troop* Wearer(const std::string& name, TroopClothSets set, Vector3 at = {-20, 0, 0}) {
    Troop* t = Spawn(name, 1, at, Stats(kHp, kDamage));
    if (t) t->SetEquipmentClothSet(set, true, false);
    return t;
  }
  Troop* Victim(Vector3 at = {20, 0, 0}) { return Spawn("SwordMan", 2, at, Stats(kHp, 10)); }
  static float Hp(const Unit* u) { return u->RuntimeBattleStats().hitPoint; }

  std::vector<VisualFXBehaviour*> Effects(const std::string& name) {
    std::vector<VisualFXBehaviour*> out;
    fxManager->VFXPool()->ForEachAllActive([&](VisualFXBehaviour* fx) {
      if (fx->gameObject()->name.rfind(name, 0) == 0) out.push_back(fx);
    });
    return out;
  }

  void TearDown() override {
    TeamFixture::TearDown();
    Log::SetMode(logMode_);  // the root object's wake switched the log to its settings
  }

  void InBattle(bool value) {
    GameSetup* setup = GameSetup::Instance();
    if (!setup) setup = engine::GameObject::Create("GameSetup")->AddComponent<GameSetup>();
    setup->SetIsInBattle(value);
  }

 private:
  bool logMode_ = Log::IsShowLog();
};

// Achlys slows on a successful roll; the roll's chance is the melee one for a troop without projectile
// and the ranged one (0 here) for an archer.
TEST_F(TroopClothSetTest, AchlysSlowsWithTheChanceOfTheOwnersKind) {
  struct Case {
    const char* owner;
    bool slows;
  };
  for (const Case& c : {Case{"SwordMan", true}, Case{"Bowman", false}}) {
    SCOPED_TRACE(c.owner);
    Troop* owner = Wearer(c.owner, TroopClothSets::Achlys);
    Troop* victim = Victim();
    owner->DealDamage(victim, 0.0f);
    EXPECT_FLOAT_EQ(Hp(victim), kHp - kDamage) << "the normal hit follows";
    const auto& buffs = victim->TakenBuffs();
    ASSERT_EQ(buffs.size(), c.slows ? 1u : 0u);
    if (c.slows) {
      EXPECT_EQ(buffs[0].buff, TroopSpellBuff::ChangeSpeed);
      EXPECT_FLOAT_EQ(buffs[0].value, -40.0f);
      EXPECT_GE(buffs[0].duration, 2.0f);
      EXPECT_LT(buffs[0].duration, 3.0f);
    }
    owner->gameObject()->SetActive(false);
    victim->gameObject()->SetActive(false);
  }
}

// The second roll deals the hit itself: one critical hit, no normal hit and no cleave around the victim.
// A castle is never stunned nor struck that way: it takes the normal hit.
TEST_F(TroopClothSetTest, AresStunsAndItsCriticalBlowIsTheOnlyHit) {
  Troop* owner = Wearer("SwordMan", TroopClothSets::Ares);
  owner->cleaveDamage = 100;
  Troop* victim = Victim({-18.8f, 0, 0});
  Troop* beside = Victim({-18.6f, 0, 0.3f});
  int hits = 0;
  victim->CbOnTakeDamage.Add("count", [&](Unit*, float) { ++hits; });
  Step();
  ASSERT_EQ(owner->NearestEnemyInAtkRange(), victim);

  owner->DealDamage(victim, 0.0f);
  EXPECT_EQ(hits, 1);
  EXPECT_FLOAT_EQ(Hp(victim), kHp - kDamage * 1.5f);
  EXPECT_FLOAT_EQ(Hp(beside), kHp) << "no cleave";
  EXPECT_EQ(victim->TakenStatus(), TroopStatus::Stun);
  EXPECT_FLOAT_EQ(victim->StatusAffectRemain(), 2.0f);
  bool critical = false;
  for (HUDTextBehaviour* t : ActiveTexts()) critical |= t->gameObject()->name.rfind("Text-CriticalDamage", 0) == 0;
  EXPECT_TRUE(critical);

  Castle* castle = SpawnCastle(2, {10, 0, 0}, kHp);
  owner->DealDamage(castle, 0.0f);
  EXPECT_FLOAT_EQ(Hp(castle), kHp - kDamage);
}

// Hades heals its wearer by half the hit on every hit, castles included, shows its slash behind the
// victim, and knocks a troop down.
TEST_F(TroopClothSetTest, HadesHealsOnEveryHitAlsoAgainstACastle) {
  Troop* owner = Wearer("SwordMan", TroopClothSets::Hades);
  owner->TakeDamage(nullptr, 500.0f, 0.0f, false);
  const float wounded = Hp(owner);
  Troop* victim = Victim({-17, 0, 0});
  owner->DealDamage(victim, 0.0f);
  EXPECT_FLOAT_EQ(Hp(owner), wounded + kDamage * 0.5f);
  EXPECT_EQ(victim->TakenStatus(), TroopStatus::Fall);
  std::vector<VisualFXBehaviour*> slash = Effects("DashGreen");
  ASSERT_EQ(slash.size(), 1u);
  // One unit beyond the victim's heart, away from the owner.
  const Vector3 heart = victim->Heart()->position();
  const Vector3 at = slash[0]->transform()->position();
  EXPECT_NEAR(at.x, heart.x + 1.0f, 0.05f);
  EXPECT_EQ(slash[0]->TargetObject(), nullptr);

  Castle* castle = SpawnCastle(2, {-14, 0, 0}, kHp);
  owner->DealDamage(castle, 0.0f);
  EXPECT_FLOAT_EQ(Hp(owner), wounded + kDamage);
  EXPECT_FLOAT_EQ(Hp(castle), kHp - kDamage);
}

// A Roman hit that rolls true on a troop burns it and strikes twice: the extra hit at once, the normal
// one after. A castle takes the normal hit only.
TEST_F(TroopClothSetTest, RomanBurnsATroopAndStrikesItTwice) {
  Troop* owner = Wearer("SwordMan", TroopClothSets::Roman);
  Troop* victim = Victim();
  std::vector<float> dealt;
  victim->CbOnTakeDamage.Add("count", [&](Unit*, float d) { dealt.push_back(d); });
  owner->DealDamage(victim, 0.0f);
  EXPECT_EQ(dealt, (std::vector<float>{kDamage, kDamage}));
  ASSERT_EQ(victim->TakenBuffs().size(), 1u);
  const RuntimeSpellBuff& burn = victim->TakenBuffs()[0];
  EXPECT_EQ(burn.buff, TroopSpellBuff::LeakBloodPS);
  EXPECT_FLOAT_EQ(burn.value, 10.0f);
  EXPECT_FALSE(burn.isPercent);
  EXPECT_FLOAT_EQ(burn.duration, 3.0f);
  std::vector<VisualFXBehaviour*> torch = Effects("TorchRed");
  ASSERT_EQ(torch.size(), 1u);
  EXPECT_EQ(torch[0]->TargetObject(), victim->Heart());
  EXPECT_FLOAT_EQ(torch[0]->ManualDuration(), 3.0f);

  Castle* castle = SpawnCastle(2, {10, 0, 0}, kHp);
  owner->DealDamage(castle, 0.0f);
  EXPECT_FLOAT_EQ(Hp(castle), kHp - kDamage);
}

// Sets without a per-hit chance (a set with other statistics, a set without a definition, no set) leave
// the hit as it is.
TEST_F(TroopClothSetTest, SetsWithoutAChanceOnlyHit) {
  for (TroopClothSets set : {TroopClothSets::China, TroopClothSets::Chronos, TroopClothSets::Japan,
                             TroopClothSets::None}) {
    SCOPED_TRACE(TroopClothSetsName(set));
    Troop* owner = Wearer("SwordMan", set);
    owner->TakeDamage(nullptr, 500.0f, 0.0f, false);
    const float wounded = Hp(owner);
    Troop* victim = Victim();
    owner->DealDamage(victim, 0.0f);
    EXPECT_FLOAT_EQ(Hp(victim), kHp - owner->RuntimeBattleStats().attackDamage);
    EXPECT_TRUE(victim->TakenBuffs().empty());
    EXPECT_EQ(victim->TakenStatus(), TroopStatus::None);
    EXPECT_FLOAT_EQ(Hp(owner), wounded);
    owner->gameObject()->SetActive(false);
    victim->gameObject()->SetActive(false);
  }
}

// In battle the Maiden set heals a fifth of the base hit points every 2 to 4 seconds, with its
// column of light; out of battle, with an interval that is not strictly increasing, or once the troop
// went back to its pool, it never does.
TEST_F(TroopClothSetTest, JoanofArcHealsAtRandomIntervalsOnlyInBattle) {
  InBattle(true);
  Troop* maiden = Wearer("SwordMan", TroopClothSets::JoanofArc);
  maiden->TakeDamage(nullptr, 900.0f, 0.0f, false);
  const float wounded = Hp(maiden);
  std::vector<float> healedAt;
  float last = wounded;
  for (int frame = 0; frame < 64 * 17 / 2; ++frame) {  // at most four heals, never capped
    Step();
    if (Hp(maiden) > last) healedAt.push_back(static_cast<float>(frame + 1) / 64.0f);
    last = Hp(maiden);
  }
  ASSERT_GE(healedAt.size(), 2u);
  EXPECT_FLOAT_EQ(Hp(maiden), wounded + 200.0f * static_cast<float>(healedAt.size()));
  EXPECT_GE(healedAt[0], 2.0f - 0.02f);
  EXPECT_LE(healedAt[0], 4.0f + 0.02f);
  for (size_t i = 1; i < healedAt.size(); ++i) {
    EXPECT_GE(healedAt[i] - healedAt[i - 1], 2.0f - 0.02f);
    EXPECT_LE(healedAt[i] - healedAt[i - 1], 4.0f + 0.02f);
  }
  EXPECT_FALSE(Effects("BeamupCylinderGreen").empty());

  // Back to its pool: the component forgets the set, and the timer is gone with it.
  TroopClothSet* set = maiden->ClothSetInstance();
  maiden->gameObject()->SetActive(false);
  EXPECT_EQ(set->SetType(), TroopClothSets::None);
  EXPECT_FALSE(set->IsInvoking());

  struct Case {
    const char* what;
    bool inBattle;
    float minTime, maxTime;
  };
  auto* asset = BaseData::Instance().GetDataFromResources<GodEquipmentAsset>("GodEquipmentData", true);
  ASSERT_NE(asset, nullptr);
  for (const Case& c : {Case{"out of battle", false, 2, 4}, Case{"min 5 max 5", true, 5, 5},
                        Case{"min 0", true, 0, 4}}) {
    SCOPED_TRACE(c.what);
    InBattle(c.inBattle);
    for (GodEquipmentItemByType& e : asset->equipmentSets) {
      if (e.equipment != TroopClothSets::JoanofArc) continue;
      e.stats[0].value = c.minTime;
      e.stats[1].value = c.maxTime;
    }
    Troop* t = Wearer("SwordMan", TroopClothSets::JoanofArc, {-20, 0, 5});
    t->TakeDamage(nullptr, 900.0f, 0.0f, false);
    const float before = Hp(t);
    Step(64 * 8);
    EXPECT_FLOAT_EQ(Hp(t), before);
    EXPECT_FALSE(t->ClothSetInstance()->IsInvoking());
    t->gameObject()->SetActive(false);
  }
  InBattle(false);
}

TEST(TroopClothSetLookTest, TheTemplateTextureOrTheWornSetChoosesTheLook) {
  struct Case {
    const char* what;
    int team;
    const char* ally;
    const char* enemy;
    TroopClothSets set;
    bool applyTexture, forceAlly;
    const char* costume;
    const char* livery;
  };
  const auto kSpain = TroopClothSets::Spain;
  const auto kAres = TroopClothSets::Ares;
  const auto kNone = TroopClothSets::None;
  const Case cases[] = {
      {"a set worn on the base template", 2, "", "", kSpain, true, false, "Spain", "CharacterTextures/2/SwordMan_Spain_01"},
      {"no set", 2, "", "", kNone, true, false, "", ""},
      {"a network troop takes the ally livery", 2, "", "", kSpain, true, true, "Spain",
       "CharacterTextures/1/SwordMan_Spain_01"},
      {"without applyTexture only the base art", 1, "Spain", "Spain", kAres, false, false, "", ""},
      {"the template's ally texture wins for the player", 1, "Roman", "", kAres, true, false, "Roman", ""},
      {"the ally texture is forced on the other side", 2, "Roman", "Egypt", kAres, true, true, "Roman", ""},
      {"the enemy texture for the bot", 2, "Roman", "Egypt", kAres, true, false, "Egypt", ""},
      {"the enemy texture is never forced", 2, "", "Egypt", kAres, true, true, "Ares",
       "CharacterTextures/1/SwordMan_Ares_01"},
      {"the ally texture does not dress the bot", 2, "Roman", "", kAres, true, false, "Ares",
       "CharacterTextures/2/SwordMan_Ares_01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TroopClothSet::Look look =
        TroopClothSet::LookFor("SwordMan", c.team, c.ally, c.enemy, c.set, c.applyTexture, c.forceAlly);
    EXPECT_EQ(look.costume, c.costume);
    EXPECT_EQ(look.livery, c.livery);
  }
}

// On a troop: the worn set's costume and livery colour (the fixtures hold the player's Demeter livery
// only: the bot keeps its side's colour), stone over the costume, and gods and the Persian cavalry that
// keep their look and their recorded style.
TEST_F(TroopClothSetTest, TheWornSetDressesTheTroopButNotAGodOrTheCavalry) {
  struct Case {
    const char* name;
    int team;
    bool dressed;
    engine::Color color;
  };
  const Case cases[] = {
      {"SwordMan", 1, true, engine::Color(0x22 / 255.0f, 0xaa / 255.0f, 0x44 / 255.0f, 1.0f)},
      {"SwordMan", 2, true, Troop::kEnemyColor},
      {"Zeus", 1, false, Troop::kAllyColor},
      {"Persia_Cavalry", 2, false, Troop::kEnemyColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " team " + std::to_string(c.team));
    Troop* t = Spawn(c.name, c.team, {0, 0, static_cast<float>(c.team)}, Stats(kHp, kDamage));
    ASSERT_NE(t, nullptr);
    t->troopTextureNameAlly.clear();
    t->troopTextureNameEnemy.clear();
    auto* art = t->Animator()->gameObject()->AddComponent<engine::UnitSprite>();
    auto* sprite = t->Animator()->gameObject()->GetComponent<engine::SpriteRenderer>();
    t->SetEquipmentClothSet(TroopClothSets::Demeter, true, false);
    EXPECT_EQ(art->costume(), c.dressed ? "Demeter" : "");
    EXPECT_EQ(sprite->teamColor, c.color);
    EXPECT_EQ(t->ClothSetInstance()->SetType(), TroopClothSets::Demeter);

    t->ClothSetInstance()->RefreshOwnerLooking(TroopEnamelStyle::Stonned, true, false);
    EXPECT_EQ(t->ClothSetInstance()->IsEnameled(), c.dressed);
    EXPECT_EQ(sprite->look, c.dressed ? engine::SpriteLook::Stone : engine::SpriteLook::Normal);
    EXPECT_EQ(art->costume(), c.dressed ? "Demeter" : "") << "stone keeps the costume's shape";

    t->SetEquipmentClothSet(TroopClothSets::Demeter, false, false);
    EXPECT_EQ(art->costume(), "") << "without applyTexture the base art";
    EXPECT_FALSE(t->ClothSetInstance()->IsEnameled());
    t->gameObject()->SetActive(false);
  }
}

}  // namespace

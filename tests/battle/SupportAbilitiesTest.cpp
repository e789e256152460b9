// The summoning and support ability kinds against small line-ups: the clubman limit with the talent bonus,
// the cheer on living clubmen, wolves that expire by themselves (also when their summoner has left, never
// ending a later wolf), the heal of the allies in sight and the damage-block buff.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "abilities/kinds/SupportAbilities.h"
#include "abilities/kinds/Talent.h"
#include "battle/BattlefieldController.h"
#include "battle/units/TroopWarrior.h"
#include "engine/core/Time.h"
#include "tests/battle/BattleFixture.h"

namespace {

using battletest::BattleFixture;
using battletest::Stats;
using engine::Vector3;

// Hit points of the troops these tests build by default. Hits of 1e6 are far above it and so kill
// outright, while hits of 10 or 100 leave a survivor to heal or measure.
constexpr float kHp = 1000.0f;

// Tests put an ability on the pooled Priest prefab with Give, set its fields there, and only then
// spawn. The spawned troop carries its own copy, which is fetched with GetComponent, so changes to
// the prefab's fields belong before Priest().
class SupportAbilitiesTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // The battle controller of the escort test reads the player's save: keep it out of the home folder.
    dataDir_ = std::filesystem::temp_directory_path() /
               ("support-abilities-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(dataDir_);
    engine::Paths::SetDataDir(dataDir_);
    // The three templates share the swordman's types, and addTroop gives each a TroopWarrior
    // component, which is the type the clubman list holds. What tells them apart is the name. They
    // must be in extraTroops before BuildBattle, because PriestTemplate looks for its prefab in
    // the pool that exists afterwards.
    for (const char* name : {"Priest", "Clubman", "DemonWolf"}) {
      auto t = Template(name, UnitType::SwordMan, AllTroopName::SwordMan);
      t.addTroop = [](engine::GameObject* go) -> Troop* { return go->AddComponent<TroopWarrior>(); };
      extraTroops.push_back(t);
    }
    BuildBattle();
    // Records each reported effect in order, with the number of troops it hit. The lambda captures
    // this fixture, so TearDown has to replace it before the fixture is gone.
    Ability::SetEffectObserver([this](const Ability& a, int hits) { effects.push_back({a.Name(), hits}); });
  }
  void TearDown() override {
    Ability::SetEffectObserver({});
    BattleFixture::TearDown();
    // The redirection is dropped before the folder is removed, so that the data path does not
    // point at a deleted directory.
    engine::Paths::SetDataDir({});
    std::filesystem::remove_all(dataDir_);
  }
  std::filesystem::path dataDir_;

  engine::GameObject* PriestTemplate() {
    for (auto& h : manager->GetTroopPool()->Prefabs())
      if (h->gameObject()->name == "Priest") return h->gameObject();
    return nullptr;
  }
  // Adds the component to the prefab, not to a living troop, so a Priest spawned earlier does not
  // get it. The lookup result is used unchecked, which requires a Priest prefab in the pool.
  template <class K>
  K* Give() {
    return PriestTemplate()->AddComponent<K>();
  }
  // The attack value matters to the heal test, where a salve restores as many points as the
  // caster's attack. The cast chance is below zero because the tests trigger abilities by hand and
  // count the results.
  Troop* Priest(float attack = 30.0f) {
    Troop* t = Spawn("Priest", 1, {0, 0, 0}, Stats(kHp, attack, 2.0f));
    t->SetSpellCastChance(-1);
    return t;
  }
  Troop* Ally(Vector3 at, float hp = kHp) {
    Troop* t = Spawn("SwordMan", 1, at, Stats(hp, 10, 1.5f));
    t->SetSpellCastChance(-1);
    return t;
  }

  struct Effect {
    std::string kind;
    int hits;
  };
  std::vector<Effect> effects;
};

TEST_F(SupportAbilitiesTest, SummonClubmanKeepsToItsLimitPlusTheTalentBonusAndIsReadyAgainWhenOneDies) {
  Give<SummonClubman>();
  // The expected number alive is limit plus bonus, for example 5 + 2 = 7.
  struct Case {
    int limit, bonus, alive;
  } cases[] = {{1, 0, 1}, {1, 1, 2}, {5, 2, 7}};  // past five: one timer pair per clubman
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit * 10 + c.bonus);
    Troop* me = Priest();
    auto* summon = me->GetComponent<SummonClubman>();
    summon->limit = c.limit;
    summon->BonusSummonLimit = c.bonus;
    Step();
    int casts = 0;
    // The cap of 20 casts ends the loop if the ability stays ready for ever. The count check below
    // then fails instead of the test hanging.
    while (summon->CheckIsReady() && casts < 20) {
      summon->OnEventEmit("");
      ++casts;
    }
    EXPECT_EQ(casts, c.alive);
    ASSERT_EQ(static_cast<int>(summon->Summoneds().size()), c.alive);
    for (TroopWarrior* t : summon->Summoneds()) {
      EXPECT_EQ(t->TeamIndex(), me->TeamIndex());
      EXPECT_EQ(t->gameObject()->name.rfind("Clubman", 0), 0u);
      // Clubmen appear within one unit of the point one unit to the summoner's right. The extra
      // 0.01 allows for rounding. No frame runs between cast and check, so they have not walked
      // yet.
      EXPECT_LE(Vector3::Distance(t->Position(), me->Position() + Vector3::right()), 1.01f);
    }
    // One death brings the living count below the limit, which makes the ability ready again
    // without any step in between.
    summon->Summoneds()[0]->TakeDamage(nullptr, 1e6f, 0, false);
    EXPECT_TRUE(summon->CheckIsReady());
    summon->KillAll();
    EXPECT_TRUE(summon->Summoneds().empty());
    manager->ClearAll();
    Step();
  }
}

TEST_F(SupportAbilitiesTest, ASummonTalentLetsOneMoreClubmanLive) {
  Give<SummonClubman>();
  Give<Talent>()->elements = {{TalentElementBuffType::SummonClubman, 1, false}};
  Troop* me = Priest();
  Step();
  auto* summon = me->GetComponent<SummonClubman>();
  // Talent bonuses on a component add up with each calculation, so the field is cleared before the
  // one below. One point per level at level 1 then gives a limit of 1 + 1 = 2.
  summon->BonusSummonLimit = 0;
  me->GetComponent<Talent>()->SetLevel(1);
  me->GetComponent<Talent>()->CalculateBonusStats();
  EXPECT_EQ(summon->SummonLimit(), 2);
  summon->OnEventEmit("");
  EXPECT_TRUE(summon->CheckIsReady());
  summon->OnEventEmit("");
  EXPECT_FALSE(summon->CheckIsReady());
}

TEST_F(SupportAbilitiesTest, SummonClubmanForgetsItsTalentBonusWhenItLeaves) {
  Give<SummonClubman>();
  Troop* me = Priest();
  auto* summon = me->GetComponent<SummonClubman>();
  summon->BonusSummonLimit = 2;
  Step();
  // Clearing the battle puts the troop back in its pool without destroying it, so the summon
  // pointer can still be read. The bonus has to be gone by then, or the next spawn of the same
  // object would start with it.
  manager->ClearAll();
  EXPECT_EQ(summon->BonusSummonLimit, 0);
}

TEST_F(SupportAbilitiesTest, ClubmenComeBackToAPriestThePlayerSteersAtMostOnceASecond) {
  Give<SummonClubman>();
  Troop* me = Priest();
  Step();
  // The escort only runs in a battle; a bare controller is enough.
  engine::GameObject* battle = engine::GameObject::Create("BattlefieldController");
  battle->AddComponent<BattlefieldController>();
  ASSERT_NE(BattlefieldController::Instance(), nullptr);
  auto* summon = me->GetComponent<SummonClubman>();
  // In a battle a new clubman starts with its summoner's current behaviour, unlike the castle
  // guard it becomes when there is no battlefield controller.
  summon->OnEventEmit("");
  TroopWarrior* club = summon->Summoneds().at(0);
  EXPECT_EQ(club->CurrentBehaviour(), me->CurrentBehaviour());

  me->SetIsSelectedByController(true);
  // Six units from where the priest was spawned is far enough for the escort to call the clubman
  // back. OnOwnerUpdate is called directly and no frame is stepped, so the second call below falls
  // within the same second as the first.
  club->JumpToPosition({-6, 0, 0});
  summon->OnOwnerUpdate(0);
  const Vector3 sent = club->MoveDestination();
  // The destination lies within two units of a point two units to the owner's right, again with
  // 0.01 for rounding.
  EXPECT_LE(Vector3::Distance(sent, me->Position() + Vector3::right() * 2.0f), 2.01f);
  EXPECT_EQ(club->CurrentBehaviour(), TroopBehaviours::Passive);
  // The jump also resets the move destination to the landing point. If the destination is still
  // (-6, 0, 0) after the update, no new order was given.
  club->JumpToPosition({-6, 0, 0});
  summon->OnOwnerUpdate(0);
  EXPECT_EQ(club->MoveDestination(), Vector3(-6, 0, 0)) << sent.x;  // not sent again within a second

  // Not steered: a clubman too far takes the owner's behaviour.
  me->SetIsSelectedByController(false);
  me->SetCurrentBehaviour(TroopBehaviours::Attack);
  club->JumpToPosition({-6, 0, 0});
  summon->OnOwnerUpdate(0);
  EXPECT_EQ(club->CurrentBehaviour(), TroopBehaviours::Attack);
}

// In a tournament the clubmen die with their summoner; in the other battles they fight on.
TEST_F(SupportAbilitiesTest, ClubmenDieWithTheirSummonerOnlyInATournament) {
  Give<SummonClubman>()->limit = 2;
  engine::GameObject* battle = engine::GameObject::Create("BattlefieldController");
  battle->AddComponent<BattlefieldController>();
  // The mode is a static that outlives this test, so it is put back at the end for the tests that
  // follow.
  const int savedMode = BattlefieldController::ModeIndex;
  struct Case {
    GameModeType mode;
    bool clubmenDie;
  };
  for (const Case& c : {Case{GameModeType::Tournament, true}, Case{GameModeType::Campaign, false}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    BattlefieldController::ModeIndex = static_cast<int>(c.mode);
    // The previous round switched the controller off before stepping, so it has to be on again
    // before the clubmen are summoned.
    battle->SetActive(true);
    Troop* me = Priest();
    auto* summon = me->GetComponent<SummonClubman>();
    summon->OnEventEmit("");
    summon->OnEventEmit("");
    // Handles are kept instead of raw pointers because a clubman may be gone after the step. An
    // empty handle then counts as not alive in the check below.
    std::vector<engine::Handle<TroopWarrior>> clubmen;
    for (TroopWarrior* t : summon->Summoneds()) clubmen.emplace_back(t);
    ASSERT_EQ(clubmen.size(), 2u);
    // The bare controller would play a battle of its own in the frames stepped.
    battle->SetActive(false);
    me->TakeDamage(nullptr, 1e6f, 0, false);
    Step();
    for (auto& h : clubmen) EXPECT_EQ(h && h->IsAlive(), !c.clubmenDie);
    manager->ClearAll();
    Step();
  }
  BattlefieldController::ModeIndex = savedMode;
}

// Outside a battle (the home screen's line-up) a clubman stands guard before its castle, and the line-up
// takes its clubmen away with DisableAll.
TEST_F(SupportAbilitiesTest, OutsideABattleClubmenGuardTheCastleUntilDisableAll) {
  Give<SummonClubman>()->limit = 2;
  // The guard behaviour depends on there being no battle controller, so the test first makes sure
  // that none is left over.
  ASSERT_EQ(BattlefieldController::Instance(), nullptr);
  Castle* castle = SpawnCastle(1, {-10, 0, 0}, kHp);
  ASSERT_NE(castle, nullptr);
  Troop* me = Priest();
  auto* summon = me->GetComponent<SummonClubman>();
  summon->OnEventEmit("");
  summon->OnEventEmit("");
  std::vector<engine::Handle<TroopWarrior>> clubmen;
  for (TroopWarrior* t : summon->Summoneds()) clubmen.emplace_back(t);
  ASSERT_EQ(clubmen.size(), 2u);
  engine::Transform* c = castle->transform();
  for (auto& h : clubmen) {
    EXPECT_EQ(h->CurrentBehaviour(), TroopBehaviours::Defense);
    // The post is 4 units along the castle's forward axis and 2 units against its right axis,
    // facing the way the castle faces. Both clubmen get the same post.
    EXPECT_EQ(h->DefensePosition(), c->position() + c->forward() * 4.0f - c->right() * 2.0f);
    EXPECT_EQ(h->DefenseDirection(), c->forward());
  }
  // Unlike a death in battle, this switches the objects off. The list is emptied at once, so the
  // full limit can be summoned again.
  summon->DisableAll();
  EXPECT_TRUE(summon->Summoneds().empty());
  for (auto& h : clubmen) EXPECT_FALSE(h && h->gameObject()->activeSelf());
  EXPECT_TRUE(summon->CheckIsReady());
}

TEST_F(SupportAbilitiesTest, EncouragementCheersOnlyLivingClubmenHealingThemInFull) {
  Give<SummonClubman>()->limit = 2;
  auto* cheer = Give<Encouragement>();
  cheer->attackSpeedBuffPercent = 40;
  cheer->duration = 4;
  Troop* me = Priest();
  Step();
  auto* summon = me->GetComponent<SummonClubman>();
  auto* encourage = me->GetComponent<Encouragement>();
  EXPECT_FALSE(encourage->CheckIsReady());  // nobody to cheer
  EXPECT_EQ(encourage->DetermineTarget(), nullptr);
  summon->OnEventEmit("");
  summon->OnEventEmit("");
  ASSERT_TRUE(encourage->CheckIsReady());
  // Both pointers are taken before any damage, since a death may change the list and shift its
  // indices.
  TroopWarrior* hurt = summon->Summoneds()[0];
  TroopWarrior* dead = summon->Summoneds()[1];
  hurt->TakeDamage(nullptr, 100, 0, false);
  dead->TakeDamage(nullptr, 1e6f, 0, false);
  // The two summons may have reported effects of their own. Clearing the list leaves just the
  // cheer to count.
  effects.clear();
  encourage->ActivateCharacterEffect2();
  EXPECT_FLOAT_EQ(hurt->RuntimeBattleStats().hitPoint, hurt->BaseBattleStats().hitPoint);
  ASSERT_FALSE(hurt->TakenBuffs().empty());
  EXPECT_EQ(hurt->TakenBuffs().back().buff, TroopSpellBuff::ChangeSpeed);
  EXPECT_FLOAT_EQ(hurt->TakenBuffs().back().value, 40);
  EXPECT_FLOAT_EQ(hurt->TakenBuffs().back().duration, 4);
  ASSERT_EQ(effects.size(), 1u);
  // Two clubmen were summoned but one hit is reported, so the dead one is neither cheered nor
  // counted.
  EXPECT_EQ(effects[0].hits, 1);
}

TEST_F(SupportAbilitiesTest, WolvesDieAfterTheirLifetimeEvenWhenTheSummonerLeavesFirst) {
  auto* pack = Give<SummonDemonWolf>();
  pack->maxUnit = 3;
  pack->maxLifeTime = 4.0f;
  Troop* me = Priest();
  Step();
  const double summoned = engine::Time::time();
  me->GetComponent<SummonDemonWolf>()->OnEventEmit("");
  std::vector<engine::Handle<Troop>> wolves;
  for (Troop* w : me->GetComponent<SummonDemonWolf>()->Summoned()) wolves.emplace_back(w);
  ASSERT_EQ(wolves.size(), 3u);
  for (auto& w : wolves) EXPECT_EQ(w->CurrentBehaviour(), TroopBehaviours::Attack);
  Step(32);
  me->gameObject()->SetActive(false);  // the summoner goes back to its pool before its wolves
  // Stops just short of the 4 second lifetime, measured from the summoning and not from the
  // summoner's departure. The 0.2 seconds stepped afterwards carry the clock past 4. The 600
  // frames bound the wait.
  StepUntil([&] { return engine::Time::time() - summoned > 3.9; }, 600);
  for (auto& w : wolves) EXPECT_TRUE(w && w->IsAlive());  // not yet
  Step(static_cast<int>(0.2 / battletest::kDt));
  for (auto& w : wolves) EXPECT_FALSE(w && w->IsAlive() && w->gameObject()->activeSelf());
}

TEST_F(SupportAbilitiesTest, AWolfsExpiryNeverEndsALaterWolfOnTheSameObject) {
  auto* pack = Give<SummonDemonWolf>();
  pack->maxUnit = 1;
  pack->maxLifeTime = 1.0f;
  Troop* me = Priest();
  Step();
  auto* summon = me->GetComponent<SummonDemonWolf>();
  summon->OnEventEmit("");
  Troop* first = summon->Summoned().at(0);
  first->gameObject()->SetActive(false);  // back to its pool before its time
  Step();
  // Changed on the living summoner's copy, so it applies to the next wolf. The first wolf's
  // deadline of 1 second was set at its own summoning.
  summon->maxLifeTime = 10.0f;
  summon->OnEventEmit("");
  Troop* later = summon->Summoned().at(0);
  ASSERT_EQ(later, first);  // the pool hands out the same object again
  // 1.5 seconds pass the first wolf's deadline but stay far below the second's 10, so a leftover
  // timer would show up here as a dead or inactive wolf.
  Step(static_cast<int>(1.5 / battletest::kDt));
  EXPECT_TRUE(later->IsAlive());
  EXPECT_TRUE(later->gameObject()->activeSelf());
}

TEST_F(SupportAbilitiesTest, HealingSalveIsReadyWhenOnlyTheOwnerIsHurtButHealsOnlyAllies) {
  Give<HealingSalve>();
  Troop* me = Priest(30.0f);
  Troop* scratched = Ally({2, 0, 0});
  Troop* wounded = Ally({0, 0, 2});
  Step(8);
  auto* salve = me->GetComponent<HealingSalve>();
  // With everybody at full hit points there is nothing to heal, so the ability holds back.
  EXPECT_FALSE(salve->CheckIsReady());
  me->TakeDamage(nullptr, 100, 0, false);
  EXPECT_TRUE(salve->CheckIsReady());
  const float mine = me->RuntimeBattleStats().hitPoint;
  // Each ally is offered 30 points, the priest's attack. This one lacks 10 and goes from 990 to
  // 1000, not to 1020, while the one hit for 100 gets all 30.
  scratched->TakeDamage(nullptr, 10, 0, false);
  wounded->TakeDamage(nullptr, 100, 0, false);
  const float woundedBefore = wounded->RuntimeBattleStats().hitPoint;
  salve->OnEventEmit("");
  EXPECT_FLOAT_EQ(me->RuntimeBattleStats().hitPoint, mine);
  EXPECT_FLOAT_EQ(scratched->RuntimeBattleStats().hitPoint, kHp);  // capped at its missing points
  EXPECT_FLOAT_EQ(wounded->RuntimeBattleStats().hitPoint, woundedBefore + 30);
}

TEST_F(SupportAbilitiesTest, SolidDefenseBlocksMostOfEachHitWhileItRuns) {
  auto* kind = Give<SolidDefense>();
  kind->duration = 0.5f;
  Troop* me = Priest();
  Step();
  me->GetComponent<SolidDefense>()->OnEventEmit("");
  // One frame passes before the hit, well inside the half second the buff lasts.
  Step();
  me->TakeDamage(nullptr, 100, 0, false);
  EXPECT_NEAR(kHp - me->RuntimeBattleStats().hitPoint, 10.0f, 4.0f);  // a tenth, or the random floor
  // 0.6 seconds outlast the buff's 0.5. The next hit is measured from a fresh reading and must
  // cost the full 100, which shows that the block was taken off again.
  Step(static_cast<int>(0.6 / battletest::kDt));
  const float before = me->RuntimeBattleStats().hitPoint;
  me->TakeDamage(nullptr, 100, 0, false);
  EXPECT_FLOAT_EQ(before - me->RuntimeBattleStats().hitPoint, 100.0f);
}

}  // namespace

// The unit manager: sphere searches and their filters, the target search and its orders, follower caps,
// castles and dead deer, the queued search, and the spawn forms.
#include <gtest/gtest.h>

#include <vector>

#include "abilities/TroopClothSet.h"
#include "abilities/kinds/SupportAbilities.h"
#include "engine/io/Paths.h"
#include "tests/battle/BattleFixture.h"

namespace {

using battletest::BattleFixture;
using battletest::Stats;
using battletest::TroopTemplate;
using engine::Vector3;

// Places troops, castles and deer at known positions and checks what the unit manager's searches
// and spawn calls return. The fixture extends the default templates with an unknown name, a
// summoner and its wolf, then builds the battle. Expected results are compared as whole lists, so
// the order of the answers is tested along with their content, and pool order here follows the
// order of spawning. Follower counts come from SetOnWorkingTarget on the following troops and feed
// the target searches. The queued search and the pause also depend on how many frames are stepped
// between calls.
class UnitManagerTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    std::vector<TroopTemplate> troops = DefaultTroops();
    // The class is a known one but the template's name is not, which is what the spawn test needs
    // to reach its fallback.
    troops.push_back(Template("Mystery", UnitType::SwordMan, AllTroopName::SwordMan));
    // A kind that summons another: the wolves come with their summoner's preload.
    TroopTemplate summoner = Template("Priest", UnitType::Priest, AllTroopName::Priest);
    // Builds the troop by hand so that the template carries the summoning ability; the preload
    // test relies on this link to bring in the wolves.
    summoner.addTroop = [](engine::GameObject* root) -> Troop* {
      root->AddComponent<SummonDemonWolf>();
      return root->AddComponent<Troop>();
    };
    troops.push_back(summoner);
    TroopTemplate wolf = Template("DemonWolf", UnitType::SwordMan, AllTroopName::DemonWolf);
    wolf.walkInjuredClip = "Clips/WalkInjured";
    troops.push_back(wolf);
    BuildBattle(troops);
  }
  Troop* Sword(int team, Vector3 at) { return Spawn("SwordMan", team, at, Stats(100, 10)); }
  // The longer range of 8 sets this helper's troops apart from the swordsmen.
  Troop* Bow(int team, Vector3 at) { return Spawn("Bowman", team, at, Stats(100, 10, 8)); }
};

// Lets an expected list be written inside EXPECT_EQ. The commas of a bare braced list would be
// split into separate macro arguments, while those inside the call's parentheses are not.
std::vector<Troop*> Of(std::initializer_list<Troop*> list) { return list; }

TEST_F(UnitManagerTest, SphereSearchesFilterByTeamAngleAndLimit) {
  Troop* finder = Sword(1, {0, 0, 0});  // faces +x
  Troop* allyAhead = Sword(1, {2, 0, 0});
  Troop* enemyAhead = Sword(2, {3, 0, 0});
  Troop* enemyBehind = Sword(2, {-1, 0, 0});
  // Stands far outside the radius of 5, so it must be missing from the sphere searches below.
  Troop* far = Sword(2, {30, 0, 0});
  Step();
  // The enemy at distance 1 comes before the one at distance 3 although it was spawned later, so
  // this search answers by distance. The two zeros stand for no limit and no angle.
  EXPECT_EQ(manager->FindTroopsQuick(finder, {0, 0, 0}, 5, FindTeamFilt::Enemy, 0, 0), Of({enemyBehind, enemyAhead}));
  // The finder is on the ally team too but is left out of its own result.
  EXPECT_EQ(manager->FindTroopsQuick(finder, {0, 0, 0}, 5, FindTeamFilt::Ally, 0, 0), Of({allyAhead}));
  // With an angle of 90 the enemy at x = -1 drops out, since the finder faces +x and that enemy is
  // directly behind it.
  EXPECT_EQ(manager->FindTroopsQuick(finder, {0, 0, 0}, 5, FindTeamFilt::Enemy, 0, 90), Of({enemyAhead}));
  // Three troops besides the finder are in range; the limit of 2 cuts the list.
  EXPECT_EQ(manager->FindTroopsQuick(finder, {0, 0, 0}, 5, FindTeamFilt::Any, 2, 0).size(), 2u);
  // A finder of no team sees every team whatever the filter.
  EXPECT_EQ(manager->FindTroopsQuick(0, {0, 0, 0}, 5, FindTeamFilt::Enemy, 0).size(), 4u);
  // The form that takes a team number has no troop to leave out. Ally of team 2 therefore gives
  // both of its troops in range.
  EXPECT_EQ(manager->FindTroopsQuick(uint8_t{2}, {0, 0, 0}, 5, FindTeamFilt::Ally, 0), Of({enemyBehind, enemyAhead}));
  // The distance is measured from the given point, not from the finder. The ally at x = 2 is
  // nearer than the enemy behind, but the filter removes it.
  EXPECT_EQ(manager->FindClosestUnit(finder, {2.8f, 0, 0}, 10, FindTeamFilt::Enemy, 0), enemyAhead);
  // Castles are units too, seen by the unit form only.
  Castle* castle = SpawnCastle(2, {4, 0, 2}, 100);
  // The castle is about 4.47 units from the centre, within the radius of 5.
  Step();
  std::vector<Unit*> units = manager->FindUnitsQuick(finder, {0, 0, 0}, 5, FindTeamFilt::Enemy, 0, 0);
  EXPECT_NE(std::find(units.begin(), units.end(), castle), units.end());
  (void)far;
}

TEST_F(UnitManagerTest, TargetSearchOrders) {
  Troop* finder = Sword(1, {0, 0, 0});
  // Spawned in the order a, b, c at distances 20, 5 and 10, so that pool order and nearest-first
  // order differ and each sorting can be told apart.
  Troop* a = Sword(2, {20, 0, 0});
  Troop* b = Bow(2, {5, 0, 0});
  Troop* c = Sword(2, {10, 0, 0});
  Step();
  EXPECT_EQ(manager->FindTroopsAll(finder, finder->Position(), FindTeamFilt::Enemy, FindSorting::None, 0), Of({a, b, c}));
  // Measured from x = 9 the distances are 1 for c, 4 for b and 11 for a.
  EXPECT_EQ(manager->FindTroopsAll(finder, {9, 0, 0}, FindTeamFilt::Enemy, FindSorting::Closest, 0), Of({c, b, a}));

  // PriorityUnit moves the first troop of the preferred class to the front; the rest keep pool order.
  finder->priorityUnit = PriorityUnitType::Bowman;
  EXPECT_EQ(manager->FindTroopsAll(finder, finder->Position(), FindTeamFilt::Enemy, FindSorting::PriorityUnit, 0),
            Of({b, a, c}));
  // Without a troop of that class the first eligible in pool order comes back, not the nearest.
  finder->priorityUnit = PriorityUnitType::Priest;
  EXPECT_EQ(manager->FindTroopsAll(finder, finder->Position(), FindTeamFilt::Enemy, FindSorting::PriorityUnit, 1),
            Of({a}));

  // LeastFollower: fewer followers first, equal counts in pool order.
  Troop* f1 = Sword(1, {-5, 0, 1});
  Troop* f2 = Sword(1, {-5, 0, 2});
  Troop* f3 = Sword(1, {-5, 0, 3});
  f1->SetOnWorkingTarget(a);
  f2->SetOnWorkingTarget(a);
  // The followers are now two for a, one for c and none for b, which gives the order b, c, a.
  f3->SetOnWorkingTarget(c);
  EXPECT_EQ(manager->FindTroopsAll(finder, finder->Position(), FindTeamFilt::Enemy, FindSorting::LeastFollower, 0),
            Of({b, c, a}));
  EXPECT_EQ(manager->FollowersCountOf(a), Of({f1, f2}));

  // LeastHP.
  a->TakeDamage(nullptr, 60, 0, false);
  // Leaves a with 40, c with 70 and b with its full 100 hit points.
  c->TakeDamage(nullptr, 30, 0, false);
  EXPECT_EQ(manager->FindTroopsAll(finder, finder->Position(), FindTeamFilt::Enemy, FindSorting::LeastHP, 0), Of({a, c, b}));
  EXPECT_EQ(manager->FindTroopsAll(2), Of({a, b, c}));
}

// The cap acts on the target and not on the finder: once two melee troops follow it, an archer
// cannot find it, and neither can a troop that is already following it.
TEST_F(UnitManagerTest, AFullMeleeFollowerCapHidesATroopFromEveryFinder) {
  Troop* target = Sword(2, {5, 0, 0});
  target->limitMeleeFollower = 2;
  Troop* other = Sword(2, {9, 0, 0});
  Troop* m1 = Sword(1, {0, 0, 1});
  Troop* m2 = Sword(1, {0, 0, 2});
  Troop* archer = Bow(1, {0, 0, 3});
  Step();
  // One follower of two allowed, so the target can still be found.
  m1->SetOnWorkingTarget(target);
  EXPECT_EQ(manager->FindTroopsAll(archer, archer->Position(), FindTeamFilt::Enemy, FindSorting::None, 0), Of({target, other}));
  m2->SetOnWorkingTarget(target);
  EXPECT_EQ(manager->FindTroopsAll(archer, archer->Position(), FindTeamFilt::Enemy, FindSorting::None, 0), Of({other}));
  EXPECT_EQ(manager->FindTroopsAll(m1, m1->Position(), FindTeamFilt::Enemy, FindSorting::None, 0), Of({other}));
  // Moving to another target gives the place back, and the first troop can be found again without
  // a step in between.
  m2->SetOnWorkingTarget(other);
  EXPECT_EQ(manager->FindTroopsAll(archer, archer->Position(), FindTeamFilt::Enemy, FindSorting::None, 0).size(), 2u);
}

TEST_F(UnitManagerTest, CastlesByTeam) {
  Castle* mine = SpawnCastle(1, {-30, 0, 0}, 1000);
  Castle* theirs = SpawnCastle(2, {30, 0, 0}, 1000);
  Troop* t = Sword(1, {0, 0, 0});
  EXPECT_EQ(manager->FindAnyCastle(t, FindTeamFilt::Ally), mine);
  EXPECT_EQ(manager->FindAnyCastle(t, FindTeamFilt::Enemy), theirs);
  EXPECT_EQ(manager->FindAnyCastle(1, FindTeamFilt::Any), theirs);  // Any means another team's
  EXPECT_EQ(t->MainCastle(), mine);
  // Troops are listed before castles, even though both castles were spawned first.
  EXPECT_EQ(manager->GetAllUnitActive(), (std::vector<Unit*>{t, mine, theirs}));
}

// The arguments are the full value, the distance, the radius and the percentage lost at the edge.
// Half way out the loss is 5 / 10 of 50 percent, which turns 100 into 75. At distance 30 it would
// be 150 percent, so a caller has to check the radius itself.
TEST_F(UnitManagerTest, AreaFallOff) {
  EXPECT_FLOAT_EQ(UnitManager::CalculateAOEVal(100, 5, 10, 50), 75);
  EXPECT_FLOAT_EQ(UnitManager::CalculateAOEVal(100, 0, 10, 50), 100);
  EXPECT_LT(UnitManager::CalculateAOEVal(100, 30, 10, 50), 0);  // not clamped beyond the radius
}

TEST_F(UnitManagerTest, WithoutANavigationMeshRandomPointsFail) {
  // Starts with a value other than zero, so the check below proves that a failed call overwrites
  // the result and does not leave it untouched.
  Vector3 result{1, 2, 3};
  EXPECT_FALSE(UnitManager::RandomPoint({0, 0, 0}, 5, result));
  EXPECT_EQ(result, Vector3::zero());
  // The troop's fallback stands on a circle between the two radii.
  Troop* t = Sword(1, {0, 0, 0});
  // The point is random, so the bounds are tried twenty times. Height is left out of the measured
  // radius.
  for (int i = 0; i < 20; ++i) {
    Vector3 p = t->RandomPosAroundMe(2, 3, Vector3::zero());
    float r = Vector3(p.x, 0, p.z).magnitude();
    EXPECT_GE(r, 2.0f - 1e-4f);
    EXPECT_LE(r, 3.0f + 1e-4f);
  }
}

TEST_F(UnitManagerTest, QueuedSearchIsServedOncePerFrameAndCollectedOnce) {
  Troop* finder = Sword(1, {0, 0, 0});
  Troop* other = Sword(1, {0, 0, 2});
  Troop* enemy = Sword(2, {5, 0, 0});
  Step();
  // The same call both places a request and collects its answer; an empty list may mean pending as
  // well as nothing found.
  auto ask = [&](Troop* who) {
    return manager->FindTroopsAllQueue(who, who->Position(), FindTeamFilt::Enemy, FindSorting::None, 0);
  };
  EXPECT_TRUE(ask(finder).empty());
  EXPECT_TRUE(ask(other).empty());
  EXPECT_TRUE(ask(finder).empty());  // still pending
  // Three calls but two entries: a troop whose request is still waiting is not queued a second
  // time.
  EXPECT_EQ(manager->PendingQueueCount(), 2u);
  Step();
  EXPECT_EQ(manager->PendingQueueCount(), 1u);  // first come, first served: one per frame
  // Collecting uses the answer up. The next call files a new request behind the other troop's,
  // which is why the finder has to wait two more steps.
  EXPECT_EQ(ask(finder), Of({enemy}));
  EXPECT_TRUE(ask(finder).empty());  // queued again
  Step();
  EXPECT_EQ(ask(other), Of({enemy}));
  Step();
  EXPECT_EQ(ask(finder), Of({enemy}));
}

TEST_F(UnitManagerTest, DeadDeerSearch) {
  Troop* hunter = Spawn("Hunter", 1, {0, 0, 0}, Stats(100, 0, 1.0f));
  ASSERT_TRUE(manager->SpawnDeadDeer({10, 0, 0}, engine::Quaternion(), 100, 0));
  ASSERT_TRUE(manager->SpawnDeadDeer({40, 0, 0}, engine::Quaternion(), 100, 0));
  ASSERT_TRUE(manager->SpawnDeadDeer({12, 0, 0}, engine::Quaternion(), 100, 0));
  std::vector<DeadDeer*> deer;
  // Pool order gives deer[0] at x = 10, deer[1] at 40 and deer[2] at 12; the checks below rely on
  // these indices.
  manager->GetDeadDeerPool()->ForEachAllActive([&](DeadDeer* d) { deer.push_back(d); });
  ASSERT_EQ(deer.size(), 3u);
  Step();
  // Within 15 units the farther deer are dropped; then fewer followers first, the nearer among equals.
  EXPECT_EQ(manager->FindDeadDeer(hunter, 0), deer[0]);
  Troop* other = Spawn("Hunter", 1, {1, 0, 1}, Stats(100, 0));
  // One follower on the nearer deer now outweighs the two units of extra distance to deer[2].
  other->SetOnWorkingTarget(deer[0]);
  EXPECT_EQ(manager->FindDeadDeer(hunter, 0), deer[2]);
  EXPECT_EQ(manager->FollowersCountOf(deer[0]), Of({other}));
  // A range limit counts to the deer's surface and takes the first in pool order.
  EXPECT_EQ(manager->FindDeadDeer(hunter, 9.5f), deer[0]);
  // The deer's centre is 10 units away. Being found at 9.5 and not at 9.4 puts its surface between
  // the two, so a range is not compared with the centre.
  EXPECT_EQ(manager->FindDeadDeer(hunter, 9.4f), nullptr);
  EXPECT_EQ(manager->AnyDeadDeerBeside(hunter), nullptr);
  hunter->transform()->SetPosition({11.5f, 0, 0});
  EXPECT_EQ(manager->AnyDeadDeerBeside(hunter), deer[2]);
  // A deer takes the plain amount and sinks when empty.
  deer[2]->TakeDamage(hunter, 150, 50, true);
  // 100 - 150 = -50: the critical percentage of 50 is not added, and the hit points are not held
  // at zero.
  EXPECT_FLOAT_EQ(deer[2]->RuntimeBattleStats().hitPoint, -50);
  // The last argument asked for a damage text, but a deer shows none.
  EXPECT_TRUE(ActiveTexts().empty());
  StepUntil([&] { return !deer[2]->gameObject()->activeSelf(); }, 64 * 10);
  EXPECT_FALSE(deer[2]->gameObject()->activeSelf());
}

TEST_F(UnitManagerTest, SpawnFormsSetUpLooksStatisticsAndNames) {
  // The sheet form: statistics from "Units/{name}" with the bonus factor; the name from the base name.
  Troop* costumed = manager->SpawnTroop("Spain_SwordMan", 1, {0, 0, 0}, engine::Quaternion(), {}, 8, {}, 0, true, false,
                                        0, nullptr, false, 0.5f);
  ASSERT_NE(costumed, nullptr);
  EXPECT_EQ(costumed->TroopName(), AllTroopName::SwordMan);
  EXPECT_EQ(costumed->Name(), "Spain_SwordMan");
  // The factor of 0.5 multiplies by 1.5, so 225 comes from 150 in the sheet.
  EXPECT_FLOAT_EQ(costumed->BaseBattleStats().hitPoint, 225);
  EXPECT_FLOAT_EQ(costumed->BonusStats(), 0.5f);
  EXPECT_EQ(costumed->ClothSetInstance()->setType, TroopClothSets::Spain);
  EXPECT_EQ(costumed->CurrentSkin(), "Spain_SwordMan_Ally");
  // It is a SwordMan to the searches as well.
  Troop* finder = Sword(2, {5, 0, 0});
  // A bowman nearer to the finder than the costumed troop, so a choice by distance would give the
  // wrong answer.
  Bow(1, {3, 0, 0});
  finder->priorityUnit = PriorityUnitType::SwordMan;
  auto found = manager->FindTroopsAll(finder, finder->Position(), FindTeamFilt::Enemy, FindSorting::PriorityUnit, 1);
  EXPECT_EQ(found, Of({costumed}));

  // The ally skin when forced (a network peer's troop shown as the player's), else the team's own.
  Troop* mirrored = manager->SpawnTroop("SwordMan", 2, {0, 0, 6}, engine::Quaternion(), {}, 0, {}, 0, true, false, 0,
                                        nullptr, true, 0);
  EXPECT_EQ(mirrored->CurrentSkin(), "SwordMan_Ally");
  Troop* enemySkin = manager->SpawnTroop("SwordMan", 2, {0, 0, 7}, engine::Quaternion(), {}, 0, {}, 0, true, false, 0,
                                         nullptr, false, 0);
  EXPECT_EQ(enemySkin->CurrentSkin(), "SwordMan_Enemy");
  for (auto* sprite : enemySkin->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
    EXPECT_EQ(sprite->teamColor, Troop::kEnemyColor);

  battletest::LogCapture logs;
  Troop* odd = manager->SpawnTroop("Mystery", 1, {0, 0, 3}, engine::Quaternion(), {}, 0, {}, 0, true, false, 0, nullptr,
                                   false, 0);
  ASSERT_NE(odd, nullptr);
  // A name that matches no known troop still spawns, as a Hunter and with a log line. A name
  // without a prefab, tried next, gives nullptr.
  EXPECT_EQ(odd->TroopName(), AllTroopName::Hunter);
  EXPECT_EQ(logs.Count("SpawnTroop fail on Mystery"), 1);
  EXPECT_EQ(manager->SpawnTroop("Nobody", 1, {0, 0, 0}, engine::Quaternion(), Stats(1, 1), {}, 0, {}, 0, false, true,
                                false, 0),
            nullptr);
  EXPECT_EQ(logs.Count("Not found prefab name Nobody"), 1);

  // Scripted looks: gold takes away every spell, stone is only a look.
  Troop* golden = manager->SpawnTroopStandard("SwordMan", 2, {0, 0, -3}, engine::Quaternion(), Stats(10, 1), {}, 0, 50,
                                              TroopEnamelStyle::Golded, true, false, 0);
  EXPECT_EQ(golden->CurrentLook(), TroopEnamelStyle::Golded);
  // A chance of 50 was passed in and is replaced by -1, whereas the stone look below keeps its 30.
  EXPECT_FLOAT_EQ(golden->SpellCastChance(), -1);
  Troop* stone = manager->SpawnTroop("SwordMan", 2, {0, 0, -4}, engine::Quaternion(), Stats(10, 1), {}, 0, {}, 30, true,
                                     true, false, 0);
  EXPECT_EQ(stone->CurrentLook(), TroopEnamelStyle::Stonned);
  EXPECT_FLOAT_EQ(stone->SpellCastChance(), 30);
  for (auto* sprite : stone->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
    EXPECT_EQ(sprite->look, engine::SpriteLook::Stone);
  // Every spawn reports its death.
  EXPECT_TRUE(stone->CbOnHitPointZero.Has("UnitManager.TroopKill"));
}

TEST_F(UnitManagerTest, PausingStopsUnitsAndTheBattleClock) {
  Troop* walker = Spawn("SwordMan", 1, {0, 0, 0}, Stats(100, 10));
  Step();
  walker->MoveToPosition({10, 0, 0}, 0);
  Step(32);
  // Kept as the reference for the pause: half a second of paused frames must not move the troop at
  // all, and it must walk on afterwards without a new order.
  float x = walker->Position().x;
  EXPECT_GT(x, 0.0f);
  manager->SetPause(true);
  EXPECT_FALSE(BattlefieldController::canUpdateTime);
  Step(32);
  EXPECT_FLOAT_EQ(walker->Position().x, x);
  EXPECT_FLOAT_EQ(walker->Animator()->speed, 0.0f);
  manager->SetPause(false);
  Step(8);
  EXPECT_GT(walker->Position().x, x);
}

TEST_F(UnitManagerTest, PreloadedKindsAndTheirSummonsSpawnWithoutTheFileSystem) {
  // The wolf is not named here. It has to come in through the priest's summoning ability.
  manager->PreloadKinds({"Priest", "SwordMan"});
  // Taken after the preload, so the comparison below counts only lookups caused by spawning.
  const uint64_t before = engine::Paths::ResourceFileLookups();
  for (const char* kind : {"Priest", "DemonWolf", "SwordMan"}) {
    Troop* t = manager->SpawnTroop(kind, 1, {0, 0, 0}, engine::Quaternion(), {}, 0, {}, 0.0f, true, false, 0, nullptr,
                                   false, 0.0f);
    ASSERT_NE(t, nullptr) << kind;
    // The statistics come from the kind's sheet in this form of the call, so a troop without its
    // sheet would have no hit points to live on.
    EXPECT_TRUE(t->IsAlive()) << kind << ": its sheet was read";
    Step();
  }
  EXPECT_EQ(engine::Paths::ResourceFileLookups(), before);
  // The counter-check: a kind left out of the preload must raise the count, or the equality above
  // would prove nothing.
  ASSERT_NE(Spawn("Bowman", 1, {5, 0, 0}, Stats(100, 10)), nullptr);
  EXPECT_GT(engine::Paths::ResourceFileLookups(), before) << "a kind not preloaded still looks its sheet up";
}

}  // namespace

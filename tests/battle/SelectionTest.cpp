// Taking a troop out of the army's hands: which taps select what (the ring of rays around the finger),
// drags and buttons that keep the selection, dropping (and the behaviour a dropped troop gets back),
// steering by the stick and by the PC edition's keys, and the kill report.
#include <cmath>
#include <set>
#include <vector>

#include "CameraFixture.h"
#include "abilities/kinds/Ability.h"
#include "battle/ui/VisualFXBehaviour.h"
#include "battle/units/TroopHunter.h"
#include "engine/ui/Image.h"

namespace battletest {
namespace {

using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

// Feeds synthetic taps, drags, stick moves and key presses to the battle's input controller, then
// checks which troop is held, what the sling panel focuses and which behaviour a released troop
// falls back to. A typical test calls LoadAll, spawns troops, steps a frame, projects a troop to
// the screen with ScreenOfTroop, taps there and reads the result through Selected. Input takes
// effect over frames, so pushes and key changes are followed by Step before the state is read.
// Tests that Restart for each case rebuild the battle before LoadAll, and troop pointers from an
// earlier case must not be reused.
class SelectionTest : public CameraFixture {
 protected:
  // The middle of a troop's body on screen.
  Vector2 ScreenOfTroop(const Unit* u) const { return ScreenOf(u->Position() + Vector3(0, 1, 0)); }
  Troop* Selected() const { return input->SelectedTroop(); }
  // Tests mostly vary hp: the default 100 dies at once to a hit of 1.0e6, while the kill report
  // test passes 5 and 1000 so that the same hit of 10 kills one victim and spares the other.
  Troop* Warrior(int team, Vector3 at, float hp = 100) { return Spawn("SwordMan", team, at, Stats(hp, 10)); }
};

// A second troop, held, is selected before the tap, so one tap shows two effects: the old
// selection goes, and a new one appears only if the target is a living troop of team 1.
TEST_F(SelectionTest, ATapSelectsOnlyALivingTroopOfThePlayer) {
  struct Case {
    const char* name;
    int target;  // 0 own troop, 1 enemy troop, 2 dead own troop, 3 castle, 4 empty ground
    bool selects;
  };
  const Case cases[] = {{"own troop", 0, true},
                        {"enemy troop", 1, false},
                        {"dead own troop", 2, false},
                        {"castle", 3, false},
                        {"empty ground", 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new battle, so a corpse, a castle or a selection from the case
    // before cannot lie under the next tap. Teams are handed to BattlefieldController before the
    // castles are made.
    Restart(kSeed);
    BuildBattle(Troops());
    player = MakeTeam("PlayerTeam", 1, {-30, 0, 0}, Vector3::right());
    bot = MakeTeam("BotTeam", 2, {30, 0, 0}, Vector3::left());
    BattlefieldController::SetTeamManagers(player, bot);
    MakeCastles(0, 0);
    LoadAll();
    // Capturing starts after loading and before the first selection, so the count of picks further
    // down covers this case alone.
    LogCapture log;
    std::vector<Vector3> groundTaps;
    input->CbOnTappedGround = [&](Vector3 p) { groundTaps.push_back(p); };
    // A selection to drop; the castle stands where the stick shows while a troop is focused.
    Troop* held = Warrior(1, {-22, 0, 3});
    // With the castle as target nothing is selected beforehand, so the check that held is no
    // longer selected holds from the start there; what that case proves is that the tap picks
    // nothing.
    if (c.target != 3) input->SetSelectionUnit(held);

    Vector2 at;
    Unit* target = nullptr;
    switch (c.target) {
      case 0: target = Warrior(1, {-20, 0, 0}); break;
      case 1: target = Warrior(2, {-20, 0, 0}); break;
      case 2:
        target = Warrior(1, {-20, 0, 0});
        // The kill comes before the frame step and the tap, so the finger lands on a troop that is
        // already dead.
        target->TakeDamage(nullptr, 1.0e6f, 0, false);
        break;
      case 3: target = player->MainCastle(); break;
      default: break;
    }
    Step();
    // Only the empty ground case leaves target null. Its point lies 8 units in x and 5 in z from
    // held, so the rays find no troop there.
    at = target ? ScreenOfTroop(target) : ScreenOf({-14, 0, -2});
    Tap(at);
    // Every tap on the battle view drops the current selection first.
    EXPECT_NE(Selected(), held);
    EXPECT_EQ(Selected() != nullptr, c.selects);
    if (c.selects) {
      EXPECT_EQ(Selected(), target);
      EXPECT_EQ(input->SelectedUnit(), target);
      EXPECT_EQ(sling->FocusingTroop(), target);
      // Two picks carry this text because held and target are both SwordMan: one from
      // SetSelectionUnit, one from the tap.
      EXPECT_EQ(log.Count("InputController picked unit SwordMan Strength : "), 2);
      Step();
      bool bar = false;
      // The bar is looked up by its host one frame after the pick, since other units may have
      // active bars as well.
      for (HUDHealthBarBehaviour* b : ActiveBars()) bar = bar || b->Host() == target;
      EXPECT_TRUE(bar);
    } else {
      EXPECT_EQ(sling->FocusingTroop(), nullptr);
    }
    // The ground is reported when no troop of the player was among the hits.
    if (c.selects) { EXPECT_TRUE(groundTaps.empty()); }
    if (c.target == 4) { EXPECT_FALSE(groundTaps.empty()); }
    // For the enemy, corpse and castle cases a ground report is neither demanded nor forbidden; if
    // one came, its point must still lie on the ground plane at y = 0.
    if (!groundTaps.empty()) { EXPECT_NEAR(groundTaps.front().y, 0.0f, 1e-3f); }
  }
}

// The troop can be picked although the finger is 40 pixels to either side of it, because the rays
// around the touch still meet its body; at 150 pixels they miss. The radius of 10 shows that the
// ring itself does the picking: with the finger right on the troop, nothing is selected.
TEST_F(SelectionTest, TheRingOfRaysPicksATroopBesideTheFinger) {
  struct Case {
    float radius;  // viewport units
    float offset;  // pixels beside the troop's middle
    bool selects;
  };
  // At 10 (a whole screen is 1) every ray leaves the screen.
  for (Case c : {Case{0.02f, 0, true}, Case{0.02f, 40, true}, Case{0.02f, -40, true}, Case{0.02f, 150, false},
                 Case{10.0f, 0, false}}) {
    SCOPED_TRACE(testing::Message() << c.radius << " " << c.offset);
    // A new battle keeps the troop of the previous case, spawned at the same spot, from being hit
    // instead of t.
    Restart(kSeed);
    BuildBattle(Troops());
    LoadAll();
    input->mouseEnsureRadius = c.radius;
    Troop* t = Warrior(1, {-20, 0, 0});
    Step();
    Tap(ScreenOfTroop(t) + Vector2(c.offset, 0));
    EXPECT_EQ(Selected() == t, c.selects);
  }
}

// The touch starts on other while held is selected, so the troop selected at the end tells how the
// touch was read: other means it counted as a tap, held means it was taken as a drag.
TEST_F(SelectionTest, ATouchThatTravelsTooFarOrLandsOnAButtonKeepsTheSelection) {
  LoadAll();
  Troop* held = Warrior(1, {-22, 0, 3});
  Troop* other = Warrior(1, {-20, 0, 0});
  Step();
  input->SetSelectionUnit(held);
  const Vector2 at = ScreenOfTroop(other);
  struct Case {
    float travel;  // pixels up and back before lifting at the start point
    bool tap;
  };
  // These values pin the limit: 29 pixels of travel is still a tap, 30 already is not.
  for (Case c : {Case{29, true}, Case{30, false}, Case{80, false}}) {
    SCOPED_TRACE(c.travel);
    // The tap case leaves other selected, so the start state is set again for each travel.
    input->ClearCurrentSelection();
    input->SetSelectionUnit(held);
    Push(at, engine::PointerKind::Down);
    Step();
    Push(at + Vector2(0, c.travel), engine::PointerKind::Move);
    Step();
    // The finger returns to where it went down before lifting. Start and end are equal in all
    // three cases, so only the distance reached in between can break the tap.
    Push(at, engine::PointerKind::Move);
    Step();
    Push(at, engine::PointerKind::Up);
    Step();
    EXPECT_EQ(Selected(), c.tap ? other : held);
    EXPECT_EQ(input->IsDragBreaked(), !c.tap);
  }
  // A tap on a button above the battle view.
  input->ClearCurrentSelection();
  input->SetSelectionUnit(held);
  Tap(Center(sling->buttonDropSelection->gameObject()));
  EXPECT_EQ(Selected(), nullptr);  // the drop button drops
  input->SetSelectionUnit(held);
  sling->SetNormalizedPosition(0.5f);
  Step();
  // The button's centre is read after the panel position was set and a frame has passed, so the
  // tap aims at where the button is then.
  Tap(Center(sling->buttonAttack->gameObject()));
  EXPECT_EQ(Selected(), held);
}

// A second tap on the held troop runs through the full drop and pick again, not a shortcut that
// leaves things as they are. The log shows it: two picks and, between them, one drop to Patrol,
// the behaviour of a warrior without a castle.
TEST_F(SelectionTest, TappingTheSelectedTroopAgainSelectsItAnew) {
  LoadAll();
  LogCapture log;
  Troop* t = Warrior(1, {-20, 0, 0});
  Step();
  Tap(ScreenOfTroop(t));
  ASSERT_EQ(Selected(), t);
  VisualFXBehaviour* firstAura = nullptr;
  for (auto* fx : engine::FindObjectsOfType<VisualFXBehaviour>())
    if (fx->TargetObject() == t->transform() && !fx->IsStopped()) firstAura = fx;
  ASSERT_NE(firstAura, nullptr);
  // Gives the troop a destination away from where it stands, so the reset by the second pick can
  // be seen: afterwards the destination equals its own position.
  t->SetMoveDestination({0, 0, 0});
  Tap(ScreenOfTroop(t));
  EXPECT_EQ(Selected(), t);
  EXPECT_EQ(t->MoveDestination(), t->Position());
  EXPECT_EQ(log.Count("InputController picked unit"), 2);
  EXPECT_EQ(log.Count("InputController dropped SwordMan behaviour Patrol"), 1);
  int live = 0;
  for (auto* fx : engine::FindObjectsOfType<VisualFXBehaviour>())
    if (fx->TargetObject() == t->transform() && !fx->IsStopped()) ++live;
  // Exactly one running aura: two would mean the first pick's effect was left on, none that the
  // second pick did not start its own.
  EXPECT_EQ(live, 1);
}

TEST_F(SelectionTest, TheDeathOfTheSelectedTroopDropsItTheNextFrame) {
  LoadAll();
  Troop* t = Warrior(1, {-20, 0, 0});
  input->SetSelectionUnit(t);
  Step();
  ASSERT_EQ(sling->FocusingTroop(), t);
  // The effects are collected while the troop lives, so that the very aura which followed it can
  // be checked for having stopped after the death.
  std::vector<VisualFXBehaviour*> auras;
  for (auto* fx : engine::FindObjectsOfType<VisualFXBehaviour>())
    if (fx->TargetObject() == t->transform()) auras.push_back(fx);
  ASSERT_EQ(auras.size(), 1u);
  t->TakeDamage(nullptr, 1.0e6f, 0, false);
  // The selection is checked after this frame, not straight after the lethal hit; code that runs
  // between the two may still find the dead troop selected.
  Step();
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_EQ(input->SelectedUnit(), nullptr);
  EXPECT_EQ(sling->FocusingTroop(), nullptr);
  EXPECT_TRUE(auras[0]->IsStopped());
  EXPECT_FALSE(t->IsSelectedByController());
  EXPECT_FALSE(sling->joyStickArea->gameObject()->activeInHierarchy());
}

// The rows with a warrior and a castle vary the army state and get Attack, Evade or Patrol from
// it. The other rows keep the state at Attack and still end in Patrol or Defense, so for them the
// troop's kind and surroundings decide.
TEST_F(SelectionTest, ADroppedTroopGetsABehaviourByItsKindAndTheArmyState) {
  struct Case {
    const char* name;
    int kind;  // 0 warrior with castle, 1 warrior without castle, 2 hunter with meat, 3 hunter near a deer,
               // 4 hunter with nothing, 5 god
    ArmyState playerState;
    TroopBehaviours expected;
  };
  // The battle has no castle until the first case that needs one (a troop finds its side's castle).
  const Case cases[] = {
      {"warrior without castle", 1, ArmyState::Attack, TroopBehaviours::Patrol},
      {"hunter with meat", 2, ArmyState::Attack, TroopBehaviours::Defense},
      {"hunter beside a deer", 3, ArmyState::Attack, TroopBehaviours::Defense},
      {"hunter with nothing", 4, ArmyState::Attack, TroopBehaviours::Patrol},
      {"god", 5, ArmyState::Attack, TroopBehaviours::Patrol},
      {"warrior, attack", 0, ArmyState::Attack, TroopBehaviours::Attack},
      {"warrior, entrench", 0, ArmyState::Entrench, TroopBehaviours::Evade},
      {"warrior, defence", 0, ArmyState::Defense, TroopBehaviours::Patrol},
  };
  LoadAll();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Castles are made once, at the first row of kind 0, and stay for the rest. A row of kind 1
    // placed after that would find a castle and fail its check on MainCastle.
    if (c.kind == 0 && !player->MainCastle()) MakeCastles(0, 0);
    LogCapture log;
    player->SetCurrentArmyState(c.playerState);
    Troop* t = nullptr;
    switch (c.kind) {
      case 0:
      case 1:
        t = Warrior(1, {-20, 0, 0});
        EXPECT_EQ(t->MainCastle() != nullptr, c.kind == 0);
        break;
      case 5: t = Spawn("Zeus", 1, {-20, 0, 0}, Stats(100, 10)); break;
      default: {
        t = Spawn("Hunter", 1, {-20, 0, 0}, Stats(100, 10));
        auto* hunter = dynamic_cast<TroopHunter*>(t);
        ASSERT_NE(hunter, nullptr);
        if (c.kind == 2) hunter->SetHoldingFoods(10.0f);
        if (c.kind == 3) { ASSERT_TRUE(manager->SpawnDeadDeer({-16, 0, 0}, engine::Quaternion(), 100.0f, 0)); }
        break;
      }
    }
    ASSERT_NE(t, nullptr);
    input->SetSelectionUnit(t);
    // The control flag and a move direction are set by hand, as if the troop were being steered,
    // so that the drop has something to clear.
    t->SetIsSelectedByController(true);
    t->SetMoveDirection({1, 0, 0});
    input->ClearCurrentSelection();
    EXPECT_EQ(t->CurrentBehaviour(), c.expected);
    EXPECT_FALSE(t->IsSelectedByController());
    EXPECT_EQ(t->MoveDirection(), Vector3::zero());
    EXPECT_EQ(sling->FocusingTroop(), nullptr);
    EXPECT_EQ(log.Count(std::string("behaviour ") + (c.expected == TroopBehaviours::Attack    ? "Attack"
                                                     : c.expected == TroopBehaviours::Evade   ? "Evade"
                                                     : c.expected == TroopBehaviours::Defense ? "Defense"
                                                                                              : "Patrol")),
              1);
    t->gameObject()->SetActive(false);
    // The row for a hunter with nothing follows the deer row; a deer left active 4 units away
    // would change its result from Patrol to Defense.
    for (DeadDeer* d : engine::FindObjectsOfType<DeadDeer>()) d->gameObject()->SetActive(false);
    Step();
  }
}

// One touch runs through most of this test: it goes down on the stick, is dragged half way, then
// past the rim, and lifts. The stick's value, the troop's direction and the knob's place are
// checked at each stage.
TEST_F(SelectionTest, TheStickSteersAndDecaysQuicklyAfterRelease) {
  LoadAll();
  JoystickArea* stick = sling->joyStickArea.Get();
  Troop* t = Warrior(1, {-20, 0, 0});
  input->SetSelectionUnit(t);
  Step();
  ASSERT_TRUE(stick->gameObject()->activeInHierarchy());
  EXPECT_TRUE(stick->touchReceiveImg->enabled());
  EXPECT_FALSE(stick->keyboardZone->activeSelf());
  const Vector2 origin = Center(stick->joystickOuter->gameObject());
  // Half a deflection to the right, then past the rim up-right.
  Drag(origin, origin + Vector2(50, 0), 5, 0, false);
  // 50 pixels give 0.5, so full deflection is 100 pixels from the centre.
  EXPECT_NEAR(stick->Value().x, 0.5f, 1e-4f);
  EXPECT_NEAR(stick->Value().y, 0.0f, 1e-4f);
  Step();
  const float speed = t->MovementSpeed();
  EXPECT_NEAR(t->MoveDirection().x, 0.5f * speed, 1e-3f);
  EXPECT_TRUE(t->IsSelectedByController());
  const float x0 = t->Position().x;
  Step(16);
  EXPECT_GT(t->Position().x, x0 + 0.1f);
  Push(origin + Vector2(300, 300), engine::PointerKind::Move);
  Step(2);
  // An offset of (300, 300) is about 424 pixels long, well past the rim. The value is cut to
  // length 1 but keeps its direction, so x and y are each sqrt(0.5), about 0.707.
  EXPECT_NEAR(stick->Value().magnitude(), 1.0f, 1e-4f);
  EXPECT_NEAR(t->MoveDirection().z, std::sqrt(0.5f) * t->MovementSpeed(), 1e-2f);  // stick y drives depth
  // The knob stops at the rim.
  const Vector3 knob = stick->joystickInner->transform()->localPosition();
  const Vector3 ring = stick->joystickOuter->transform()->localPosition();
  EXPECT_NEAR((knob - ring).magnitude(), stick->radiusThreshold, 1e-2f);
  EXPECT_EQ(Selected(), t);  // the stick is no tap on the battle view

  Push(origin + Vector2(300, 300), engine::PointerKind::Up);
  Step(3);  // 3/64 s: still drifting
  EXPECT_GT(stick->Value().magnitude(), 0.0f);
  Step(1);  // 4/64 s > 0.05 s
  EXPECT_EQ(stick->Value(), Vector2::zero());
  // The stick is already at zero here; the troop's direction is read one frame later.
  Step();
  EXPECT_EQ(t->MoveDirection(), Vector3::zero());
  Step(64);
  EXPECT_NEAR((stick->joystickInner->transform()->localPosition() - Vector3(stick->DefaultInnerPos().x,
                                                                             stick->DefaultInnerPos().y, 0))
                  .magnitude(),
              0.0f, 0.1f);
  // Keys do nothing on the touch edition.
  Key(KeyCode::D, true);
  Key(KeyCode::Escape, true);
  Step(2);
  EXPECT_EQ(stick->Value(), Vector2::zero());
  EXPECT_EQ(Selected(), t);
}

// Sets the PC flag after the base set-up and before each test calls LoadAll, so the stick area
// loads with the flag in place.
class SelectionPcTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    TourV2Service::SetIsOnPC(true);
  }
};

TEST_F(SelectionPcTest, KeysSteerTheTroopAndShowTheirHints) {
  LoadAll();
  JoystickArea* stick = sling->joyStickArea.Get();
  Troop* t = Warrior(1, {-20, 0, 0});
  input->SetSelectionUnit(t);
  Step();
  EXPECT_TRUE(stick->IsOnPC());
  EXPECT_FALSE(stick->touchReceiveImg->enabled());
  EXPECT_FALSE(stick->joystickOuter->gameObject()->activeSelf());
  EXPECT_TRUE(stick->keyboardZone->activeInHierarchy());
  struct Case {
    std::vector<KeyCode> keys;
    Vector2 value;
  };
  const float d = std::sqrt(0.5f);
  // Opposite keys do not cancel: D wins over A and S wins over W. Two keys at right angles give a
  // vector of length 1, not 1.41, so diagonal walking is no faster. The empty row checks rest.
  const Case cases[] = {{{KeyCode::D}, {1, 0}},          {{KeyCode::A}, {-1, 0}},
                        {{KeyCode::D, KeyCode::A}, {1, 0}}, {{KeyCode::W}, {0, 1}},
                        {{KeyCode::S}, {0, -1}},         {{KeyCode::W, KeyCode::S}, {0, -1}},
                        {{KeyCode::W, KeyCode::D}, {d, d}}, {{}, {0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    for (KeyCode k : c.keys) Key(k, true);
    Step(2);
    EXPECT_NEAR(stick->Value().x, c.value.x, 1e-5f);
    EXPECT_NEAR(stick->Value().y, c.value.y, 1e-5f);
    EXPECT_NEAR(t->MoveDirection().x, c.value.x * t->MovementSpeed(), 1e-3f);
    EXPECT_NEAR(t->MoveDirection().z, c.value.y * t->MovementSpeed(), 1e-3f);
    if (!c.keys.empty() && c.keys.front() == KeyCode::D) {
      EXPECT_EQ(stick->keyD->spritePath(), stick->keyOnSprite);
    }
    // Keys are released before the next row; a D still held would win over the A of the row after
    // it.
    for (KeyCode k : c.keys) Key(k, false);
    Step();
    EXPECT_EQ(stick->keyD->spritePath(), stick->keyOffSprite);
  }
}

TEST_F(SelectionPcTest, QAttacksAndEscapeEndsTheControl) {
  LoadAll();
  Troop* t = Warrior(1, {-20, 0, 0});
  input->SetSelectionUnit(t);
  Step();
  Key(KeyCode::Q, true);
  Step();
  // The attack key alone puts the troop under the player's control, without any steering before
  // it.
  EXPECT_TRUE(t->IsSelectedByController());
  Key(KeyCode::Q, false);
  Key(KeyCode::Escape, true);
  Step();
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_EQ(sling->FocusingTroop(), nullptr);
  EXPECT_FALSE(t->IsSelectedByController());
  Key(KeyCode::Escape, false);
  Step();
}

TEST_F(SelectionTest, WhileATroopIsSteeredItsKindLeavesActiveSpellsToThePlayer) {
  LoadAll();
  for (const char* name : {"SwordMan", "Bowman"}) {
    // The ability is added to the manager's child named after the kind before any troop is
    // spawned; the troops spawned below then have it as Abilities()[0].
    auto* spell = manager->transform()->Find(name)->gameObject()->AddComponent<Ability>();
    // The cooldown outlasts the 3 second waits below, so a cast made early in a wait still shows
    // as a countdown above zero at its end.
    spell->cooldown = 5.0f;
    spell->justOneAtSameTime = false;
  }
  Troop* steered = Warrior(1, {-24, 0, -3});
  Troop* sameKind = Warrior(1, {-20, 0, 0});
  Troop* otherKind = Spawn("Bowman", 1, {-20, 0, 2}, Stats(100, 10, 6.0f));
  Spawn("SwordMan", 2, {-19, 0, 1}, Stats(1.0e6f, 0));
  for (Troop* t : {steered, sameKind, otherKind}) t->SetSpellCastChance(100.0f);
  input->SetSelectionUnit(steered);
  auto cast = [](Troop* t) { return t->Abilities()[0]->CooldownCounterdown() > 0.0f; };
  // Waiting for the Bowman first gives the next check its meaning: a cast was possible by then, so
  // the SwordMan's silence comes from the steered troop of its kind.
  StepUntil([&] { return cast(otherKind); }, 64 * 3);
  EXPECT_TRUE(cast(otherKind));
  EXPECT_FALSE(cast(sameKind));
  input->ClearCurrentSelection();
  StepUntil([&] { return cast(sameKind); }, 64 * 3);
  EXPECT_TRUE(cast(sameKind));
}

TEST_F(SelectionTest, KillsOfTheSelectedTroopAreReported) {
  LoadAll();
  EventCounter kills(EventID::TroopSelectedKill);
  std::vector<Unit*> victims;
  input->CbOnKillAnVictim = [&](Unit* u) { victims.push_back(u); };
  Troop* t = Warrior(1, {-20, 0, 0});
  Troop* weak = Warrior(2, {-19, 0, 0}, 5);
  Troop* strong = Warrior(2, {-19, 0, 1}, 1000);
  input->SetSelectionUnit(t);
  strong->TakeDamage(t, 10, 0, false);  // a hit that does not kill
  EXPECT_EQ(kills.count, 0);
  weak->TakeDamage(t, 10, 0, false);
  EXPECT_EQ(kills.count, 1);
  // The event carries the killer; the victim is handed to CbOnKillAnVictim instead.
  EXPECT_EQ(std::any_cast<Troop*>(kills.last), t);
  ASSERT_EQ(victims.size(), 1u);
  EXPECT_EQ(victims[0], weak);
  EXPECT_EQ(input->LastKiller(), "SwordMan");
  // Dropped: its kills are its own again.
  input->ClearCurrentSelection();
  // This hit kills strong, which has 1000 hp, and t is still the one dealing it. The count stays
  // at 1 because t is no longer selected.
  strong->TakeDamage(t, 1.0e6f, 0, false);
  EXPECT_EQ(kills.count, 1);
}

}  // namespace
}  // namespace battletest

// How troops look: the hunter's carrying poses while it holds meat, and the team livery a troop spawned
// without a costume set takes its team colour from.
#include <string>

#include "TeamFixture.h"
#include "battle/units/TroopLivery.h"
#include "engine/fx/UnitSprite.h"

using namespace battletest;

namespace {

class TroopLookTest : public TeamFixture {
 protected:
  TroopHunter* Hunter() {
    return dynamic_cast<TroopHunter*>(bot->SpawnTroop(AllTroopName::Hunter, true, 0, 0, false, 0, false));
  }
  // The art chooser of the shipped templates, on the troop's body (fixture art under tests/battle/fixtures).
  static engine::SpriteRenderer* AddArt(Troop* troop, const std::string& costume) {
    engine::GameObject* body = troop->Animator()->gameObject();
    auto* art = body->AddComponent<engine::UnitSprite>();
    art->SetArt("Art/Units/Hunter");
    art->SetCostume(costume);
    art->poses = {
        {"WalkOrRun", "Walk"}, {"Run", "Walk"}, {"Attack1", "Attack"}, {"Attack2", "Attack"}, {"Critical", "Attack"}};
    return body->GetComponent<engine::SpriteRenderer>();
  }
};

// China has its own carrying walk but no carrying stance: the stance falls back to the base art. The
// carrying walk plays the blend mostly on its run clip at half speed, and still shows the carrying pose.
TEST_F(TroopLookTest, AHunterShowsTheCarryingPosesWhileItHoldsMeat) {
  MakeCastles(0, 0);
  Castle* castle = bot->MainCastle();
  ASSERT_TRUE(manager->SpawnDeadDeer({0, 0, 4}, engine::Quaternion(), 1000.0f, 0));
  TroopHunter* hunter = Hunter();
  ASSERT_NE(hunter, nullptr);
  engine::SpriteRenderer* sprite = AddArt(hunter, "China");
  auto moving = [&] { return hunter->CurrentState() == TroopState::Move; };
  auto stand = [&] {  // selected by the player, the hunter takes no orders of its own
    hunter->SetIsSelectedByController(true);
    hunter->MoveToPosition(hunter->Position(), 0.0f);
    Step(2);
  };
  hunter->transform()->SetPosition({20, 0, 0});
  hunter->SetHoldingFoods(30.0f);
  stand();
  ASSERT_TRUE(hunter->IsTransporting());
  EXPECT_EQ(sprite->sprite, "Art/Units/Hunter/CarryIdle");

  hunter->SetIsSelectedByController(false);
  StepUntil(moving, 64 * 2);
  Step();
  EXPECT_TRUE(hunter->Animator()->GetCurrentStateInfo().IsName("WalkOrRun"));
  EXPECT_EQ(sprite->sprite, "Art/Units/Hunter/China/Carry");

  // Handed over, it walks to the deer with its own poses.
  StepUntil([&] { return castle->ManufacturedFoods() > 0; }, 64 * 20);
  ASSERT_EQ(castle->ManufacturedFoods(), 30);
  StepUntil(moving, 64 * 2);
  Step();
  EXPECT_FALSE(hunter->IsTransporting());
  EXPECT_EQ(sprite->sprite, "Art/Units/Hunter/Walk");
  stand();
  EXPECT_EQ(sprite->sprite, "Art/Units/Hunter/Idle");
}

// With its castle gone the hunter keeps its meat and fights back at its attacker: the attack hides the
// meat and shows the attack pose; once the attacker is dead the carrying look returns.
TEST_F(TroopLookTest, AHunterFightingWithMeatShowsItsAttackPose) {
  MakeCastles(0, 0, 10.0f);
  Castle* castle = bot->MainCastle();
  TroopHunter* hunter = Hunter();
  ASSERT_NE(hunter, nullptr);
  engine::SpriteRenderer* sprite = AddArt(hunter, "");
  castle->TakeDamage(nullptr, 100.0f, 0, false);
  Step(2);
  ASSERT_FALSE(castle->IsAlive());
  ASSERT_TRUE(manager->SpawnDeadDeer({-10, 0, 4}, engine::Quaternion(), 1000.0f, 0));
  hunter->SetHoldingFoods(30.0f);
  Troop* attacker =
      Spawn("SwordMan", 1, hunter->Position() + engine::Vector3(-1.2f, 0, 0), Stats(5, 1), TroopBehaviours::Attack);
  ASSERT_NE(attacker, nullptr);
  StepUntil([&] { return hunter->CurrentState() == TroopState::Attack; }, 64 * 10);
  ASSERT_EQ(hunter->CurrentState(), TroopState::Attack);
  Step();
  EXPECT_FALSE(hunter->IsTransporting());
  EXPECT_EQ(sprite->sprite, "Art/Units/Hunter/Attack");
  StepUntil([&] { return !attacker->IsAlive() && hunter->IsTransporting(); }, 64 * 5);
  EXPECT_FALSE(attacker->IsAlive());
  EXPECT_TRUE(sprite->sprite == "Art/Units/Hunter/Carry" || sprite->sprite == "Art/Units/Hunter/CarryIdle")
      << sprite->sprite;
}

// A pooled hunter that died carrying comes back with its own poses.
TEST_F(TroopLookTest, AHunterReturnedToItsPoolLosesTheCarryingLook) {
  MakeCastles(0, 0);
  TroopHunter* hunter = Hunter();
  ASSERT_NE(hunter, nullptr);
  AddArt(hunter, "");
  auto* art = hunter->Animator()->GetComponent<engine::UnitSprite>();
  hunter->SetIsSelectedByController(true);
  hunter->transform()->SetPosition({20, 0, 0});
  hunter->MoveToPosition({20, 0, 0}, 0.0f);
  hunter->SetHoldingFoods(30.0f);
  Step(2);
  ASSERT_TRUE(hunter->IsTransporting());
  ASSERT_EQ(art->ResolvePose("Idle"), "Art/Units/Hunter/CarryIdle");
  hunter->gameObject()->SetActive(false);
  EXPECT_EQ(art->ResolvePose("Idle"), "Art/Units/Hunter/Idle");
  EXPECT_EQ(art->ResolvePose("WalkOrRun"), "Art/Units/Hunter/Walk");
}

TEST(TroopLiveryTest, ThePrimaryFillIsTheLiveryColour) {
  struct Case {
    const char* svg;
    bool found;
  };
  const Case cases[] = {
      {R"(<svg><rect id="primary" x="0" width="16" fill="#cc3322"/></svg>)", true},
      {R"(<svg><rect fill="#cc3322" id="primary"/></svg>)", true},
      {R"(<svg><rect id="secondary" fill="#000000"/><rect id="primary" fill="#CC3322"/></svg>)", true},
      {R"(<svg><rect fill="#cc3322"/></svg>)", false},                            // no primary element
      {R"(<svg><rect id="primary" x="0"/><rect fill="#cc3322"/></svg>)", false},  // the fill is another's
      {R"(<svg><rect id="primary" fill="red"/></svg>)", false},
      {R"(<svg><rect id="primary" fill="#cc332"/></svg>)", false},
      {R"(<svg><rect id="primary" fill="#cc33zz"/></svg>)", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.svg);
    std::optional<engine::Color> color = TroopLivery::PrimaryColor(c.svg);
    ASSERT_EQ(color.has_value(), c.found);
    if (!c.found) continue;
    EXPECT_NEAR(color->r, 0xcc / 255.0f, 1e-6f);
    EXPECT_NEAR(color->g, 0x33 / 255.0f, 1e-6f);
    EXPECT_NEAR(color->b, 0x22 / 255.0f, 1e-6f);
    EXPECT_EQ(color->a, 1.0f);
  }
  EXPECT_EQ(TroopLivery::Path(2, "China_Hunter"), "CharacterTextures/2/China_Hunter_01");
}

// The fixtures hold a livery for the bot's sword men and one without its colour for the bot's bowmen.
TEST_F(TroopLookTest, ATroopWithoutACostumeSetTakesItsLiveryColour) {
  const engine::Color marker(0.1f, 0.9f, 0.1f, 1.0f);
  struct Case {
    const char* name;
    int team;
    engine::Color expected;
    int errors;
  };
  const Case cases[] = {
      {"SwordMan", 2, engine::Color(0xcc / 255.0f, 0x33 / 255.0f, 0x22 / 255.0f, 1.0f), 0},
      {"SwordMan", 1, marker, 0},            // no livery: nothing changes
      {"Bowman", 2, Troop::kEnemyColor, 1},  // a livery without its colour keeps the side's colour
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " team " + std::to_string(c.team));
    Troop* troop = Spawn(c.name, c.team, {0, 0, 0}, Stats(100, 1));
    ASSERT_NE(troop, nullptr);
    auto* sprite = troop->Animator()->gameObject()->GetComponent<engine::SpriteRenderer>();
    sprite->teamColor = marker;
    LogCapture logs;
    troop->ApplyTeamTexture();
    EXPECT_EQ(sprite->teamColor, c.expected);
    EXPECT_EQ(logs.Count("has no primary colour"), c.errors);
    troop->gameObject()->SetActive(false);
    Step();
  }
}

// Troops spawned without their costume (the bot's, a player's unit without its skin) still wear their
// side's colour, never the art's key colour.
TEST_F(TroopLookTest, TheSideColourDoesNotWaitForTheCostume) {
  for (int team : {1, 2}) {
    SCOPED_TRACE(team);
    Troop* troop = manager->SpawnTroop("SwordMan", static_cast<uint8_t>(team), {0, 0, 0}, engine::Quaternion(),
                                       Stats(100, 1), {}, 0, {}, 0.0f, false, false, false, 0);
    ASSERT_NE(troop, nullptr);
    auto* sprite = troop->Animator()->gameObject()->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sprite->teamColor, team == 1 ? Troop::kAllyColor : Troop::kEnemyColor);
    EXPECT_EQ(troop->CurrentSkin(), "");
  }
}

// The spawn without a set (cloth set below 0) dresses the troop in its livery.
TEST_F(TroopLookTest, ASpawnWithoutACostumeSetUsesTheLivery) {
  Troop* troop = manager->SpawnTroop("SwordMan", 2, {0, 0, 0}, engine::Quaternion(), Stats(100, 1), {}, -1, {}, 0.0f,
                                     false, true, false, 0);
  ASSERT_NE(troop, nullptr);
  auto* sprite = troop->Animator()->gameObject()->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(sprite->teamColor, engine::Color(0xcc / 255.0f, 0x33 / 255.0f, 0x22 / 255.0f, 1.0f));
  EXPECT_EQ(troop->CurrentSkin(), "CharacterTextures/2/SwordMan_01");
}

}  // namespace

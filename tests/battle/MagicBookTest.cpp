// The magic books in a battle: the story books cast from the book dialog (buffs by troop name, the
// arrow rain, the stone squad, the summoned gods and their expiry), the dialog's cool-downs, tournament
// list and shop pause, the special-artifact button's charge, notice and hide, and the full-set books
// for either side (the Japan revival's draw among others).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "abilities/SpecialArtiactEnemy.h"
#include "abilities/SpecialArtifact.h"
#include "battle/BattlefieldController.h"
#include "battle/GameModeType.h"
#include "battle/managers/Castle.h"
#include "battle/ui/MagicBookItemUI.h"
#include "battle/ui/PopupMagicBook.h"
#include "battle/units/TroopGod.h"
#include "core/EventID.h"
#include "data/ConfigConstants.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "tests/battle/BattleMenuFixture.h"
#include "tournament/StoneGod.h"

namespace {

using battletest::BattleMenuFixture;
using battletest::MenuEventCounter;
using battletest::Stats;
using engine::Vector3;

// Shown when the magic shop is open.
class MagicBookTestShop : public SimplePopUpBase<MagicBookTestShop> {};
// Makes the type name usable in prefab JSON. The shop test writes a MagicShop prefab that lists
// "MagicBookTestShop" among its components.
ENGINE_REGISTER_COMPONENT(MagicBookTestShop, "MagicBookTestShop");

// Runs books in a small battle and reads the result from the troops' buffs, hit points and
// positions and from the active effects. Story books go through PopupMagicBook::ImplementBook,
// full-set books through artifact->ImplementMagicBook, and the bot's bookkeeping through
// SpecialArtiactEnemy. A test that depends on exact figures first rewrites the book's record with
// SetBook, then casts. Time advances only through Step, 64 frames to a second, so waits are
// written as 64 * seconds with a few frames of margin. Player troops are team 1 and usually stand
// at negative x, the bot's are team 2.
class MagicBookTest : public BattleMenuFixture {
 protected:
  // The order matters: templates, effects and projectiles are listed before the base SetUp, the
  // unit sheets are written after it, and the screens are built last.
  void SetUp() override {
    auto warrior = [](engine::GameObject* go) -> Troop* { return go->AddComponent<TroopWarrior>(); };
    auto god = [](engine::GameObject* go) -> Troop* { return go->AddComponent<TroopGod>(); };
    struct Extra {
      const char* name;
      UnitType type;
      AllTroopName troopName;
      bool god;
    };
    // Some entries share an enum value on purpose. Greek_Swordman has the troop name SwordMan but
    // another object name, which lets the buff test tell matching by spelling from matching by
    // enum. Clubman shares the SwordMan unit type, yet the Japan book must not revive it.
    for (const Extra& e : {Extra{"Hoplite", UnitType::Hoplite, AllTroopName::Hoplite, false},
                           Extra{"Bowman", UnitType::Bowman, AllTroopName::Bowman, false},
                           Extra{"Cyclops", UnitType::Cyclops, AllTroopName::Cyclops, false},
                           Extra{"Clubman", UnitType::SwordMan, AllTroopName::Clubman, false},
                           Extra{"Greek_Swordman", UnitType::SwordMan, AllTroopName::SwordMan, false},
                           Extra{"Godhades", UnitType::Hermes, AllTroopName::Hermes, true}}) {
      auto t = Template(e.name, e.type, e.troopName);
      // Wrapping one branch gives the conditional std::function as its type, and the plain lambda
      // converts to it.
      t.addTroop = e.god ? std::function<Troop*(engine::GameObject*)>(god) : warrior;
      extraTroops.push_back(t);
    }
    auto statue = Template("Egypt_God", UnitType::None, AllTroopName::Egypt_God);
    statue.addTroop = [](engine::GameObject* go) -> Troop* { return go->AddComponent<StoneGod>(); };
    extraTroops.push_back(statue);
    extraEffects = {"SparkleRed", "SparkleBlue", "SparkleYellow", "SparklePurple", "GroundSlamRed", "RegenerateRed",
                    "BeamupCylinderGreen", "JapanSpecialArtifactAppear", "GlowZoneYellow", "SpikeWaveIce",
                    "EgyptGodAppear", "EgyptGodDisappear"};
    extraProjectiles = {"LinearArrow", "SpikeMissileRed", "IceTornado", "Halloween_Pumpkin_VFX"};
    BattleMenuFixture::SetUp();
    for (const char* sheet : {"Hoplite", "Bowman", "Cyclops", "Godhades", "Egypt_God"})
      WriteFile(ResourcesDir() / "Units" / (std::string(sheet) + ".json"),
                R"({"battleStats": {"hitPoint": 100, "attackDamage": 10, "attackRange": 1.5, "sightRange": 10,
                    "baseAttackTime": 1, "movementSpeed": 3}, "hudStats": {"name": "Unit"}})");
    BuildScreens();
    // From this checkpoint on, a player's cast starts the book's cool-down. One below it the book
    // stays ready, as the cool-down test shows, so a lower value here would change the tests that
    // wait for one.
    DataUtility::RoammingData().SetTutorialCheckpoint(ConfigConstants::SelectMap1CheckPoint);
  }

  // Replaces one book's record in the shipped book list.
  void SetBook(int type, const nlohmann::json& record) {
    std::ifstream in(ResourcesDir() / "MagicBookData.json");
    nlohmann::json books = nlohmann::json::parse(in);
    // Closed before the same path is written again below.
    in.close();
    nlohmann::json r = record;
    r["MagicBookType"] = type;
    // The book's number is also its position in the array, so SetBook(7, ...) replaces the eighth
    // entry. The whole record is replaced: fields that the caller leaves out are gone, not
    // inherited from the shipped book.
    books["bookItems"][static_cast<size_t>(type)] = r;
    WriteFile(ResourcesDir() / "MagicBookData.json", books.dump());
    // Drops the loaded copy, so that the next read of the list sees the file just written.
    engine::Resources::Unload("MagicBookData");
  }
  // With percent set, the value is in hundredths: 1 on a troop with 1000 hit points means 10, and
  // 0.1 means 1. Without it the value is taken as it stands, as for "stack" or "time".
  static nlohmann::json Stat(const char* key, float value, bool percent = false) {
    return {{"key", key}, {"value", value}, {"isPercent", percent}};
  }

  // Attack damage is fixed at 10, the base from which the damage buffs are worked out. z comes
  // last because most tests only spread troops along x.
  Troop* Put(const char* name, int team, float x, float hp = 100.0f, float z = 0.0f) {
    return Spawn(name, team, {x, 0, z}, Stats(hp, 10));
  }
  // Returns the first buff of that kind, or null if there is none. The pointer refers to an entry
  // in the unit's own list, so ask again after a step or another cast instead of keeping it.
  static const RuntimeSpellBuff* BuffOf(const Unit* t, TroopSpellBuff kind) {
    for (const RuntimeSpellBuff& b : t->TakenBuffs())
      if (b.buff == kind) return &b;
    return nullptr;
  }
  // Counts active effects whose object name begins with the given text, so a pooled instance with
  // something appended still counts. Earlier casts may still be showing, which is why many callers
  // take the difference between two counts.
  int ActiveEffects(const std::string& name) {
    int n = 0;
    fxManager->VFXPool()->ForEachAllActive([&](VisualFXBehaviour* fx) {
      if (fx->gameObject()->name.rfind(name, 0) == 0) ++n;
    });
    return n;
  }
  // Sends every troop back to its pool; the castles stay.
  void ClearTroops() {
    for (int team : {1, 2})
      for (Troop* t : manager->FindTroopsAll(team)) t->SetActive(false);
    Step();
  }
  // A copy of what the manager lists for the team, so a test can index it and go on spawning or
  // removing troops. It adds no filter of its own.
  std::vector<Troop*> Living(int team) {
    std::vector<Troop*> out;
    for (Troop* t : manager->FindTroopsAll(team)) out.push_back(t);
    return out;
  }
  // Far above the 1000 hit points used here at most. It goes through TakeDamage, so the death is
  // reported and can charge an artifact; tests that just want a troop gone call SetActive(false)
  // instead.
  static void Kill(Troop* t) { t->TakeDamage(nullptr, 1e6f, 0.0f, false); }

  // Six unit records wearing `set`, as the player's line-up.
  void WearFullSet(TroopClothSets set) {
    // Six records is a complete line-up: five wearing the set are not enough for the artifact
    // button.
    std::vector<UnitRoammingData> records(6);
    for (UnitRoammingData& r : records) r.SetEquipedCostume(static_cast<int>(set));
    player->InitializeUnitsData(records);
  }
};

TEST_F(MagicBookTest, BuffBooksActOnTheCastersMatchingTroopsAtTheCast) {
  StartBattle(0);
  struct Case {
    MagicBookType book;
    std::set<std::string> buffed;  // of the caster's line-up below
    TroopSpellBuff kind;
    float value;  // percent, as authored
    const char* effect;
  };
  // Names are matched exactly as spelt: "Greek_Swordman" is no "SwordMan".
  const std::vector<Case> cases = {
      {MagicBookType::DeerhornsArtemis, {"Hunter"}, TroopSpellBuff::ChangeSpeed, 50.0f, "SparkleRed"},
      {MagicBookType::TheseussCourage, {"SwordMan"}, TroopSpellBuff::ChangeDamage, 30.0f, "SparkleBlue"},
      {MagicBookType::BestowOfAthena, {"Hoplite"}, TroopSpellBuff::ChangeDamage, 30.0f, "SparkleYellow"},
      {MagicBookType::SpellOfHera, {"Hunter", "SwordMan", "Hoplite", "Greek_Swordman"}, TroopSpellBuff::ChangeDamage,
       20.0f, "SparkleYellow"}};
  for (int caster : {1, 2}) {
    for (const Case& c : cases) {
      manager->ClearAll();
      std::vector<Troop*> own, other;
      // Both line-ups start 10 units out and close in by one unit per troop, mirrored about the
      // centre: team 1 at -10, -9, -8, -7 and team 2 at 10, 9, 8, 7.
      float x = caster == 1 ? -10.0f : 10.0f;
      for (const char* n : {"Hunter", "SwordMan", "Hoplite", "Greek_Swordman"}) {
        own.push_back(Put(n, caster, x, 100.0f));
        other.push_back(Put(n, 3 - caster, -x, 100.0f));
        x += caster == 1 ? 1.0f : -1.0f;
      }
      // No frame runs between the cases, so effects of the previous cast may still be active.
      // SpellOfHera and BestowOfAthena even share SparkleYellow.
      const int effectsBefore = ActiveEffects(c.effect);
      PopupMagicBook::ImplementBook(c.book, caster, {0, 0, 0}, 0);
      for (Troop* t : own) {
        const RuntimeSpellBuff* b = BuffOf(t, c.kind);
        // The object name is cut at the first "(" to get the template name. Without a "(" find
        // returns npos and substr keeps the whole name.
        const bool expected = c.buffed.count(t->gameObject()->name.substr(0, t->gameObject()->name.find('(')));
        ASSERT_EQ(b != nullptr, expected) << MagicBookTypeName(c.book) << " " << t->gameObject()->name;
        if (!b) continue;
        EXPECT_FLOAT_EQ(b->value, c.value);
        EXPECT_TRUE(b->isPercent);
        EXPECT_FLOAT_EQ(b->duration, 10.0f);
      }
      for (Troop* t : other) EXPECT_TRUE(t->TakenBuffs().empty()) << "the other side gets nothing";
      // One effect for each buffed troop: SpellOfHera must add four, the others one.
      EXPECT_EQ(ActiveEffects(c.effect) - effectsBefore, static_cast<int>(c.buffed.size())) << c.effect;
      // A troop that arrives after the cast gets nothing.
      EXPECT_TRUE(Put("Hunter", caster, x)->TakenBuffs().empty());
    }
  }
}

TEST_F(MagicBookTest, HeraHealsTheWoundedUpToTheirMaximumAndRaisesTheirDamageForItsTime) {
  StartBattle(0);
  Troop* wounded = Put("SwordMan", 1, -10.0f);
  // 60 short of the maximum, so the check below shows the healing stopping at 100.
  wounded->SetHitPoint(40.0f);
  PopupMagicBook::ImplementBook(MagicBookType::SpellOfHera, 1, {0, 0, 0}, 0);
  EXPECT_FLOAT_EQ(wounded->RuntimeBattleStats().hitPoint, 100.0f);
  // The healing is read straight after the cast, but the damage bonus is read after two frames,
  // once the runtime figures have taken in the buff: 10 * 1.2 = 12.
  Step(2);
  EXPECT_FLOAT_EQ(wounded->RuntimeBattleStats().attackDamage, 12.0f) << "base 10 + 20 %";
  Step(64 * 10 + 4);
  EXPECT_FLOAT_EQ(wounded->RuntimeBattleStats().attackDamage, 10.0f) << "after its 10 s";
}

TEST_F(MagicBookTest, TheArrowRainFallsOnTheOtherSideOnlyOnTroopsThereAtTheCast) {
  StartBattle(0);
  // 0.1 % to 0.2 % of 1000 hit points makes each arrow cost 1 to 2, small enough that no target
  // dies and distorts the sum. The 100 % for hunters makes their escape certain instead of a
  // matter of chance.
  SetBook(2, {{"duration", 0},
              {"stats", {Stat("min_health_percent", 0.1f, true), Stat("max_health_percent", 0.2f, true),
                         Stat("hunter_anti_percent", 100, true)}}});
  std::vector<Troop*> targets = {Put("SwordMan", 1, -10.0f, 1000.0f), Put("Hoplite", 1, -12.0f, 1000.0f, 2.0f)};
  Troop* hunter = Put("Hunter", 1, -14.0f, 1000.0f, -2.0f);
  Troop* caster = Put("SwordMan", 2, 10.0f, 1000.0f);
  PopupMagicBook::ImplementBook(MagicBookType::ArrowOfPhiloctetes, 2, {0, 0, 0}, 0);
  Troop* late = Put("SwordMan", 1, -16.0f, 1000.0f, 3.0f);
  // 5 s of arrows and 2 s more for the last ones to land and their effects to go.
  Step(64 * 7);
  float taken = 0.0f;
  for (Troop* t : targets) {
    const float lost = 1000.0f - t->RuntimeBattleStats().hitPoint;
    EXPECT_GT(lost, 0.0f) << t->gameObject()->name;
    taken += lost;
  }
  // Every arrow takes 1 to 2 of a target's 1000, for 5 s of arrows 0.02 to 0.1 s apart.
  EXPECT_GE(taken, 50.0f * 1.0f);
  // The bounds hold for both targets together: 5 s / 0.1 s = 50 arrows at 1 each is the least, 5 s
  // / 0.02 s = 250 arrows at 2 each the most.
  EXPECT_LE(taken, 250.0f * 2.0f);
  EXPECT_FLOAT_EQ(hunter->RuntimeBattleStats().hitPoint, 1000.0f) << "hunters escape every arrow at 100 %";
  EXPECT_FLOAT_EQ(late->RuntimeBattleStats().hitPoint, 1000.0f) << "arrived during the rain";
  EXPECT_FLOAT_EQ(caster->RuntimeBattleStats().hitPoint, 1000.0f);
  EXPECT_EQ(ActiveEffects("LinearArrow"), 0) << "the rain has stopped";
}

TEST_F(MagicBookTest, TheStoneSquadArrivesInOrderAttacksOnceCompleteAndLeavesAfterItsDuration) {
  StartBattle(0);
  SetBook(7, {{"duration", 6},
              {"stats", {Stat("number_bowman", 1.5f), Stat("number_hoplite", 1), Stat("number_cyclops", 1)}}});
  std::vector<std::string> order;
  // Handles, because the squad is looked at again after it has left, when a raw pointer might no
  // longer refer to a live object.
  std::vector<engine::Handle<Troop>> squad;
  PopupMagicBook::ImplementBook(MagicBookType::BattlecryOfHephaestus, 1, {0, 0, 0}, 0);
  // Looks at every frame for up to a second, so that each arrival is seen in the frame it happens
  // and the order can be recorded. It stops at the fourth.
  for (int f = 0; f < 64 && squad.size() < 4; ++f) {
    for (Troop* t : Living(1))
      if (std::none_of(squad.begin(), squad.end(), [t](auto& h) { return h.Get() == t; })) {
        squad.emplace_back(t);
        order.push_back(t->gameObject()->name.substr(0, t->gameObject()->name.find('(')));
        EXPECT_NEAR(t->Position().x, -42.0f, 0.01f);
        EXPECT_LE(std::abs(t->Position().z), 5.0f);
        EXPECT_EQ(t->CurrentLook(), TroopEnamelStyle::Stonned);
        EXPECT_FLOAT_EQ(t->BaseBattleStats().hitPoint, 125.0f) << "standard statistics × 1.25";
        // The size already counts this troop, so the check covers the first three arrivals. The
        // fourth completes the squad and is left out.
        if (squad.size() < 4) {
          EXPECT_NE(t->CurrentBehaviour(), TroopBehaviours::Attack) << "attacks once complete";
        }
      }
    Step();
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Bowman", "Bowman", "Hoplite", "Cyclops"})) << "1.5 Bowmen round up";
  Step(16);  // the wait after the last one
  // If fewer than four arrived, the order check above has already failed, and this loop covers
  // just those that came.
  for (auto& h : squad) EXPECT_EQ(h->CurrentBehaviour(), TroopBehaviours::Attack);
  const int slams = ActiveEffects("GroundSlamRed");
  Step(64 * 6);
  // An empty handle and an inactive troop both count as gone, so the check does not depend on
  // whether a troop is destroyed or pooled.
  for (auto& h : squad) EXPECT_FALSE(h && h->gameObject()->activeInHierarchy()) << "gone after 6 s";
  // One slam for each of the four that leave, counted from just before the wait.
  EXPECT_EQ(ActiveEffects("GroundSlamRed") - slams, 4);
}

// GroundSlamRed is the effect that the stone squad shows on leaving. Here the god is already
// inactive when the 21 s pass, and no such effect may be showing at the end.
TEST_F(MagicBookTest, AGodThatFellBeforeItsTimeIsLeftAloneByItsExpiry) {
  StartBattle(0);
  PopupMagicBook::ImplementBook(MagicBookType::HermesSummon, 1, {0, 0, 0}, 0);
  ASSERT_EQ(Living(1).size(), 1u);
  Living(1)[0]->SetActive(false);
  Step(64 * 21);
  EXPECT_EQ(ActiveEffects("GroundSlamRed"), 0);
}

TEST_F(MagicBookTest, CastsCoolDownPerBookOutsideTheFirstTutorialBattlesAndOnlyForThePlayer) {
  StartBattle(0);
  // Opening the dialog brings up the popup instance that the rest of the test asks about
  // readiness.
  MenuPart<engine::Button>("MagicBook")->Press();
  Step(2);
  PopupMagicBook* popup = PopupMagicBook::Instance();
  ASSERT_NE(popup, nullptr);
  for (int i : {0, 1, 2}) EXPECT_FALSE(popup->IsReady(static_cast<MagicBookType>(i))) << "first cool-down";
  Step(64 * 5 + 2);
  for (int i : {0, 1, 2}) EXPECT_TRUE(popup->IsReady(static_cast<MagicBookType>(i)));
  struct Case {
    int checkpoint;
    int team;
    bool readyAfter;
  };
  // The order of the cases matters. The first two must leave the book ready, so each next case
  // starts from a ready book; the last one starts the cool-down whose length is measured after the
  // loop.
  for (const Case& c : {Case{50, 2, true}, Case{ConfigConstants::SelectMap1CheckPoint - 1, 1, true},
                        Case{ConfigConstants::SelectMap1CheckPoint, 1, false}}) {
    DataUtility::RoammingData().SetTutorialCheckpoint(c.checkpoint);
    MenuEventCounter used(EventID::UseMagicBook);
    PopupMagicBook::ImplementBook(MagicBookType::DeerhornsArtemis, c.team, {0, 0, 0}, 0);
    EXPECT_EQ(popup->IsReady(MagicBookType::DeerhornsArtemis), c.readyAfter) << c.checkpoint << " team " << c.team;
    // The event goes out for a player's cast even below the checkpoint, where no cool-down starts,
    // but not for the bot's.
    EXPECT_EQ(used.count, c.team == 1 ? 1 : 0);
    EXPECT_TRUE(popup->IsReady(MagicBookType::TheseussCourage)) << "cool-downs are per book";
  }
  // Artemis cools down for its 30 s.
  Step(64 * 30 - 4);
  // Four frames before the 30 s are over the book is still blocked; eight frames later, four past
  // the end, it is ready.
  EXPECT_FALSE(popup->IsReady(MagicBookType::DeerhornsArtemis));
  Step(8);
  EXPECT_TRUE(popup->IsReady(MagicBookType::DeerhornsArtemis));
}

TEST_F(MagicBookTest, TheDialogPopsItsBooksInAndShrinksThemAwayAfterACastWhoseCoolDownRunsOnWhileClosed) {
  StartBattle(0);
  MenuPart<engine::Button>("MagicBook")->Press();
  Step();
  PopupMagicBook* popup = PopupMagicBook::Instance();
  ASSERT_NE(popup, nullptr);
  // A new player's three books grow in one after another; the shop button only fades in.
  EXPECT_EQ(popup->ActiveBtnCount(), 3);
  auto scale = [](engine::Button* b) { return b->transform()->localScale().x; };
  auto alpha = [](engine::Button* b) { return b->gameObject()->GetComponent<engine::Image>()->color().a; };
  // After a single frame the growth has barely begun. The half-way limits leave room for the curve
  // used.
  EXPECT_LT(scale(popup->BookButton(0)), 0.5f);
  EXPECT_LT(alpha(popup->ShopButton()), 0.5f);
  EXPECT_FLOAT_EQ(scale(popup->ShopButton()), 1.0f);
  Step(16);
  for (int i : {0, 1, 2}) {
    EXPECT_FLOAT_EQ(scale(popup->BookButton(i)), 1.0f) << i;
    EXPECT_FLOAT_EQ(alpha(popup->BookButton(i)), 1.0f) << i;
  }
  // 16 frames, a quarter of a second, are enough for the three staggered books and the shop button
  // to finish.
  EXPECT_FLOAT_EQ(alpha(popup->ShopButton()), 1.0f);

  Step(64 * 5);  // the first cool-downs
  ASSERT_TRUE(popup->IsReady(MagicBookType::DeerhornsArtemis));
  popup->OnClickBook(0);
  EXPECT_TRUE(popup->gameObject()->activeSelf()) << "the buttons shrink first";
  Step(8);
  EXPECT_LT(scale(popup->ShopButton()), 0.01f);
  Step(64);
  EXPECT_FALSE(popup->gameObject()->activeInHierarchy());
  EXPECT_FALSE(popup->IsReady(MagicBookType::DeerhornsArtemis));
  // The popup object is inactive for all of these 30 s, so the cool-down cannot depend on the
  // dialog being updated.
  Step(64 * 30);
  EXPECT_TRUE(popup->IsReady(MagicBookType::DeerhornsArtemis)) << "its 30 s ran with the dialog closed";
  // Opened again, the books left grow back from nothing; the spent one is gone.
  MenuPart<engine::Button>("MagicBook")->Press();
  Step();
  ASSERT_TRUE(popup->gameObject()->activeInHierarchy());
  EXPECT_EQ(popup->ActiveBtnCount(), 2);
  EXPECT_FALSE(popup->BookButton(0)->gameObject()->activeSelf());
  EXPECT_LT(scale(popup->BookButton(1)), 0.5f);
  Step(24);
  EXPECT_FLOAT_EQ(scale(popup->BookButton(1)), 1.0f);
}

TEST_F(MagicBookTest, ATournamentBattleListsOnlyChosenBooksAndHidesTheBookButtonWhenTheyAreSpent) {
  // A static that outlives the test, so it is set before the battle starts and put back to
  // Campaign at the end.
  BattlefieldController::ModeIndex = static_cast<int>(GameModeType::Tournament);
  StartBattle(0);
  PlayerRoammingData& record = DataUtility::RoammingData();
  record.AddMagicBook(MagicBookType::SpellOfHera, 3);
  std::vector<BaseItem>& choose = record.TournamentRoamingData().MagicbookChoose();
  // Leaves one SpellOfHera, id 4, as the sole choice. It is owned three times while books 0 to 2
  // are owned but not chosen, so the list must follow the choice and not the ownership.
  for (BaseItem& item : choose) item.SetQuantity(item.Id() == 4 ? 1 : 0);
  MenuPart<engine::Button>("MagicBook")->Press();
  Step(64 * 6);
  PopupMagicBook* popup = PopupMagicBook::Instance();
  ASSERT_NE(popup, nullptr);
  for (int i = 0; i < PopupMagicBook::kStoryBooks; ++i)
    EXPECT_EQ(popup->BookButton(i)->gameObject()->activeSelf(), i == 4) << "owned books 0..2 are not chosen";
  EXPECT_EQ(popup->BookButton(4)->transform()->Find("CountBack/Count")->gameObject()->GetComponent<engine::Text>()->text(),
            "1");
  EXPECT_FALSE(popup->ShopButton()->gameObject()->activeSelf()) << "no shop in a tournament";
  popup->BookButton(4)->Press();
  // A cast takes from both counts: 3 owned become 2 and 1 chosen becomes 0. The menu button goes
  // by the choice, so it hides although two copies are left.
  EXPECT_EQ(record.GetQuantityMagicBook(MagicBookType::SpellOfHera), 2);
  EXPECT_EQ(choose[4].Quantity(), 0);
  EXPECT_FALSE(MenuPart<engine::Button>("MagicBook")->gameObject()->activeSelf());
  BattlefieldController::ModeIndex = static_cast<int>(GameModeType::Campaign);
}

TEST_F(MagicBookTest, ACampaignCastLowersTheTournamentChoiceButNeverBelowZero) {
  StartBattle(0);
  PlayerRoammingData& record = DataUtility::RoammingData();
  record.AddMagicBook(MagicBookType::DeerhornsArtemis, 1);
  std::vector<BaseItem>& choose = record.TournamentRoamingData().MagicbookChoose();
  // One chosen against two owned: the first cast takes the choice to 0, and the second must leave
  // it there while the owned count goes from 1 to 0.
  choose[0].SetQuantity(1);
  MenuPart<engine::Button>("MagicBook")->Press();
  Step(64 * 6);
  PopupMagicBook* popup = PopupMagicBook::Instance();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->ShopButton()->gameObject()->activeSelf());
  popup->BookButton(0)->Press();
  EXPECT_EQ(choose[0].Quantity(), 0);
  MenuPart<engine::Button>("MagicBook")->Press();
  Step(64 * 31);  // its cool-down
  popup->BookButton(0)->Press();
  EXPECT_EQ(record.GetQuantityMagicBook(MagicBookType::DeerhornsArtemis), 0);
  EXPECT_EQ(choose[0].Quantity(), 0);
  Step(30);  // the dialog closes
  // The last copy's button is gone at the next show.
  MenuPart<engine::Button>("MagicBook")->Press();
  Step(30);
  EXPECT_FALSE(popup->BookButton(0)->gameObject()->activeSelf());
}

TEST_F(MagicBookTest, TheShopButtonHoldsTheBattleWhileTheShopIsOpenAndABoughtBookCoolsDownOnReturn) {
  WriteFile(ResourcesDir() / "Screens/MagicShop.prefab.json",
            R"({"name":"MagicShop","components":[{"type":"RectTransform"},{"type":"Canvas"},
               {"type":"MagicBookTestShop","menuType":1,"panelType":4}]})");
  setupMenus->panelBaseData.dialogTemplates.push_back({PanelType::MagicShop, "MagicShop"});
  StartBattle(0);
  // Attack makes the walker advance on its own, so an unchanged position over 60 frames shows that
  // the battle is really held.
  Troop* walker = Spawn("SwordMan", 1, {-10, 0, 0}, Stats(100, 10), TroopBehaviours::Attack);
  MenuPart<engine::Button>("MagicBook")->Press();
  Step(30);
  PopupMagicBook* popup = PopupMagicBook::Instance();
  ASSERT_NE(popup, nullptr);
  popup->ShopButton()->Press();
  Step(30);
  ASSERT_NE(MagicBookTestShop::Instance(), nullptr);
  EXPECT_TRUE(manager->Pause());
  EXPECT_TRUE(hudManager->Pause());
  EXPECT_TRUE(fxManager->Pause());
  const Vector3 held = walker->Position();
  Step(60);
  EXPECT_EQ(walker->Position(), held);
  // A book bought in the shop.
  DataUtility::RoammingData().AddMagicBook(MagicBookType::TheAuraOfZeus, 1);
  // Deactivating the shop is what ends the pause; the two frames after it let the dialog notice
  // and list the new book.
  MagicBookTestShop::Instance()->gameObject()->SetActive(false);
  Step(2);
  EXPECT_FALSE(manager->Pause());
  EXPECT_FALSE(fxManager->Pause());
  EXPECT_TRUE(popup->BookButton(8)->gameObject()->activeSelf());
  EXPECT_FALSE(popup->IsReady(MagicBookType::TheAuraOfZeus)) << "a new book is not ready at once";
}

TEST_F(MagicBookTest, TheArtifactButtonChargesFromKillsUpToItsStackAndCastsOnlyWhenReady) {
  SetBook(10, {{"duration", 0},
               {"stats", {Stat("reduce_attack_speed_percent", 40, true), Stat("stack", 20), Stat("time", 10)}}});
  WearFullSet(TroopClothSets::Achlys);
  StartBattle(0);
  // Called with the costumes already in the player's line-up, from which the set and its book are
  // found.
  artifact->Init();
  MagicBookItemUI* button = artifact->Button();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(artifact->IsActive());
  EXPECT_FLOAT_EQ(artifact->Stack(), 20.0f);
  Step(16);
  // The fill shows what is still missing: 1 means no charge and 0 means ready.
  EXPECT_FLOAT_EQ(button->FillAmount(), 1.0f) << "starts empty";
  // An early tap: the notice once, no cast.
  Troop* enemy = Put("SwordMan", 2, 10.0f);
  button->Press();
  Step(30);
  EXPECT_EQ(OpenMessage(), GameLocalize::GetText("ui/full_artifact_description"));
  setupMenus->HidePanel(PanelType::PopupMessage, true);
  Step(2);
  button->Press();
  Step(30);
  EXPECT_EQ(OpenMessage(), "") << "the notice shows once a battle";
  EXPECT_TRUE(enemy->TakenBuffs().empty());
  // Deaths of either side charge by population: 5 + 5 + 12 passes 20.
  int pop[] = {5, 5, 12};
  // The running total is 5, 10, 22. The middle troop is the player's own, so both sides' deaths
  // are needed to pass 20.
  for (int i = 0; i < 3; ++i) {
    Troop* t = Put("Hoplite", i == 1 ? 1 : 2, i == 1 ? -5.0f : 5.0f);
    t->SetPopulation(pop[i]);
    Kill(t);
    Step(64);
    EXPECT_EQ(artifact->IsReady(), i == 2) << i;
  }
  // The charge is not cut to the target: 22 of 20 stays 22. From there on further deaths add
  // nothing.
  EXPECT_FLOAT_EQ(artifact->StackCurrent(), 22.0f);
  EXPECT_FLOAT_EQ(button->FillAmount(), 0.0f);
  Troop* extra = Put("Hoplite", 2, 6.0f);
  Kill(extra);
  Step(2);
  EXPECT_FLOAT_EQ(artifact->StackCurrent(), 22.0f) << "a ready button takes nothing more";
  // The cast: the opponent slowed for the book's 10 s; the button hidden 11 s, back empty.
  MenuEventCounter cast(EventID::UseSpecialArtifact);
  button->Press();
  EXPECT_EQ(cast.count, 1);
  // The event carries the book type itself; any_cast throws if the payload has another type.
  EXPECT_EQ(std::any_cast<MagicBookType>(cast.last), MagicBookType::FullAchlys);
  ASSERT_NE(BuffOf(enemy, TroopSpellBuff::ChangeSpeed), nullptr);
  // The record gives a reduction of 40, and the buff holds it as a negative speed change.
  EXPECT_FLOAT_EQ(BuffOf(enemy, TroopSpellBuff::ChangeSpeed)->value, -40.0f);
  EXPECT_FLOAT_EQ(artifact->StackCurrent(), 0.0f);
  Step(2);
  EXPECT_FALSE(artifact->IsActive());
  Troop* whileHidden = Put("Hoplite", 2, 7.0f);
  Kill(whileHidden);
  Step(64 * 11 - 8);
  // 2 + 64 * 11 - 8 frames after the cast, 6 short of the 11 s. The 16 frames that follow go past
  // the end.
  EXPECT_FALSE(artifact->IsActive());
  EXPECT_FLOAT_EQ(artifact->StackCurrent(), 0.0f) << "no charge while hidden";
  Step(16);
  EXPECT_TRUE(artifact->IsActive());
  EXPECT_FLOAT_EQ(button->FillAmount(), 1.0f);
  // The developers' reset makes it ready 0.1 s later without charge.
  artifact->ResetCooldown(0.1f, 0.0f);
  Step(8);
  // Eight frames are 0.125 s, just over the 0.1 s asked for. Readiness here comes without charge,
  // so it cannot be derived from StackCurrent alone.
  EXPECT_TRUE(artifact->IsReady());
  EXPECT_FLOAT_EQ(artifact->StackCurrent(), 0.0f);
}

TEST_F(MagicBookTest, TheArtifactButtonNeedsAFullEligibleSetWithACharge) {
  struct Case {
    const char* what;
    int wearing;
    TroopClothSets set;
    bool castle;
    bool shown;
  };
  // The player's castle comes after the first case.
  for (const Case& c : {Case{"Demeter without the castle", 6, TroopClothSets::Demeter, false, false},
                        Case{"full Achlys", 6, TroopClothSets::Achlys, true, true},
                        Case{"five of six", 5, TroopClothSets::Achlys, true, false},
                        Case{"none", 0, TroopClothSets::None, true, false},
                        Case{"Demeter with the castle", 6, TroopClothSets::Demeter, true, true}}) {
    std::vector<UnitRoammingData> records(6);
    // The first two slots are written in swapped order, which changes nothing in the final
    // line-up: five wearing fills slots 0 to 4 and leaves slot 5 bare.
    for (int i = 0; i < c.wearing; ++i) records[static_cast<size_t>(i == 0 ? 1 : (i == 1 ? 0 : i))].SetEquipedCostume(static_cast<int>(c.set));
    player->InitializeUnitsData(records);
    if (c.castle && !player->MainCastle()) player->InitializeCastle("Castle", 1000.0f, 0, {}, 0, false);
    artifact->Init();
    Step();
    EXPECT_EQ(artifact->IsActive(), c.shown) << c.what;
  }
}

TEST_F(MagicBookTest, FullSetBooksActForEitherSide) {
  StartBattle(0);
  for (int caster : {1, 2}) {
    const int other = 3 - caster;
    const float side = caster == 1 ? -1.0f : 1.0f;
    manager->ClearAll();
    Troop* own = Put("SwordMan", caster, 8.0f * side, 100.0f);
    // All three start at 20 of 100, so that healing shows and who got it can be told apart.
    own->SetHitPoint(20.0f);
    Troop* stone = Put("Hoplite", caster, 9.0f * side, 100.0f);
    stone->ApplyLook(TroopEnamelStyle::Stonned, TroopClothSets::None, true, false);
    stone->SetHitPoint(20.0f);
    Troop* foe = Put("SwordMan", other, -8.0f * side, 100.0f);
    foe->SetHitPoint(20.0f);

    artifact->ImplementMagicBook(MagicBookType::FullAchlys, caster, {}, 0);
    EXPECT_NE(BuffOf(foe, TroopSpellBuff::ChangeSpeed), nullptr) << caster;
    EXPECT_EQ(BuffOf(own, TroopSpellBuff::ChangeSpeed), nullptr) << caster;
    artifact->ImplementMagicBook(MagicBookType::FullSpain, caster, {}, 0);
    ASSERT_NE(BuffOf(own, TroopSpellBuff::AttackKillPercent), nullptr) << caster;
    EXPECT_FLOAT_EQ(BuffOf(own, TroopSpellBuff::AttackKillPercent)->value, 10.0f);
    EXPECT_EQ(BuffOf(stone, TroopSpellBuff::AttackKillPercent), nullptr) << "stone troops are skipped";
    EXPECT_EQ(BuffOf(foe, TroopSpellBuff::AttackKillPercent), nullptr);
    artifact->ImplementMagicBook(MagicBookType::FullJoanofArc, caster, {}, 0);
    // 20 + 50 % of 100 = 70, read without a step. The stone troop and the foe stay at 20.
    EXPECT_FLOAT_EQ(own->RuntimeBattleStats().hitPoint, 70.0f) << "50 % of its base back";
    EXPECT_FLOAT_EQ(stone->RuntimeBattleStats().hitPoint, 20.0f);
    EXPECT_FLOAT_EQ(foe->RuntimeBattleStats().hitPoint, 20.0f);
    artifact->ImplementMagicBook(MagicBookType::FullChrismas, caster, {}, 0);
    // The first slow came from FullAchlys above. The second is added beside it and does not
    // replace it.
    EXPECT_EQ(foe->TakenBuffs().size(), 2u) << "slowed again by the snow";
    EXPECT_EQ(artifact->LastTeamUse(), caster);

    artifact->ImplementMagicBook(MagicBookType::FullHades, caster, {5.0f * side, 3, 3}, 0);
    Troop* god = nullptr;
    // Other troops of the caster are still on the field, so the god is picked out by its type.
    for (Troop* t : Living(caster))
      if (dynamic_cast<TroopGod*>(t)) god = t;
    ASSERT_NE(god, nullptr) << caster;
    // The god appears within about one unit of the requested place along x, not exactly on it.
    EXPECT_NEAR(god->Position().x, 5.0f * side, 1.01f);
    engine::Handle<Troop> held(god);
    Step(64 * 10 + 4);
    EXPECT_FALSE(held && held->gameObject()->activeInHierarchy()) << "Hades leaves after the book's time";
  }
}

TEST_F(MagicBookTest, DemeterSpeedsTheCastersCastleOnly) {
  StartBattle(0);
  for (int caster : {1, 2}) {
    Castle* own = (caster == 1 ? player : bot)->MainCastle();
    Castle* other = (caster == 1 ? bot : player)->MainCastle();
    ASSERT_TRUE(own && other);
    artifact->ImplementMagicBook(MagicBookType::FullDemeter, caster, {}, 0);
    const RuntimeSpellBuff* b = BuffOf(own, TroopSpellBuff::ReduceSpawnTimePercent);
    ASSERT_NE(b, nullptr) << caster;
    EXPECT_FLOAT_EQ(b->value, 50.0f) << "a 50 % stat, as a fraction × 100";
    EXPECT_FLOAT_EQ(b->duration, 10.0f);
    EXPECT_EQ(BuffOf(other, TroopSpellBuff::ReduceSpawnTimePercent), nullptr) << caster;
    Step(2);
    // The same bonus in two scales: the buff holds 50 and the runtime figure 0.5.
    EXPECT_NEAR(own->RuntimeBattleStats().reduceSpawnTimePercent, 0.5f, 1e-4f);
    Step(64 * 10 + 4);
    EXPECT_EQ(BuffOf(own, TroopSpellBuff::ReduceSpawnTimePercent), nullptr) << "over after the book's time";
  }
}

// Ares rains red spikes and Germany bursts ice under the other side's troops there at the cast, for
// the book's time; hunters escape every hit at 100 %.
TEST_F(MagicBookTest, AresAndGermanyStrikeTheOtherSidesTroopsOfTheCastForTheBooksTime) {
  StartBattle(0);
  // On troops with 1000 hit points the first record gives hits of 10 to 12, and the second a flat
  // 5 to 6.
  SetBook(12, {{"stats", {Stat("min_health_percent", 1, true), Stat("max_health_percent", 1.2f, true),
                          Stat("hunter_anti_percent", 100, true), Stat("time", 4)}}});
  SetBook(15, {{"stats", {Stat("min_damage", 5), Stat("max_damage", 6), Stat("hunter_anti_percent", 100, true),
                          Stat("time", 4)}}});
  struct Case {
    MagicBookType book;
    const char* effect;  // what a player sees strike
    float minHit, maxHit;  // of a 1000 hit-point troop
    bool knocksDown;
  };
  for (const Case& c : {Case{MagicBookType::FullAres, "SpikeMissileRed", 10.0f, 12.0f, false},
                        Case{MagicBookType::FullGermany, "SpikeWaveIce", 5.0f, 6.0f, true}}) {
    for (int caster : {1, 2}) {
      const int other = 3 - caster;
      const float side = caster == 1 ? 1.0f : -1.0f;  // towards the other side
      manager->ClearAll();
      Step();
      // Far apart, so a spike's 2-unit burst hits only its own target.
      std::vector<Troop*> targets = {Put("SwordMan", other, 10.0f * side, 1000.0f, -4.0f),
                                     Put("Hoplite", other, 16.0f * side, 1000.0f, 4.0f)};
      Troop* hunter = Put("Hunter", other, 22.0f * side, 1000.0f);
      Troop* own = Put("SwordMan", caster, -10.0f * side, 1000.0f);
      artifact->ImplementMagicBook(c.book, caster, {}, 0);
      // Placed right after the cast with no frame between, so the targets must have been fixed
      // within the call itself.
      Troop* late = Put("SwordMan", other, 28.0f * side, 1000.0f, 2.0f);
      std::map<const Troop*, float> last;
      for (Troop* t : targets) last[t] = 1000.0f;
      int hits = 0, seen = 0;
      bool fell = false;
      for (int f = 0; f < 64 * 5; ++f) {
        Step();
        // An effect lasts a short while, so the most seen at once is kept. A single look at the
        // end could find none.
        if (f % 8 == 0) seen = std::max(seen, ActiveEffects(c.effect));
        for (Troop* t : targets) {
          const float hp = t->RuntimeBattleStats().hitPoint;
          // Tested before the early continue, since a target may be down in a frame in which it
          // loses nothing.
          fell = fell || t->TakenStatus() == TroopStatus::Fall;
          if (hp >= last[t]) continue;
          // Two strikes may land in one frame: a loss is n hits each within the book's range (the
          // ranges are narrow enough that n is unambiguous).
          const float loss = last[t] - hp;
          int n = 0;
          // A loss of 22 from spikes does not fit one hit (10 to 12) but fits two (20 to 24), so n
          // is 2. The ranges for one, two and three hits do not overlap: 10-12, 20-24, 30-36, and
          // half of that for the ice.
          for (int k = 1; k <= 3 && !n; ++k)
            if (loss >= k * c.minHit - 0.01f && loss <= k * c.maxHit + 0.01f) n = k;
          EXPECT_GT(n, 0) << MagicBookTypeName(c.book) << " lost " << loss;
          hits += n;
          last[t] = hp;
        }
      }
      EXPECT_GT(hits, 4) << MagicBookTypeName(c.book) << " by " << caster;
      EXPECT_GT(seen, 0) << c.effect;
      EXPECT_EQ(fell, c.knocksDown) << MagicBookTypeName(c.book);
      for (Troop* t : {hunter, late, own})
        EXPECT_FLOAT_EQ(t->RuntimeBattleStats().hitPoint, 1000.0f) << MagicBookTypeName(c.book) << " " << t->gameObject()->name;
      const int before = hits;
      Step(64 * 2);
      // The loop ran 5 s for a 4 s book. Hit points that stay put for 2 s more show that the
      // strikes have ended.
      for (Troop* t : targets) EXPECT_FLOAT_EQ(t->RuntimeBattleStats().hitPoint, last[t]) << "over after 4 s";
      EXPECT_EQ(hits, before);
    }
  }
}

TEST_F(MagicBookTest, TheEgyptBookRaisesAStatueThatNoStatusMovesAndThatLeavesAfterItsTime) {
  StartBattle(0);
  for (int caster : {1, 2}) {
    const float side = caster == 1 ? -1.0f : 1.0f;
    manager->ClearAll();
    Step(64 * 3);  // the last statue's effects have faded
    // Counted before the cast, so the checks below see just this statue's arrival and departure.
    const int appear = ActiveEffects("EgyptGodAppear"), leave = ActiveEffects("EgyptGodDisappear");
    artifact->ImplementMagicBook(MagicBookType::FullEgypt, caster, {5.0f * side, 3, 3}, 0);
    StoneGod* statue = nullptr;
    for (Troop* t : Living(caster)) statue = statue ? statue : dynamic_cast<StoneGod*>(t);
    ASSERT_NE(statue, nullptr) << caster;
    EXPECT_EQ(ActiveEffects("EgyptGodAppear") - appear, 1);
    EXPECT_NEAR(statue->transform()->forward().x, caster == 1 ? 1.0f : -1.0f, 1e-3f) << "faces the other side";
    EXPECT_EQ(statue->TakenStatus(), TroopStatus::Stoned);
    // The call reports success, yet the status stays Stoned, so the return value does not tell
    // whether a status took hold.
    EXPECT_TRUE(statue->TakeStatus(nullptr, TroopStatus::Fall, 0.0f));
    EXPECT_EQ(statue->TakenStatus(), TroopStatus::Stoned) << "no later status takes";
    // An enemy beside it strikes it; it neither moves nor strikes back.
    const Vector3 at = statue->Position();
    // 1.5 units from the statue towards the foe's own side. With 1000 hit points the foe outlasts
    // the 6 s, even if it were struck.
    Troop* foe = Put("SwordMan", 3 - caster, at.x - 1.5f * side, 1000.0f);
    foe->SetCurrentBehaviour(TroopBehaviours::Attack);
    engine::Handle<Troop> held(statue);
    Step(64 * 6);
    // The statue must still exist before its raw pointer is used again.
    ASSERT_TRUE(held);
    EXPECT_GT(statue->AllDamageTaken(), 0.0f) << "it stands in the enemy's way";
    EXPECT_FLOAT_EQ(foe->AllDamageTaken(), 0.0f);
    EXPECT_NEAR(Vector3::Distance(statue->Position(), at), 0.0f, 1e-4f);
    // With the attacker gone, what removes the statue is the end of its time: 6 s and 4 s make the
    // book's 10 s.
    foe->SetActive(false);
    Step(64 * 4 + 4);
    EXPECT_FALSE(held && held->gameObject()->activeInHierarchy()) << "gone after the book's 10 s";
    EXPECT_EQ(ActiveEffects("EgyptGodDisappear") - leave, 1);
  }
}

TEST_F(MagicBookTest, AFelledStatueFallsAndSinksLikeAnyTroop) {
  StartBattle(0);
  artifact->ImplementMagicBook(MagicBookType::FullEgypt, 1, {-5.0f, 0, 0}, 0);
  ASSERT_EQ(Living(1).size(), 1u);
  engine::Handle<Troop> statue(Living(1)[0]);
  Kill(statue.Get());
  // 8 s stay inside the 10 s the statue would stand, so it is the fall and not the expiry that is
  // seen.
  Step(64 * 8);
  ASSERT_TRUE(statue);
  EXPECT_FALSE(statue->IsAlive());
  EXPECT_LT(statue->transform()->position().y, -0.2f) << "buried, not left standing dead";
}

TEST_F(MagicBookTest, TheJapanBookRevivesRecentOwnFallenTroopsOnceEachCoveringEveryCandidate) {
  StartBattle(0);
  // Fallen: two of the caster's (the candidates), a clubman, one of the other side, one too old.
  auto fall = [&](const char* name, int team, float x, float when) {
    Troop* t = Put(name, team, x);
    // The death is reported by hand to give it a chosen time, even one in the past. The troop is
    // then just switched off, not killed.
    artifact->NotifyDeadTroop(t, when, team);
    t->SetActive(false);
  };
  std::map<float, int> revivedAt;  // dead x → times revived first
  for (uint64_t seed = 1; seed <= 24; ++seed) {
    // A fixed seed per round makes the draw repeatable, while 24 different seeds give each
    // candidate its chance to come first.
    engine::Random::InitState(seed);
    ClearTroops();
    // Empties the list of the fallen, so every round starts with the same five.
    artifact->Init();
    const float now = static_cast<float>(engine::Time::time());
    fall("SwordMan", 1, -20.0f, now - 20.0f);  // before now − 15 s
    fall("SwordMan", 1, -11.0f, now - 1.0f);
    fall("Hoplite", 1, -12.0f, now - 2.0f);
    fall("Clubman", 1, -13.0f, now);
    fall("SwordMan", 2, 14.0f, now);
    SetBook(22, {{"duration", 0},
                 {"stats", {Stat("japan_special_duration", 15), Stat("japan_special_number_troop", 1),
                            Stat("stack", 20), Stat("time", 10)}}});
    artifact->ImplementMagicBook(MagicBookType::FullJapan, 1, {}, 0);
    Step();
    std::vector<Troop*> back = Living(1);
    ASSERT_EQ(back.size(), 1u) << seed;
    EXPECT_TRUE(Living(2).empty());
    // A revived troop stands where it fell, so its x tells which one it is: -11 for the SwordMan,
    // -12 for the Hoplite.
    revivedAt[back[0]->Position().x] += 1;
    // Five were reported and one came back. Those that did not qualify remain on the list.
    EXPECT_EQ(artifact->DeadTroopInfos().size(), 4u) << "the revived one leaves the list";
  }
  ASSERT_EQ(revivedAt.size(), 2u) << "both candidates, the most recent death included";
  EXPECT_TRUE(revivedAt.count(-11.0f) && revivedAt.count(-12.0f));

  // Three asked, two candidates: two come back, once each.
  ClearTroops();
  artifact->Init();
  const float now = static_cast<float>(engine::Time::time());
  fall("SwordMan", 1, -11.0f, now);
  fall("Hoplite", 1, -12.0f, now);
  SetBook(22, {{"duration", 0},
               {"stats", {Stat("japan_special_duration", 15), Stat("japan_special_number_troop", 3)}}});
  artifact->ImplementMagicBook(MagicBookType::FullJapan, 1, {}, 0);
  Step();
  EXPECT_EQ(Living(1).size(), 2u);
  // Both candidates left the list at the first cast, so a second one finds nobody.
  artifact->ImplementMagicBook(MagicBookType::FullJapan, 1, {}, 0);
  Step();
  EXPECT_EQ(Living(1).size(), 2u) << "nobody comes back twice";
}

TEST_F(MagicBookTest, ChronosLeapsTheCastersTroopsShortOfTheTargetAndOnlyThePlayersCastPressesAttack) {
  StartBattle(0);
  EXPECT_EQ(SpecialArtifact::CalculateMovePosition(1), Vector3(25, 0, 0)) << "no opponent troop";
  Troop* front = Put("SwordMan", 2, 12.0f);
  Put("SwordMan", 2, 20.0f);
  // Of the opponents at 12 and 20, the nearer to the caster's side sets the target.
  EXPECT_EQ(SpecialArtifact::CalculateMovePosition(1).x, 12.0f);
  std::vector<Troop*> movers = {Put("SwordMan", 1, -20.0f), Put("Hoplite", 1, -18.0f, 100.0f, 1.0f),
                                Put("SwordMan", 1, 11.0f, 100.0f, -1.0f)};
  Troop* hunter = Put("Hunter", 1, -22.0f);
  artifact->ImplementMagicBook(MagicBookType::FullChronos, 1, front->Position(), 0);
  Step(64 + 8);
  for (size_t i = 0; i < 2; ++i) {
    // A leap ends 5 to 7 units short of the target at 12, so between 5 and 7.
    EXPECT_GE(movers[i]->Position().x, 12.0f - 7.0f - 0.01f) << i;
    EXPECT_LE(movers[i]->Position().x, 12.0f - 5.0f + 0.01f) << i;
  }
  // Already beyond that stretch, at 11, so a leap would have taken it back.
  EXPECT_FLOAT_EQ(movers[2]->Position().x, 11.0f) << "never moves backwards";
  EXPECT_FLOAT_EQ(hunter->Position().x, -22.0f) << "hunters stay";
}

TEST_F(MagicBookTest, PumpkinsHitEachTroopOnceAndTornadoesShareOneDamagePassEveryTenthOfASecond) {
  StartBattle(0);
  // 10 % of 1000 is 100 for a pumpkin. The tornado's least and most are both 5, so its losses come
  // in whole steps of 5.
  SetBook(19, {{"duration", 0}, {"stats", {Stat("health_percent", 10, true), Stat("stack", 10), Stat("time", 10)}}});
  SetBook(14, {{"duration", 0}, {"stats", {Stat("min_damage", 5), Stat("max_damage", 5), Stat("stack", 10),
                                            Stat("time", 10)}}});
  // In the pumpkins' lanes (z 0, -3.5, +3.5), one between two lanes; the pumpkins share one hit pass
  // per 0.1 s, so a troop may be missed, but none is hit twice.
  std::vector<Troop*> foes = {Put("Hoplite", 2, 0.0f, 1000.0f), Put("Hoplite", 2, 5.0f, 1000.0f, -1.75f),
                              Put("Hoplite", 2, 10.0f, 1000.0f, 3.5f)};
  Troop* own = Put("Hoplite", 1, 2.0f, 1000.0f);
  artifact->ImplementMagicBook(MagicBookType::FullHalloween, 1, {}, 0);
  Step(64 * 8);
  int hit = 0;
  for (Troop* t : foes) {
    const float hp = t->RuntimeBattleStats().hitPoint;
    // 800 would mean a second hit on the same troop. 1000 is allowed because a pumpkin can go by
    // between two passes.
    EXPECT_TRUE(hp == 900.0f || hp == 1000.0f) << hp << ": 10 % of 1000 at most once";
    hit += hp == 900.0f ? 1 : 0;
  }
  EXPECT_GE(hit, 1);
  EXPECT_FLOAT_EQ(own->RuntimeBattleStats().hitPoint, 1000.0f);

  // A tornado is over a troop for several steps; the three share one pass per 0.1 s.
  for (Troop* t : foes) t->SetHitPoint(1000.0f);
  // The foes were put back to 1000 first, so the loss below belongs to the tornadoes alone.
  artifact->ImplementMagicBook(MagicBookType::FullChina, 1, {}, 0);
  Step(64 * 8);
  const float lost = 1000.0f - foes[0]->RuntimeBattleStats().hitPoint;
  EXPECT_GT(lost, 0.0f);
  // 4 units at 20 a second take 0.2 s, in which passes 0.1 s apart fit three times at most: 3 * 5
  // = 15.
  EXPECT_LE(lost, 15.0f) << "4 units of path at 20 units/s: at most three passes";
  EXPECT_FLOAT_EQ(std::fmod(lost, 5.0f), 0.0f);
  EXPECT_FLOAT_EQ(own->RuntimeBattleStats().hitPoint, 1000.0f);
}

TEST_F(MagicBookTest, ABookOutsideTheFullSetListOnlyRecordsItsUse) {
  StartBattle(0);
  Troop* foe = Put("SwordMan", 2, 8.0f);
  // None is no book, and SpellOfHera is a story book that the popup handles. Neither may have an
  // effect here, but who, where and the network id are recorded.
  for (MagicBookType type : {MagicBookType::None, MagicBookType::SpellOfHera}) {
    artifact->ImplementMagicBook(type, 2, {1, 2, 3}, 7);
    EXPECT_EQ(artifact->LastTeamUse(), 2);
    EXPECT_EQ(artifact->LastPositionUse(), Vector3(1, 2, 3));
    EXPECT_EQ(artifact->LastNetworkIdUse(), 7);
    EXPECT_TRUE(foe->TakenBuffs().empty());
    EXPECT_EQ(Living(2).size(), 1u);
  }
}

TEST_F(MagicBookTest, TheBotChargesItsFullSetBookFromEveryDeathAndIsBlockedForTheBooksTimeAfterAUse) {
  // The record at 9 is FullDemeter, the book that belongs to the costume worn below.
  SetBook(9, {{"duration", 0}, {"stats", {Stat("stack", 30), Stat("time", 12)}}});
  auto* enemy = engine::GameObject::Create("SpecialArtiactEnemy")->AddComponent<SpecialArtiactEnemy>();
  StartBattle(0);
  const char* kinds[] = {"Hunter", "SwordMan", "Bowman", "Hoplite", "Priest", "Cyclops"};
  std::vector<UnitRoammingData> records(6);
  for (size_t i = 0; i < records.size(); ++i) {
    records[i].SetPrefabName(kinds[i]);
    records[i].SetEquipedCostume(static_cast<int>(TroopClothSets::Demeter));
  }
  // Without a full set (five of six), nothing charges.
  records[5].SetEquipedCostume(0);
  enemy->Init(&records);
  EXPECT_EQ(enemy->TroopClothSets(), TroopClothSets::None);
  records[5].SetEquipedCostume(static_cast<int>(TroopClothSets::Demeter));
  enemy->Init(&records);
  ASSERT_EQ(enemy->MagicBookType(), MagicBookType::FullDemeter);
  EXPECT_FLOAT_EQ(enemy->Stack(), 30.0f);
  auto die = [&](int team, int population) {
    Troop* t = Put("Hoplite", team, team == 1 ? -5.0f : 5.0f);
    t->SetPopulation(population);
    Kill(t);
    Step();
  };
  // 10 + 10 = 20 is short of 30; the next 15 makes 35. Population counts, not the number of
  // deaths.
  die(1, 10);
  die(2, 10);
  EXPECT_FALSE(enemy->CanUseFullArtifact());
  die(1, 15);
  EXPECT_TRUE(enemy->CanUseFullArtifact()) << "35 of 30, both sides counted";
  EXPECT_FLOAT_EQ(enemy->StackCurrent(), 35.0f) << "charge past the target stays";
  // Using the book empties the charge, the 5 beyond the target included, and starts the block.
  enemy->UpdateUseFullArtifact();
  EXPECT_FLOAT_EQ(enemy->StackCurrent(), 0.0f);
  die(2, 20);
  Step(64 * 12 - 8);
  die(2, 20);
  EXPECT_FLOAT_EQ(enemy->StackCurrent(), 0.0f) << "blocked for the book's 12 s";
  // The deaths at the start and near the end of the 12 s gave nothing. These 16 frames pass the
  // end, and the next death counts its own 20 with no arrears.
  Step(16);
  die(2, 20);
  EXPECT_FLOAT_EQ(enemy->StackCurrent(), 20.0f);
}

TEST_F(MagicBookTest, TheBotsStoryBooksCoolDownOneByOneForTheirFullCooldown) {
  auto* enemy = engine::GameObject::Create("SpecialArtiactEnemy")->AddComponent<SpecialArtiactEnemy>();
  StartBattle(0);
  for (int i = 0; i < SpecialArtiactEnemy::kStoryBooks; ++i) EXPECT_TRUE(enemy->CanUseMagicBook(static_cast<MagicBookType>(i)));
  enemy->UseMagicBook(MagicBookType::ArrowOfPhiloctetes);  // 40 s
  enemy->UseMagicBook(MagicBookType::SpellOfHera);         // 30 s
  Step(64 * 20);
  // The value does not run down as time passes, so it cannot be used to show the time left.
  EXPECT_FLOAT_EQ(enemy->CountDown(MagicBookType::ArrowOfPhiloctetes), 40.0f) << "reads the full cooldown until it ends";
  EXPECT_TRUE(enemy->CanUseMagicBook(MagicBookType::DeerhornsArtemis));
  Step(64 * 10 + 4);
  // 30 s and 4 frames after both uses: the 30 s book is back, the 40 s one is not, so each keeps
  // its own time.
  EXPECT_TRUE(enemy->CanUseMagicBook(MagicBookType::SpellOfHera));
  EXPECT_FALSE(enemy->CanUseMagicBook(MagicBookType::ArrowOfPhiloctetes));
  Step(64 * 10 + 4);
  EXPECT_TRUE(enemy->CanUseMagicBook(MagicBookType::ArrowOfPhiloctetes));
  // Only story books: refused and logged, nothing read past the list.
  battletest::LogCapture logs;
  // Logging has to be on for the refusals to be captured.
  Log::SetMode(true);
  // No book, a full-set book, and a number beyond the story books.
  for (MagicBookType bad : {MagicBookType::None, MagicBookType::FullJapan, static_cast<MagicBookType>(99)}) {
    enemy->UseMagicBook(bad);
    EXPECT_FALSE(enemy->CanUseMagicBook(bad));
  }
  // One line per refused use, three in all; asking CanUseMagicBook adds no such line.
  EXPECT_EQ(logs.Count("[MagicBook] Bot cannot use magic book"), 3);
}

}  // namespace

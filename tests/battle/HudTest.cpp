// Health bars and floating texts: one bar per unit that follows it and fades after its second, team
// colours, muting, pausing, a vanished host, labels, rising texts, and the bar a template carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "battle/ui/HealthBarUI.h"
#include "data/ConfigConstants.h"
#include "engine/core/Prefab.h"
#include "tests/battle/BattleFixture.h"

namespace {

using battletest::BattleFixture;
using battletest::kDt;
using battletest::Stats;
using engine::Vector3;

class HudTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    BuildBattle();
  }
};

TEST_F(HudTest, AUnitHasOneBarThatFollowsItAndFadesAfterItsSecond) {
  Troop* t = Spawn("SwordMan", 1, {0, 0, 0}, Stats(100, 0));
  Step();
  t->TakeDamage(nullptr, 25, 0, true);
  ASSERT_EQ(ActiveBars().size(), 1u);
  HUDHealthBarBehaviour* bar = ActiveBars()[0];
  EXPECT_EQ(bar->Host(), t);
  EXPECT_EQ(t->StickedHealthBar(), bar);
  EXPECT_FLOAT_EQ(bar->LastNormHPSeeked(), 0.75f);
  // Player green at 80 %, fill at its own opacity.
  EXPECT_FLOAT_EQ(bar->Color().g, 0.8f);
  EXPECT_FLOAT_EQ(bar->Color().r, 0.0f);
  Step();
  EXPECT_FLOAT_EQ(bar->Foreground()->color.a, 0.8f);
  EXPECT_FLOAT_EQ(bar->Background()->color.a, 0.2f);
  // Left-aligned fill: three quarters of the width, shifted left by the missing quarter's half.
  EXPECT_NEAR(bar->Foreground()->size.x, 0.75f * 0.98f, 1e-5);
  EXPECT_NEAR(bar->Foreground()->transform()->localPosition().x, -0.25f * 0.98f / 2, 1e-5);

  t->MoveToPosition({4, 0, 0}, 0);
  Step(24);
  EXPECT_EQ(bar->transform()->position(), t->HeadHUDPosition());
  EXPECT_EQ(bar->transform()->position().y, 2.0f);  // the capsule's top

  // Another hit reuses the bar and restarts its second.
  t->TakeDamage(nullptr, 25, 0, true);
  EXPECT_EQ(ActiveBars().size(), 1u);
  EXPECT_FLOAT_EQ(bar->RemainTime(), 1.0f);
  Step(64 + 2);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  EXPECT_EQ(t->StickedHealthBar(), nullptr);
  // The opponent's bar is red.
  Troop* enemy = Spawn("SwordMan", 2, {10, 0, 0}, Stats(100, 0));
  ASSERT_TRUE(hudManager->PoolHealthBar(enemy));
  EXPECT_FLOAT_EQ(enemy->StickedHealthBar()->Color().r, 0.8f);
  EXPECT_FLOAT_EQ(enemy->StickedHealthBar()->Color().g, 0.0f);
}

TEST_F(HudTest, ABarWhoseHostVanishesEmptiesAndGoes) {
  Troop* t = Spawn("SwordMan", 1, {0, 0, 0}, Stats(100, 0));
  Step();
  hudManager->PoolHealthBar(t);
  HUDHealthBarBehaviour* bar = t->StickedHealthBar();
  Step(8);
  engine::Destroy(t->gameObject());
  Step();
  EXPECT_EQ(bar->Host(), nullptr);
  float fill = bar->LastNormHPSeeked();
  Step(16);
  EXPECT_LT(bar->LastNormHPSeeked(), fill);
  EXPECT_GT(bar->LastNormHPSeeked(), 0.0f);
  Step(64);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
}

TEST_F(HudTest, MutedOrPausedHud) {
  Troop* t = Spawn("SwordMan", 1, {0, 0, 0}, Stats(100, 0));
  hudManager->MuteHealthBar = true;
  hudManager->MuteMiscText = true;
  EXPECT_FALSE(hudManager->PoolHealthBar(t));
  EXPECT_FALSE(hudManager->SpawnTextNumber("Text-NormalDamage", {}, 5));
  EXPECT_FALSE(hudManager->PoolHealthBar(nullptr));
  hudManager->MuteHealthBar = false;
  hudManager->MuteMiscText = false;
  ASSERT_TRUE(hudManager->PoolHealthBar(t));
  ASSERT_TRUE(hudManager->SpawnTextNumber("Text-NormalDamage", {0, 2, 0}, 5));
  HUDTextBehaviour* text = ActiveTexts()[0];
  Step(8);
  float remain = t->StickedHealthBar()->RemainTime();
  Vector3 at = text->transform()->position();
  hudManager->SetPause(true);
  EXPECT_TRUE(hudManager->Pause());
  Step(128);
  EXPECT_FLOAT_EQ(t->StickedHealthBar()->RemainTime(), remain);
  EXPECT_EQ(text->transform()->position(), at);
  hudManager->SetPause(false);
  Step(8);
  EXPECT_LT(t->StickedHealthBar()->RemainTime(), remain);
  EXPECT_GT(text->transform()->position().y, at.y);
}

TEST_F(HudTest, TextsRiseByTheirCurveAndVanishAndLabelsKeepTheTemplateText) {
  ASSERT_TRUE(hudManager->SpawnTextNumber("Text-NormalDamage", {1, 2, 0}, 42));
  HUDTextBehaviour* number = ActiveTexts()[0];
  EXPECT_EQ(number->TextMesh()->text, "42");
  EXPECT_EQ(number->TextMesh()->sortingOrder, 15);
  Step(32);
  EXPECT_NEAR(number->transform()->position().y, 2.5f, 1e-4);  // half its life, half of one unit
  EXPECT_NEAR(number->transform()->position().x, 1.0f, 1e-5);
  Step(33);
  EXPECT_FALSE(number->gameObject()->activeSelf());

  ASSERT_TRUE(hudManager->SpawnTextLabel("Text-Stunned", {0, 2, 0}, ""));
  EXPECT_EQ(ActiveTexts().back()->TextMesh()->text, "STUNNED");
  // A number on the same template later still leaves the template's own label for an empty content.
  ASSERT_TRUE(hudManager->SpawnTextLabel("Text-NormalDamage", {0, 2, 0}, "BLOCKED"));
  EXPECT_EQ(ActiveTexts().back()->TextMesh()->text, "BLOCKED");
  Step(70);
  ASSERT_TRUE(hudManager->SpawnTextLabel("Text-NormalDamage", {0, 2, 0}, ""));
  EXPECT_EQ(ActiveTexts().back()->TextMesh()->text, "");
  // A stun shows its label over the troop.
  Troop* t = Spawn("SwordMan", 1, {3, 0, 0}, Stats(100, 0));
  t->TakeStatus(nullptr, TroopStatus::Stun, 1);
  EXPECT_EQ(ActiveTexts().back()->gameObject()->name, "Text-Stunned");
  EXPECT_EQ(ActiveTexts().back()->OriginPos(), t->HeadHUDPosition());
}

// The shipped text templates: numbers struck a quarter of a second apart at one place (a few troops on
// one castle) stand at least a line apart while both are readable, and each text rises steadily, pops
// in, carries a dark rim, and fades out before it goes.
TEST_F(HudTest, ShippedFloatingTextsStruckInQuickSuccessionStandApart) {
  const std::filesystem::path saved = engine::Paths::ResourcesRoot();
  engine::Paths::SetResourcesRoot(std::string(MB_SOURCE_DIR) + "/resources");
  constexpr float kGap = 0.25f;
  for (const char* name : {"Text-NormalDamage", "Text-CriticalDamage", "Text-HealthRestore", "Text-Stunned"}) {
    SCOPED_TRACE(name);
    engine::GameObject* tmpl = engine::LoadPrefab(std::string("HUD/") + name);
    ASSERT_NE(tmpl, nullptr);
    const HUDTextBehaviour* text = tmpl->GetComponent<HUDTextBehaviour>();
    const engine::TextMesh* mesh = tmpl->GetComponent<engine::TextMesh>();
    ASSERT_TRUE(text && mesh);
    EXPECT_GE(text->duration, 0.8f);
    EXPECT_LE(text->duration, 1.5f);
    auto at = [&](const engine::AnimationCurve& c, float age) { return c.Evaluate(age / text->duration); };
    float last = -1.0f;
    for (float age = 0.0f; age + kGap <= text->duration; age += 1.0f / 64.0f) {
      const float older = age + kGap;
      const float gap = at(text->curvePosition, older) - at(text->curvePosition, age);
      const float line = mesh->characterSize * std::max(at(text->curveScale, older), at(text->curveScale, age));
      if (at(text->curveAlpha, older) >= 0.5f) {
        EXPECT_GE(gap, line) << "ages " << age << " and " << older;
      }
      const float rise = at(text->curvePosition, age);
      EXPECT_GE(rise, last) << "a text never sinks";
      last = rise;
    }
    EXPECT_GT(at(text->curveScale, 0.0f), at(text->curveScale, 0.3f)) << "pops in";
    EXPECT_GT(mesh->outlineWidth, 0.03f) << "a rim keeps light numbers readable on a light sky";
    EXPECT_LT(mesh->outlineColor.r + mesh->outlineColor.g + mesh->outlineColor.b, 0.6f);
    EXPECT_FLOAT_EQ(at(text->curveAlpha, 0.0f), 1.0f);
    EXPECT_NEAR(at(text->curveAlpha, text->duration), 0.0f, 1e-4f);
  }
  engine::Paths::SetResourcesRoot(saved);
}

TEST_F(HudTest, ATemplateBarShowsForASecondAfterEachHitBelowAQuarterOfAFullDeer) {
  // A unit carrying its own bar.
  engine::GameObject* go = engine::GameObject::Create("Carrier");
  go->SetActive(false);
  auto* capsule = go->AddComponent<engine::CharacterController>();
  capsule->height = 2;
  auto* unit = go->AddComponent<Unit>();
  engine::GameObject* barGo = Child(go, "Bar");
  engine::GameObject* fg = Child(barGo, "Fill");
  auto* bar = go->AddComponent<HealthBarUI>();
  bar->Host = unit;
  bar->healthBarGo = barGo;
  bar->foreground = fg->AddComponent<engine::SpriteRenderer>();
  UnitBattleStats s;
  s.hitPoint = 1000;
  unit->SetBattleBaseStats(s, 0);
  go->SetActive(true);
  Step();
  EXPECT_FALSE(barGo->activeSelf());
  unit->TakeDamage(nullptr, 500, 0, false);
  Step(14);
  EXPECT_TRUE(barGo->activeSelf());
  EXPECT_FLOAT_EQ(bar->LastNormHPSeeked(), 0.5f);
  Step(64 + 14);
  EXPECT_FALSE(barGo->activeSelf());

  // A full dead deer never shows it.
  s.hitPoint = ConfigConstants::HitPointDeadDeerDefault;
  unit->SetBattleBaseStats(s, 0);
  unit->TakeDamage(nullptr, 10, 0, false);
  Step(14);
  EXPECT_FALSE(barGo->activeSelf());
}

}  // namespace

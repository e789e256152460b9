// The interface effects: how many coins fly for an amount, that each lands on its counter exactly as its
// life ends, that the image goes off in the frame the last effect ends, and where spend bursts start.
#include <cmath>

#include "battle/BattlefieldController.h"
#include "data/BaseItem.h"
#include "tests/screens/ScreensFixture.h"

namespace screenstest {
namespace {

// Emits effects on a small rig built by MakeEffects and follows its particle systems frame by
// frame. An emit call sets the particle count or the start position and switches the image on; the
// steps that follow age and move the particles, and the image goes off once no effect is playing.
// Earnings and celebrations share one camera, so its size tells which view was set last. While a
// battle is running, earnings are dropped before they touch any of this.
class UIEffectContextRendererTest : public ScreensFixture {};

TEST_F(UIEffectContextRendererTest, AnEarnFliesBetween8And256ParticlesByItsAmount) {
  const struct {
    // The counts fit amount x 256 / 5000, rounded to nearest and held between 8 and 256: 175 gives
    // 8.96 and so 9, 1000 gives 51.2 and so 51, and 100 gives 5.12, which is lifted to 8.
    int amount, particles;
  } cases[] = {{-40, 8}, {0, 8}, {100, 8}, {156, 8}, {157, 8}, {175, 9}, {1000, 51}, {2500, 128}, {5000, 256},
               {20000, 256}};
  for (const auto& c : cases) EXPECT_EQ(UIEffectContextRenderer::EarnParticleCount(c.amount), c.particles) << c.amount;

  EffectRig rig = MakeEffects();
  rig.fx->EmitCoinEarn(1000);
  EXPECT_EQ(rig.earnMoney->particleCount(), 51);
  EXPECT_TRUE(rig.fx->IsActive());
  EXPECT_FLOAT_EQ(rig.camera->orthographicSize, 5.0f);
  rig.fx->EmitCrystalEarn(5000);
  EXPECT_EQ(rig.earnCrystal->particleCount(), 256);
}

TEST_F(UIEffectContextRendererTest, EveryEarnedParticleLandsOnItsTargetInTheLastFrameOfItsLife) {
  // One lifetime a whole number of frames, one that ends inside a frame, and a spread of lifetimes.
  const struct {
    float min, max;
  } lifetimes[] = {{1.0f, 1.0f}, {0.995f, 0.995f}, {0.55f, 1.3f}};
  for (const auto& l : lifetimes) {
    EffectRig rig = MakeEffects(l.min, l.max);
    rig.fx->EmitCoinEarn(2500);
    rig.fx->EmitAdsEarn(1);
    const engine::Vector3 coinTarget = rig.attractor->position();
    // The sum is (-8, -1003.88, 0), far below the visible counter position.
    const engine::Vector3 adsTarget = engine::Vector3(-8.0f, -3.88f, 0.0f) + engine::Vector3(0, -1000, 0);
    int landed = 0, frames = 0;
    // A particle whose next frame would end its life stands on the target now.
    auto check = [&](engine::ParticleSystem* system, engine::Vector3 target) {
      for (const engine::ParticleSystem::Particle& p : system->particles()) {
        // Skips particles with more than one frame to live. The rest end in the next step, so each
        // is checked in a single frame and the total at the end can be exact.
        if (p.lifetime - p.age > static_cast<float>(kDt)) continue;
        EXPECT_LT((p.position - target).magnitude(), 1e-3f) << "lifetime " << p.lifetime;
        ++landed;
      }
    };
    // The cap of 200 frames ends the loop even if a particle never dies; the landed count then
    // fails.
    while ((rig.earnMoney->particleCount() > 0 || rig.earnAds->particleCount() > 0) && frames++ < 200) {
      Step();
      check(rig.earnMoney, coinTarget);
      check(rig.earnAds, adsTarget);
    }
    // 2500 coins make 128 particles, and a single advert reward gets the minimum of 8.
    EXPECT_EQ(landed, 128 + 8) << "every particle was seen in its last frame";
    EXPECT_FALSE(rig.fx->IsActive());
    engine::GameObject::Find("UIEffectContext")->SetActive(false);
    engine::Destroy(engine::GameObject::Find("UIEffectContext"));
    engine::Destroy(rig.fx->gameObject());
    // Destruction completes during a step, so the old rig has to be gone before the next pass
    // builds its own.
    Step();
  }
}

TEST_F(UIEffectContextRendererTest, TheImageGoesOffInTheFrameTheLastEffectEndsWhileGlowDotsLinger) {
  EffectRig rig = MakeEffects();
  EXPECT_FALSE(rig.fx->IsActive()) << "off until an effect starts";
  rig.fx->EmitCoinEarn(300);
  // Two effects that need not end together: the image must stay on until the later one is over.
  rig.fx->EmitExpSpend(10);
  int frames = 0;
  while ((rig.earnMoney->isPlaying() || rig.spendExp->isPlaying()) && frames++ < 200) {
    EXPECT_TRUE(rig.fx->IsActive());
    Step();
  }
  // No step lies between the end of the loop and this check, so the image must go off in the very
  // frame the last effect stops.
  EXPECT_FALSE(rig.fx->IsActive());
  EXPECT_GT(rig.glow->particleCount(), 0) << "the dots of the last arrivals still glow";
}

TEST_F(UIEffectContextRendererTest, SpendBurstsStartAtTheirCounterAndOnlyCurrenciesHaveOne) {
  EffectRig rig = MakeEffects();
  // The second argument picks the side: -1 starts the burst at x -7.0 and 1 at x 6.8.
  rig.fx->EmitCoinSpend(50, -1);
  EXPECT_FLOAT_EQ(rig.spendMoney->transform()->localPosition().x, -7.0f);
  rig.fx->EmitCoinSpend(50, 1);
  EXPECT_FLOAT_EQ(rig.spendMoney->transform()->localPosition().x, 6.8f);
  EXPECT_FLOAT_EQ(rig.spendMoney->transform()->localPosition().y, 4.3f);
  rig.fx->StopEffect();
  Step(2);
  EXPECT_FALSE(rig.fx->IsActive());

  // A missing item is accepted and starts nothing.
  rig.fx->EmitSpend(nullptr);
  const BaseItem book(1, 2, static_cast<int>(ItemType::MagicBook));
  rig.fx->EmitSpend(&book);
  EXPECT_FALSE(rig.fx->IsActive()) << "a magic book has no spend effect";
  // The book sits between two currencies, so skipping it must not stop the crystal after it.
  rig.fx->EmitSpend({BaseItem(3, ItemType::Exp), book, BaseItem(5, ItemType::Crystal)});
  EXPECT_FALSE(rig.spendMoney->isPlaying());
  EXPECT_TRUE(rig.spendExp->isPlaying());
  EXPECT_TRUE(rig.spendCrystal->isPlaying());
}

TEST_F(UIEffectContextRendererTest, CelebrationsSetTheirViewAndEarningDuringABattleShowsNothing) {
  EffectRig rig = MakeEffects();
  rig.fx->ShowFirework();
  EXPECT_FLOAT_EQ(rig.camera->orthographicSize, 2.0f);
  EXPECT_TRUE(rig.firework->isPlaying());
  rig.fx->ShowFireEmber();
  EXPECT_FLOAT_EQ(rig.camera->orthographicSize, 1.4f);

  engine::GameObject::Create("BattlefieldController")->AddComponent<BattlefieldController>();
  BattlefieldController::isEndGame = false;
  rig.fx->EmitCoinEarn(4000);
  // Still the celebration's size, so the refused earning left the camera alone as well as the
  // particles.
  EXPECT_FLOAT_EQ(rig.camera->orthographicSize, 1.4f);
  EXPECT_EQ(rig.earnMoney->particleCount(), 0);
  // The result dialog's earnings fly.
  BattlefieldController::isEndGame = true;
  rig.fx->EmitCoinEarn(4000);
  EXPECT_FLOAT_EQ(rig.camera->orthographicSize, 5.0f);
  // 4000 x 256 / 5000 is 204.8, which rounds to 205.
  EXPECT_EQ(rig.earnMoney->particleCount(), 205);
}

TEST_F(UIEffectContextRendererTest, CurrentIsTheRendererOfTheSceneAndNoneWithout) {
  EXPECT_EQ(UIEffectContextRenderer::Current(), nullptr);
  EffectRig rig = MakeEffects();
  EXPECT_EQ(UIEffectContextRenderer::Current(), rig.fx);
  // The renderer stays current until its object is really gone, hence the step before the next
  // check.
  engine::Destroy(rig.fx->gameObject());
  Step();
  EXPECT_EQ(UIEffectContextRenderer::Current(), nullptr);
  EffectRig next = MakeEffects();
  EXPECT_EQ(UIEffectContextRenderer::Current(), next.fx);
}

}  // namespace
}  // namespace screenstest

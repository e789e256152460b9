/*
 * Pins down the seeded random streams and the static facade over them: equal seeds repeat, streams
 * do not disturb one another, ranges respect their ends and shapes are sampled evenly. Two helpers
 * turn a stream into a vector of draws and advance it as they go, so a comparison needs a fresh,
 * reseeded or restored stream. The facade's streams are shared by the whole process, hence tests
 * that use them call InitState first. Seeds are fixed, so the statistical checks give the same
 * verdict on each run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"

using engine::Debug;
using engine::LogLevel;
using engine::Quaternion;
using engine::Random;
using engine::RandomStream;
using engine::Vector2;
using engine::Vector3;

namespace {

// A mixed trace of every kind of draw, so a change in any of them shows.
std::vector<float> Trace(RandomStream& r, int rounds = 50) {
  std::vector<float> out;
  for (int i = 0; i < rounds; ++i) {
    // Integer arguments select the integer overload, whose results here fit a float exactly; the
    // next line selects the float overload.
    out.push_back(static_cast<float>(r.Range(-100, 100)));
    out.push_back(r.Range(-2.5f, 7.0f));
    out.push_back(r.value());
    Vector3 s = r.insideUnitSphere();
    Vector2 c = r.insideUnitCircle();
    Vector3 o = r.onUnitSphere();
    Quaternion q = r.rotation();
    for (float f : {s.x, s.y, s.z, c.x, c.y, o.x, o.y, o.z, q.x, q.y, q.z, q.w}) out.push_back(f);
  }
  return out;
}

// The wide range makes it very unlikely that two different sequences agree by chance.
std::vector<int> Ints(RandomStream& r, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(r.Range(0, 1 << 30));
  return out;
}

}  // namespace

TEST(RandomStream, SameSeedGivesSameSequence) {
  RandomStream a(1234), b(1234), c(1235);
  EXPECT_EQ(Trace(a), Trace(b));
  // The first stream has already advanced, so a new one with its seed is compared with the
  // neighbouring seed.
  RandomStream a2(1234);
  EXPECT_NE(Trace(a2), Trace(c));

  // Reseeding restarts the sequence.
  RandomStream r(99);
  auto first = Ints(r, 20);
  r.Seed(99);
  EXPECT_EQ(Ints(r, 20), first);
}

TEST(RandomStream, RecordedSequenceIsStable) {
  // Seeded runs are replayed by tests and tools; the generator must not drift between builds.
  RandomStream r(42);
  std::vector<int> got;
  for (int i = 0; i < 5; ++i) got.push_back(r.Range(0, 1000000));
  // These numbers depend on the seeding, the generator and the reduction to a range together; a
  // change in any of the three alters saved runs.
  EXPECT_EQ(got, (std::vector<int>{83862, 378980, 680043, 924692, 991803}));
}

TEST(Random, InitStateSeedsEveryStreamReproducibly) {
  Random::InitState(7);
  auto sim = Ints(Random::Simulation(), 30);
  auto rew = Ints(Random::Rewards(), 30);
  auto cos = Ints(Random::Cosmetic(), 30);
  // One seed must still give the three streams different sequences.
  EXPECT_NE(sim, rew);
  EXPECT_NE(sim, cos);
  EXPECT_NE(rew, cos);

  Random::InitState(7);
  EXPECT_EQ(Ints(Random::Cosmetic(), 30), cos);  // order of use across streams does not matter
  EXPECT_EQ(Ints(Random::Simulation(), 30), sim);
  EXPECT_EQ(Ints(Random::Rewards(), 30), rew);

  Random::InitState(8);
  EXPECT_NE(Ints(Random::Simulation(), 30), sim);
}

TEST(Random, StreamsAreIndependent) {
  Random::InitState(2024);
  std::vector<float> alone;
  for (int i = 0; i < 200; ++i) alone.push_back(Random::value());

  Random::InitState(2024);
  std::vector<float> interleaved;
  for (int i = 0; i < 200; ++i) {
    // The number of foreign draws cycles through 0, 1, 2 and 3, so a shared state would shift the
    // simulation values unevenly.
    for (int k = 0; k < i % 4; ++k) {
      Random::Cosmetic().insideUnitSphere();
      Random::Rewards().Range(0, 10);
    }
    interleaved.push_back(Random::Simulation().value());
  }
  EXPECT_EQ(alone, interleaved);
}

TEST(Random, FacadeDrawsFromSimulation) {
  Random::InitState(5);
  // The copy starts from the same state and advances in step, so both sides must make the same
  // draws in the same order.
  RandomStream copy = Random::Simulation();
  EXPECT_EQ(Random::Range(0, 1000), copy.Range(0, 1000));
  EXPECT_EQ(Random::Range(-1.0f, 1.0f), copy.Range(-1.0f, 1.0f));
  EXPECT_EQ(Random::value(), copy.value());
  EXPECT_EQ(Random::insideUnitSphere(), copy.insideUnitSphere());
  EXPECT_EQ(Random::insideUnitCircle(), copy.insideUnitCircle());
  EXPECT_EQ(Random::onUnitSphere(), copy.onUnitSphere());
  EXPECT_EQ(Random::rotation(), copy.rotation());
}

TEST(RandomStream, IntRangeExcludesMaxAndCoversTheRest) {
  struct Case {
    int min, max;
  };
  RandomStream r(3);
  for (Case c : {Case{0, 1}, Case{0, 2}, Case{-3, 3}, Case{10, 17}, Case{-1, 0}}) {
    std::set<int> seen;
    // The widest case has 7 values, so 2000 draws leave practically no chance of missing one.
    for (int i = 0; i < 2000; ++i) {
      int v = r.Range(c.min, c.max);
      ASSERT_GE(v, c.min) << c.min << ".." << c.max;
      ASSERT_LT(v, c.max) << c.min << ".." << c.max;
      seen.insert(v);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
  }
}

TEST(RandomStream, IntRangeEmptyOrExtreme) {
  RandomStream r(4);
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_EQ(r.Range(INT_MAX, INT_MIN), INT_MAX);
  bool negative = false, positive = false;
  for (int i = 0; i < 1000; ++i) {
    // The span is 4294967295, too large for an int, so a signed subtraction would overflow.
    int v = r.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomStream, IntRangeIsUnbiased) {
  // 3 does not divide 2^32; a plain modulo would still pass, but a broken rejection step skews this.
  RandomStream r(11);
  int counts[3] = {};
  const int n = 30000;
  for (int i = 0; i < n; ++i) ++counts[r.Range(0, 3)];
  // About 10000 hits are expected per value with a standard deviation near 82, so 600 leaves ample
  // room for chance.
  for (int c : counts) EXPECT_NEAR(c, n / 3, 600);
}

TEST(RandomStream, FloatRangeIsInclusiveAndOrdered) {
  RandomStream r(5);
  struct Case {
    float a, b;
  };
  // The third case passes its ends in reverse order. The fourth spans 6.8e38, more than a float
  // can hold, so computing b - a in float would give infinity.
  for (Case c : {Case{0, 1}, Case{-2.5f, 7.0f}, Case{5.0f, 1.0f}, Case{-3.4e38f, 3.4e38f}, Case{1e-30f, 2e-30f}}) {
    const float lo = std::fmin(c.a, c.b), hi = std::fmax(c.a, c.b);
    double sum = 0;
    for (int i = 0; i < 2000; ++i) {
      float v = r.Range(c.a, c.b);
      ASSERT_TRUE(std::isfinite(v));
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      sum += v;
    }
    EXPECT_NEAR(sum / 2000, (static_cast<double>(lo) + hi) / 2, (static_cast<double>(hi) - lo) * 0.05);
  }
  EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomStream, BothEndsAreReachable) {
  // The generator's next output depends only on the second state word, so a state can be built that
  // yields the lowest or the highest 24-bit draw.
  auto inverse = [](uint64_t x) {
    uint64_t inv = x;
    // Newton's iteration modulo 2^64, valid for odd x only. Starting from x, 3 low bits are right
    // and each step doubles that: 6, 12, 24, 48, then more than 64.
    for (int i = 0; i < 6; ++i) inv *= 2 - x * inv;
    return inv;
  };
  auto stateFor = [&](uint64_t output) {
    // Undoes the output step backwards: multiply by the inverse of 9, rotate right by 7, multiply
    // by the inverse of 5. The other state words only need to be non-zero filler.
    uint64_t v = output * inverse(9);
    v = (v >> 7) | (v << 57);
    return RandomStream::State{{1, v * inverse(5), 3, 4}};
  };
  RandomStream r;
  r.SetState(stateFor(0xFFFFFF0000000000ull));
  EXPECT_EQ(r.value(), 1.0f);
  // Each draw moves the state on, so it is built again before the next one.
  r.SetState(stateFor(0xFFFFFF0000000000ull));
  EXPECT_EQ(r.Range(-2.5f, 7.25f), 7.25f);
  // The top 24 bits are zero and the lower 40 are set, so a result of exactly 0 shows that the low
  // bits are ignored.
  r.SetState(stateFor(0x000000FFFFFFFFFFull));
  EXPECT_EQ(r.value(), 0.0f);
  r.SetState(stateFor(0x000000FFFFFFFFFFull));
  EXPECT_EQ(r.Range(-2.5f, 7.25f), -2.5f);
  // The top int is never drawn, even from the highest output.
  r.SetState(stateFor(~0ull));
  EXPECT_EQ(r.Range(0, 10), 9);
}

TEST(RandomStream, SpatialDistributions) {
  RandomStream r(8);
  const int n = 20000;
  int sphereInner = 0, circleInner = 0;
  Vector3 sphereMean, onMean, onAbs, rotMean;
  double circleMeanX = 0, circleMeanY = 0;
  for (int i = 0; i < n; ++i) {
    Vector3 s = r.insideUnitSphere();
    ASSERT_LE(s.sqrMagnitude(), 1.0f);
    // The comparison adds 1 for a hit and 0 otherwise.
    sphereInner += s.magnitude() < 0.5f;
    sphereMean += s / n;

    Vector2 c = r.insideUnitCircle();
    ASSERT_LE(c.sqrMagnitude(), 1.0f);
    circleInner += c.magnitude() < 0.5f;
    circleMeanX += c.x / n;
    circleMeanY += c.y / n;

    Vector3 o = r.onUnitSphere();
    ASSERT_NEAR(o.magnitude(), 1.0f, 1e-5f);
    onMean += o / n;
    onAbs += Vector3(std::fabs(o.x), std::fabs(o.y), std::fabs(o.z)) / n;

    Quaternion q = r.rotation();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    // Turning one fixed axis by even rotations spreads it over the sphere, so its mean must be
    // near zero.
    rotMean += (q * Vector3::forward()) / n;
  }
  // Uniform by volume / area: a half-radius ball holds 1/8, a half-radius disc 1/4.
  EXPECT_NEAR(sphereInner / double(n), 0.125, 0.015);
  EXPECT_NEAR(circleInner / double(n), 0.25, 0.015);
  // Uniform on the sphere: each coordinate's absolute value is uniform on [0, 1].
  for (float a : {onAbs.x, onAbs.y, onAbs.z}) EXPECT_NEAR(a, 0.5f, 0.02f);
  for (float m : {sphereMean.x, sphereMean.y, sphereMean.z, onMean.x, onMean.y, onMean.z, rotMean.x, rotMean.y,
                  rotMean.z})
    EXPECT_NEAR(m, 0.0f, 0.03f);
  EXPECT_NEAR(circleMeanX, 0.0, 0.03);
  EXPECT_NEAR(circleMeanY, 0.0, 0.03);
}

TEST(RandomStream, StateSaveAndRestore) {
  RandomStream r(10);
  // Advancing first makes the saved state one from mid-sequence, not one that seeding alone could
  // produce.
  Trace(r, 3);
  const RandomStream::State saved = r.GetState();
  const auto ahead = Trace(r);
  r.SetState(saved);
  EXPECT_EQ(Trace(r), ahead);

  // A state moves to another stream.
  RandomStream other(77);
  other.SetState(saved);
  EXPECT_EQ(Trace(other), ahead);

  // Restoring one facade stream leaves the others alone.
  Random::InitState(1);
  const auto simState = Random::Simulation().GetState();
  const auto cosmeticNext = Ints(Random::Cosmetic(), 10);
  Random::InitState(1);
  Ints(Random::Simulation(), 10);
  Random::Simulation().SetState(simState);
  EXPECT_EQ(Ints(Random::Cosmetic(), 10), cosmeticNext);
}

TEST(RandomStream, ZeroStateIsRejected) {
  std::vector<std::string> errors;
  auto old = Debug::SetSink([&](LogLevel level, std::string_view msg) {
    if (level == LogLevel::Error) errors.emplace_back(msg);
  });
  RandomStream r(1);
  // A generator of this kind would stay at zero for good from an all-zero state, so the call must
  // log an error and leave a working state.
  r.SetState(RandomStream::State{});
  Debug::SetSink(old);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_NE(r.GetState(), RandomStream::State{});
  std::set<int> seen;
  for (int i = 0; i < 20; ++i) seen.insert(r.Range(0, 1000));
  EXPECT_GT(seen.size(), 1u);
}

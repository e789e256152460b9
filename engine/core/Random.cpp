/*
 * Produces repeatable random numbers with the xoshiro256** generator, seeded through SplitMix64.
 * Three separate streams share one seed but not their state, so extra draws from the cosmetic
 * stream never shift the simulation's results. Floats, ranges, points and rotations all consume
 * draws from their stream, so the order of calls is part of the outcome.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Advances x by an odd constant and scrambles it with invertible steps, so different counters give
// different outputs. The four words Seed takes are therefore distinct and can't all be zero.
uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// k must lie between 1 and 63: with 0 the right shift would be by 64, which is undefined.
constexpr uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

constexpr double kTwoPi = 6.283185307179586476925;

struct Streams {
  RandomStream simulation, rewards, cosmetic;
  Streams() { Init(0); }
  void Init(uint64_t seed) {
    // Derived seeds are mixed, not offset: seeds one splitmix step apart would give overlapping states.
    uint64_t mixer = seed;
    // The order of these three calls decides which seed each stream gets; swapping them changes
    // every saved or expected sequence.
    simulation.Seed(SplitMix64(mixer));
    rewards.Seed(SplitMix64(mixer));
    cosmetic.Seed(SplitMix64(mixer));
  }
};

// Built on first use with seed 0, so draws work before InitState. Reseeding happens in place, so
// references to the streams stay valid.
Streams& GetStreams() {
  static Streams streams;
  return streams;
}

}  // namespace

void RandomStream::Seed(uint64_t seed) {
  uint64_t x = seed;
  for (auto& word : state_.s) word = SplitMix64(x);
}

uint64_t RandomStream::Next() {
  auto& s = state_.s;
  const uint64_t result = Rotl(s[1] * 5, 7) * 9;
  // Taken before s[1] changes below; the update steps depend on this exact order.
  const uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

void RandomStream::SetState(const State& state) {
  // From an all-zero state the shifts and xors produce zeros forever.
  if (state.s == std::array<uint64_t, 4>{}) {
    Debug::LogError("RandomStream::SetState: all-zero state rejected; reseeding with 0");
    Seed(0);
    return;
  }
  state_ = state;
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits because the difference can exceed int: the full int range gives 4294967295.
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Lemire's multiply-and-reject: unbiased for every span.
  uint64_t m = static_cast<uint64_t>(Next32()) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    // For a span of 6 this is 4, so low values 0 to 3 are redrawn. As the threshold is below span,
    // the outer test usually avoids the division.
    const uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<uint64_t>(Next32()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  // With minimum 1, span 6 and a draw of 3000000000, the high half of the product is 4 and the
  // result is 5.
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(m >> 32));
}

float RandomStream::value() {
  // 24 bits over 2^24 - 1 steps: every float step from 0 to 1 inclusive.
  return static_cast<float>(Next() >> 40) / 16777215.0f;
}

float RandomStream::Range(float min, float max) {
  const double t = value();
  // Weighted sum: exact at both ends and no overflow for wide ranges.
  const float r = static_cast<float>(static_cast<double>(min) * (1.0 - t) + static_cast<double>(max) * t);
  // Ordering the bounds allows min above max, which std::clamp itself forbids.
  return std::clamp(r, std::min(min, max), std::max(min, max));
}

// Points outside the sphere are redrawn, so the number of draws varies per call.
Vector3 RandomStream::insideUnitSphere() {
  for (;;) {
    Vector3 p{Signed(), Signed(), Signed()};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector2 RandomStream::insideUnitCircle() {
  for (;;) {
    Vector2 p{Signed(), Signed()};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 RandomStream::onUnitSphere() {
  for (;;) {
    const double x = Signed(), y = Signed(), z = Signed();
    const double sq = x * x + y * y + z * z;
    // Points near the centre are dropped: their direction is poorly resolved.
    if (sq > 1e-4 && sq <= 1.0) {
      const double inv = 1.0 / std::sqrt(sq);
      return {static_cast<float>(x * inv), static_cast<float>(y * inv), static_cast<float>(z * inv)};
    }
  }
}

Quaternion RandomStream::rotation() {
  // Shoemake's method: uniform on the unit 3-sphere.
  const double u1 = value(), u2 = value(), u3 = value();
  // The squares of a and b sum to 1, giving a unit quaternion: u1 = 0.25 yields 0.75 and 0.25.
  const double a = std::sqrt(1.0 - u1), b = std::sqrt(u1);
  const double t2 = kTwoPi * u2, t3 = kTwoPi * u3;
  return {static_cast<float>(a * std::sin(t2)), static_cast<float>(a * std::cos(t2)),
          static_cast<float>(b * std::sin(t3)), static_cast<float>(b * std::cos(t3))};
}

RandomStream& Random::Simulation() { return GetStreams().simulation; }
RandomStream& Random::Rewards() { return GetStreams().rewards; }
RandomStream& Random::Cosmetic() { return GetStreams().cosmetic; }
void Random::InitState(uint64_t seed) { GetStreams().Init(seed); }

}  // namespace engine

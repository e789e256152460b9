#pragma once
// Seedable random numbers with our own generator (xoshiro256**), so a seed gives the same run on every
// standard library. Three independent streams keep presentation from changing a battle: simulation
// (every draw that decides a battle's course), rewards (reward tables, chests) and cosmetic (effects,
// sound picks, shake).
#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class RandomStream {
 public:
  struct State {
    std::array<uint64_t, 4> s{};
    bool operator==(const State&) const = default;
  };

  RandomStream() { Seed(0); }
  explicit RandomStream(uint64_t seed) { Seed(seed); }

  void Seed(uint64_t seed);

  // [minInclusive, maxExclusive); min when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // [min, max], both ends reachable.
  float Range(float min, float max);
  // [0, 1], both ends reachable.
  float value();

  Vector3 insideUnitSphere();
  Vector2 insideUnitCircle();
  Vector3 onUnitSphere();
  Quaternion rotation();  // uniform over all rotations

  State GetState() const { return state_; }
  // An all-zero state would only ever produce zeros; it is rejected and the stream reseeded.
  void SetState(const State& state);

 private:
  uint64_t Next();
  uint32_t Next32() { return static_cast<uint32_t>(Next() >> 32); }
  float Signed() { return value() * 2.0f - 1.0f; }  // [-1, 1]

  State state_;
};

class Random {
 public:
  static RandomStream& Simulation();
  static RandomStream& Rewards();
  static RandomStream& Cosmetic();

  // Seeds all three streams from one seed; each stream gets its own derived seed.
  static void InitState(uint64_t seed);

  // Convenience draws from the simulation stream.
  static int Range(int minInclusive, int maxExclusive) { return Simulation().Range(minInclusive, maxExclusive); }
  static float Range(float min, float max) { return Simulation().Range(min, max); }
  static float value() { return Simulation().value(); }
  static Vector3 insideUnitSphere() { return Simulation().insideUnitSphere(); }
  static Vector2 insideUnitCircle() { return Simulation().insideUnitCircle(); }
  static Vector3 onUnitSphere() { return Simulation().onUnitSphere(); }
  static Quaternion rotation() { return Simulation().rotation(); }
};

}  // namespace engine

#pragma once
// A fingerprint of a running battle, for telling two runs apart: FNV-1a over exact bit patterns of
// every active unit in pool order (kind, team, position, hit points; a troop's state, behaviour and
// carried meat; a castle's food, population and spawn queue), the two sides' army states and the
// simulation stream's state. Presentation (effects, texts, the cosmetic stream) is left out, so it
// never changes the hash.
#include <cstddef>
#include <cstdint>
#include <string>

class UnitManager;

class BattleStateHash {
 public:
  // 64-bit FNV-1a.
  class Fnv {
   public:
    void Bytes(const void* data, size_t size);
    void U64(uint64_t v) { Bytes(&v, sizeof v); }
    void I32(int32_t v) { Bytes(&v, sizeof v); }
    void F32(float v) { Bytes(&v, sizeof v); }  // the bit pattern: -0 and 0 differ
    uint64_t Value() const { return value_; }

   private:
    uint64_t value_ = 0xcbf29ce484222325ull;
  };

  // The battle of this unit manager (the scene's one when none is given); the pools' part is empty
  // without a manager.
  static uint64_t Compute(UnitManager* manager);
  static uint64_t Compute();
  // 16 lower-case hex digits.
  static std::string ToHex(uint64_t hash);
};

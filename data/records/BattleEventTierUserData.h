/*
 * Tracks one tier with four independent flags, two for each track; the setters store a value
 * without checking the others, so the caller keeps claimable and claimed consistent.
 */
#pragma once
// One battle-pass tier: its free and premium rewards, claimable and claimed.
#include "data/SaveJson.h"

class BattleEventTierUserData {
 public:
  bool IsReceviedItemFree() const { return m_isReceviedItemFree; }
  void SetIsReceviedItemFree(bool v) { m_isReceviedItemFree = v; }
  bool IsReceviedItemPremiun() const { return m_isReceviedItemPremiun; }
  void SetIsReceviedItemPremiun(bool v) { m_isReceviedItemPremiun = v; }
  bool CanReceviedItemFree() const { return m_canReceviedItemFree; }
  void SetCanReceviedItemFree(bool v) { m_canReceviedItemFree = v; }
  bool CanReceviedtemPremiun() const { return m_canReceviedtemPremiun; }
  void SetCanReceviedtemPremiun(bool v) { m_canReceviedtemPremiun = v; }

  // The keys tie saved values to flags, so a flag that is moved or renamed in code must keep its
  // key.
  template <class Self, class V>
  static void SaveMembers(Self& self, V& v) {
    v("01", self.m_isReceviedItemFree);
    v("02", self.m_isReceviedItemPremiun);
    v("03", self.m_canReceviedItemFree);
    v("04", self.m_canReceviedtemPremiun);
  }

 private:
  bool m_isReceviedItemFree = false;
  bool m_isReceviedItemPremiun = false;
  bool m_canReceviedItemFree = false;
  bool m_canReceviedtemPremiun = false;
};

#pragma once
// One battle-pass tier pack: received or not, and the item chosen in it (-1 for none).
#include "data/SaveJson.h"

class BattleEventTierPackUserData {
 public:
  bool IsReceived() const { return m_isReceived; }
  void SetIsReceived(bool v) { m_isReceived = v; }
  int IndexChoose() const { return m_indexChoose; }
  void SetIndexChoose(int v) { m_indexChoose = v; }

  template <class Self, class V>
  static void SaveMembers(Self& self, V& v) {
    v("01", self.m_isReceived);
    v("02", self.m_indexChoose);
  }

 private:
  bool m_isReceived = false;
  int m_indexChoose = -1;
};

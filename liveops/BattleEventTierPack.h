#pragma once
// The battle pass's live tier pack: the item chosen in it and whether it was received.
struct BattleEventTierPack {
  int m_indexChoose = -1;
  bool m_isReceived = false;
};

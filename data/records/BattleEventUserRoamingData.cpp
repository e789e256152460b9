/*
 * Binds the saved battle-pass state to one event and creates its optional parts on first access,
 * so callers receive a reference even when a part is absent.
 */
#include "data/records/BattleEventUserRoamingData.h"

#include <string>

#include "core/Log.h"

void BattleEventUserRoamingData::ReloadData(int eventID) {
  if (eventID == m_eventID) return;
  m_isPremiumUser = false;
  // The old tiers are destroyed here, so references to them must not be kept across a reload.
  m_listtTier.emplace();
  m_point = 0;
  m_day.emplace();
  m_indexArtifactPack1 = -1;
  m_indexArtifactPack2 = -1;
  m_indexArtifactPack3 = -1;
  m_listTierPack.emplace();
  indexDayCheats = 0;
  m_eventID = eventID;
}

void BattleEventUserRoamingData::SetData(const std::vector<BattleEventTierPack>& packs) {
  auto& saved = ListTierPack();
  if (packs.size() < saved.size())
    Log::Error("[BattleEvent] " + std::to_string(packs.size()) + " live tier packs for " + std::to_string(saved.size()) +
               " saved ones");
  // Stops at the shorter list: with 5 saved and 3 live packs, entries 0 to 2 change while 3 and 4
  // stay.
  for (size_t i = 0; i < saved.size() && i < packs.size(); ++i) {
    saved[i].SetIndexChoose(packs[i].m_indexChoose);
    saved[i].SetIsReceived(packs[i].m_isReceived);
  }
}

BattleEventDayUserData& BattleEventUserRoamingData::Day() {
  if (!m_day) m_day.emplace();
  return *m_day;
}

std::vector<BattleEventTierUserData>& BattleEventUserRoamingData::ListTier() {
  if (!m_listtTier) m_listtTier.emplace();
  return *m_listtTier;
}

std::vector<BattleEventTierPackUserData>& BattleEventUserRoamingData::ListTierPack() {
  if (!m_listTierPack) m_listTierPack.emplace();
  return *m_listTierPack;
}

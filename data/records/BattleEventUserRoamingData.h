#pragma once
// The player's side of the running battle-pass event: points, the premium track, every tier's and tier
// pack's claim state, the three artifact-pack choices and today's counters. It belongs to one event id;
// a new id wipes it. The battle-pass manager fills it before every save request.
#include <optional>
#include <vector>

#include "data/SubRoamingData.h"
#include "data/records/BattleEventDayUserData.h"
#include "data/records/BattleEventTierPackUserData.h"
#include "data/records/BattleEventTierUserData.h"
#include "liveops/BattleEventTierPack.h"

class BattleEventUserRoamingData : public SubRoamingData {
 public:
  // Another id resets everything to a fresh event; the same id keeps it all.
  void ReloadData(int eventID);
  // Copies each live pack's choice and received flag into the saved pack of the same index; live
  // packs beyond the saved list are ignored, missing ones leave their saved entry (logged).
  void SetData(const std::vector<BattleEventTierPack>& packs);

  bool IsPremiumUser() const { return m_isPremiumUser; }
  void SetIsPremiumUser(bool v) { m_isPremiumUser = v; }
  BattleEventDayUserData& Day();
  void SetDay(const BattleEventDayUserData& day) { m_day = day; }
  std::vector<BattleEventTierUserData>& ListTier();
  int Point() const { return m_point; }
  void SetPoint(int v) { m_point = v; }
  int IndexArtifactPack1() const { return m_indexArtifactPack1; }
  void SetIndexArtifactPack1(int v) { m_indexArtifactPack1 = v; }
  int IndexArtifactPack2() const { return m_indexArtifactPack2; }
  void SetIndexArtifactPack2(int v) { m_indexArtifactPack2 = v; }
  int IndexArtifactPack3() const { return m_indexArtifactPack3; }
  void SetIndexArtifactPack3(int v) { m_indexArtifactPack3 = v; }
  std::vector<BattleEventTierPackUserData>& ListTierPack();
  int IndexDayCheats() const { return indexDayCheats; }
  void SetIndexDayCheats(int v) { indexDayCheats = v; }
  int EventID() const { return m_eventID; }
  void SetEventID(int v) { m_eventID = v; }

  template <class Self, class V>
  static void SaveMembers(Self& self, V& v) {
    v("01", self.m_isPremiumUser);
    v("02", self.m_day);
    v("03", self.m_listtTier);
    v("04", self.m_point);
    v("05", self.m_indexArtifactPack1);
    v("06", self.m_indexArtifactPack2);
    v("07", self.m_indexArtifactPack3);
    v("08", self.m_listTierPack);
    v("09", self.indexDayCheats);
    v("010", self.m_eventID);
  }

 private:
  bool m_isPremiumUser = false;
  std::optional<BattleEventDayUserData> m_day;
  std::optional<std::vector<BattleEventTierUserData>> m_listtTier;
  int m_point = 0;
  int m_indexArtifactPack1 = -1;
  int m_indexArtifactPack2 = -1;
  int m_indexArtifactPack3 = -1;
  std::optional<std::vector<BattleEventTierPackUserData>> m_listTierPack;
  int indexDayCheats = 0;  // the event's start and end are taken this many days earlier
  int m_eventID = 0;
};

/*
 * Keeps a plain copy of the live event day's numbers in a form the save can hold. Data flows from
 * the live day through SetData into the fields, and SaveMembers hands each field with its key to a
 * visitor. Nothing links the copy to the live day afterwards, so later changes there show up only
 * after another SetData.
 */
#pragma once
// Today's battle-pass point counters and the event day they belong to.
#include "data/SaveJson.h"
#include "liveops/BattleEventDay.h"

class BattleEventDayUserData {
 public:
  // Copies the live day's ten counters.
  void SetData(const BattleEventDay& day) {
    // Overwrites the whole record, so values stored through the setters before this call are lost.
    m_winStagePoint = day.m_winStagePoint;
    m_useMagicBookPoint = day.m_useMagicBookPoint;
    m_openChestPoint = day.m_openChestPoint;
    m_useSkillCharactorPoint = day.m_useSkillCharactorPoint;
    m_useSkillArtifactPoint = day.m_useSkillArtifactPoint;
    m_loginPoint = day.m_loginPoint;
    m_index = day.m_index;
    m_openPandoraPoint = day.m_openPandoraPoint;
    // The target is spelled Coint and the source Coin, so a search for one name misses the other.
    m_costCointPoint = day.m_costCoinPoint;
    m_currentCoin = day.m_currentCoin;
  }

  int WinStagePoint() const { return m_winStagePoint; }
  void SetWinStagePoint(int v) { m_winStagePoint = v; }
  int UseMagicBookPoint() const { return m_useMagicBookPoint; }
  void SetUseMagicBookPoint(int v) { m_useMagicBookPoint = v; }
  int OpenChestPoint() const { return m_openChestPoint; }
  void SetOpenChestPoint(int v) { m_openChestPoint = v; }
  int UseSkillCharactorPoint() const { return m_useSkillCharactorPoint; }
  void SetUseSkillCharactorPoint(int v) { m_useSkillCharactorPoint = v; }
  int UseSkillArtifactPoint() const { return m_useSkillArtifactPoint; }
  void SetUseSkillArtifactPoint(int v) { m_useSkillArtifactPoint = v; }
  int LoginPoint() const { return m_loginPoint; }
  void SetLoginPoint(int v) { m_loginPoint = v; }
  int Index() const { return m_index; }
  void SetIndex(int v) { m_index = v; }
  int OpenPandoraPoint() const { return m_openPandoraPoint; }
  void SetOpenPandoraPoint(int v) { m_openPandoraPoint = v; }
  int CostCointPoint() const { return m_costCointPoint; }
  void SetCostCointPoint(int v) { m_costCointPoint = v; }
  int CurrentCoin() const { return m_currentCoin; }
  void SetCurrentCoin(int v) { m_currentCoin = v; }

  // Self is a template parameter so that one key list can serve both a const record being written
  // and a mutable one being read.
  template <class Self, class V>
  static void SaveMembers(Self& self, V& v) {
    v("01", self.m_winStagePoint);
    v("02", self.m_useMagicBookPoint);
    v("03", self.m_openChestPoint);
    v("04", self.m_useSkillCharactorPoint);
    v("05", self.m_useSkillArtifactPoint);
    v("06", self.m_loginPoint);
    v("07", self.m_index);
    v("08", self.m_openPandoraPoint);
    v("09", self.m_costCointPoint);
    // The tenth key is "010", not "10"; the text must stay as it is for existing saves to match.
    v("010", self.m_currentCoin);
  }

 private:
  int m_winStagePoint = 0;
  int m_useMagicBookPoint = 0;
  int m_openChestPoint = 0;
  int m_useSkillCharactorPoint = 0;
  int m_useSkillArtifactPoint = 0;
  int m_loginPoint = 0;
  int m_index = 0;  // whole days since the event's start
  int m_openPandoraPoint = 0;
  int m_costCointPoint = 0;
  int m_currentCoin = 0;  // coins spent today
};

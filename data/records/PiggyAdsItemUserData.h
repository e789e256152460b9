/*
 * Keeps the reward and the origin of one drop together, with SaveMembers naming the fields for
 * storage; a default object is 0 coins from stage 0 on EASY.
 */
#pragma once
// One coin drop waiting in the piggy bank: its coins and the victory that produced it.
#include "battle/DifficultyType.h"
#include "data/SaveJson.h"

class PiggyAdsItemUserData {
 public:
  void SetData(int coinReward, int stageIndex, ::DifficultyType difficultyType) {
    m_coinReward = coinReward;
    m_stageIndex = stageIndex;
    m_difficultyType = difficultyType;
  }
  // Copies the whole object, so a member added later is carried over too.
  void SetData(const PiggyAdsItemUserData& other) { *this = other; }

  int CointReward() const { return m_coinReward; }
  int StageIndex() const { return m_stageIndex; }
  ::DifficultyType DifficultyType() const { return m_difficultyType; }

  template <class Self, class V>
  static void SaveMembers(Self& self, V& v) {
    v("01", self.m_coinReward);
    v("02", self.m_stageIndex);
    v("03", self.m_difficultyType);
  }

 private:
  int m_coinReward = 0;
  int m_stageIndex = 0;
  ::DifficultyType m_difficultyType = ::DifficultyType::EASY;
};

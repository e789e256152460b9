#pragma once
// Achievement progress: one item per achievement id, in order of creation, never removed. Its refresh
// takes over, once, the achievement lists that older saves kept on the player record.
#include <deque>
#include <optional>
#include <vector>

#include "data/SubRoamingData.h"
#include "data/records/QuestUserItem.h"

class QuestUserRoamingData : public SubRoamingData {
 public:
  // Items stay at their address while the list grows (quests keep them).
  std::deque<QuestUserItem>& Quests();
  QuestUserItem& GetOrCreateQuest(int questId);
  void SetCompleteQuest(int questId) { GetOrCreateQuest(questId).SetComplete(true); }
  // Borrowed pointers to every item, valid while the record lives.
  std::vector<QuestUserItem*> GetAllQuests();
  bool CanReceive();
  bool IsConvertData() const { return isConvertData; }

  void RefreshData() override;

  template <class Self, class V>
  static void SaveMembers(Self& self, V& v) {
    v("00", self.isConvertData);
    v("01", self.quests);
  }

 private:
  bool isConvertData = false;
  std::optional<std::deque<QuestUserItem>> quests;
};

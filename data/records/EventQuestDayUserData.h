#pragma once
// One day of an event: the progress of the day's quests (index k for the day's quest k), the reward the
// player chose and the day reward's purchases so far.
#include <deque>
#include <optional>

#include "data/BaseItem.h"
#include "data/ConfigConstants.h"
#include "data/SaveJson.h"
#include "data/records/QuestUserItem.h"

class EventQuestDayUserData : public BaseItem {
 public:
  // Items stay at their address while the list grows (quests keep them).
  std::deque<QuestUserItem>& Quests() {
    if (!quests) quests.emplace();
    return *quests;
  }
  // Appends empty items until the day holds `count`; a longer list is kept.
  void CalculateInitQuestData(int count) {
    auto& list = Quests();
    while (static_cast<int>(list.size()) < count) list.emplace_back();
  }
  int IndexChooseItem() const { return indexChooseItem; }
  void SetIndexChooseItem(int value) { indexChooseItem = value; }
  int SumBougthIAP() const { return sumBougthIAP; }
  void SetSumBougthIAP(int value) { sumBougthIAP = value; }

  template <class Self, class V>
  static void SaveMembers(Self& self, V& v) {
    SaveBaseItemMembers(self, v);
    v("10", self.quests);
    v("11", self.indexChooseItem);
    v("12", self.sumBougthIAP);
  }

 private:
  std::optional<std::deque<QuestUserItem>> quests;
  int indexChooseItem = ConfigConstants::EventQuestDefaultIndexReward;  // -1: none chosen
  int sumBougthIAP = 0;
};

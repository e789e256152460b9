#pragma once
// The progress of one quest: its id, its count (the item's quantity) and whether the goal was reached
// and the reward claimed.
#include "data/BaseItem.h"
#include "data/SaveJson.h"

class QuestUserItem : public BaseItem {
 public:
  QuestUserItem() = default;
  explicit QuestUserItem(int questId) { id = questId; }

  int Count() const { return quantity; }
  void SetCount(int value) { quantity = value; }
  bool Received() const { return received; }
  void SetReceived(bool value) { received = value; }
  bool Complete() const { return complete; }
  void SetComplete(bool value) { complete = value; }
  bool CanReceive() const { return complete && !received; }

  template <class Self, class V>
  static void SaveMembers(Self& self, V& v) {
    SaveBaseItemMembers(self, v);
    v("10", self.received);
    v("11", self.complete);
  }

  bool received = false;
  bool complete = false;
};

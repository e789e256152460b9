#pragma once
// The progress item of an event quest, in the shape of QuestUserItem.
#include "data/records/QuestUserItem.h"

class EventQuestUserItem : public QuestUserItem {
 public:
  using QuestUserItem::QuestUserItem;
};

#pragma once
// The progress item of a day mission, in the shape of QuestUserItem.
#include "data/records/QuestUserItem.h"

class MissionDayUserData : public QuestUserItem {
 public:
  using QuestUserItem::QuestUserItem;
};

#pragma once
// The event-quest days in day order. Resource "EventQuestsData".
#include <string_view>
#include <vector>

#include "data/assets/ConfigAsset.h"
#include "data/assets/DayQuestData.h"

class EventQuestsAsset : public ConfigAsset<EventQuestsAsset> {
 public:
  // The first day with that identifier, or null.
  const DayQuestData* GetDayQuests(std::string_view identifier) const;
  // Developer command: numbers the days 0, 1, 2, ... in their order.
  void SetIncreaseId();

  const std::vector<DayQuestData>& DayQuestsData() const { return m_dayQuestsData; }

  std::vector<DayQuestData> m_dayQuestsData;

 private:
  friend class ConfigAsset<EventQuestsAsset>;
  void ReadFields(AssetReader& reader);
};

/*
 * Loads the event-quest days, finds one by identifier and can renumber them by position. Quests
 * stay raw JSON, checked here only for being objects.
 */
#include "data/assets/EventQuestsAsset.h"

#include "data/assets/BaseItemFields.h"

void ReadDayQuestData(AssetReader& reader, DayQuestData& day) {
  reader.Read("id", day.id);
  reader.Read("identifier", day.identifier);
  reader.ReadList("m_listItemReward", day.m_listItemReward, ReadBaseItem);
  reader.Read("m_productID", day.m_productID);
  reader.Read("eventQuests", day.eventQuests);
  // One entry that is not an object rejects the whole asset.
  for (const nlohmann::json& quest : day.eventQuests)
    reader.Require(quest.is_object(), "eventQuests", "every quest must be an object");
}

void EventQuestsAsset::ReadFields(AssetReader& reader) {
  reader.ReadList("m_dayQuestsData", m_dayQuestsData, ReadDayQuestData);
}

// The pointer aims into m_dayQuestsData and dangles once that vector reallocates or is replaced.
const DayQuestData* EventQuestsAsset::GetDayQuests(std::string_view identifier) const {
  for (const DayQuestData& day : m_dayQuestsData)
    if (day.identifier == identifier) return &day;
  return nullptr;
}

void EventQuestsAsset::SetIncreaseId() {
  for (size_t i = 0; i < m_dayQuestsData.size(); ++i) m_dayQuestsData[i].id = static_cast<int>(i);
}

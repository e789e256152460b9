#include "data/records/EventQuestUserRoamingData.h"

#include "core/BaseData.h"
#include "core/PathObjectConstants.h"
#include "data/assets/EventQuestsAsset.h"

std::deque<EventQuestDayUserData>& EventQuestUserRoamingData::EventQuestDay() {
  if (!eventQuestDay) eventQuestDay.emplace();
  return *eventQuestDay;
}

void EventQuestUserRoamingData::ReloadData(int eventId) {
  auto& days = EventQuestDay();
  if (eventId != id) {
    days.clear();
    id = eventId;
    indexDayCheats = 0;
  }
  // Without the asset no day is added; saved days beyond the asset's count are kept.
  const EventQuestsAsset* asset =
      BaseData::Instance().GetDataFromResources<EventQuestsAsset>(PathObjectConstants::GetEventQuestsData(), true);
  if (!asset) return;
  while (days.size() < asset->DayQuestsData().size()) days.emplace_back();
}

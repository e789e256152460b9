#pragma once
// The event quests of one live event: one day record per day of the event-quest asset, the event's id
// and the developer day offset. A new event id starts from fresh days.
#include <deque>
#include <optional>

#include "data/SubRoamingData.h"
#include "data/records/EventQuestDayUserData.h"

class EventQuestUserRoamingData : public SubRoamingData {
 public:
  std::deque<EventQuestDayUserData>& EventQuestDay();
  int Id() const { return id; }
  int IndexDayCheats() const { return indexDayCheats; }
  void SetIndexDayCheats(int value) { indexDayCheats = value; }

  // Binds the days to event `eventId` and appends a day for every asset day that has none yet.
  void ReloadData(int eventId);
  void AddEventQuestDay(const EventQuestDayUserData& day) { EventQuestDay().push_back(day); }

  template <class Self, class V>
  static void SaveMembers(Self& self, V& v) {
    v("01", self.eventQuestDay);
    v("02", self.id);
    v("03", self.indexDayCheats);
  }

 private:
  std::optional<std::deque<EventQuestDayUserData>> eventQuestDay;
  int id = 0;
  int indexDayCheats = 0;  // the event's start and end are taken this many days earlier
};

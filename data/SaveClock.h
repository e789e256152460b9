#pragma once
// The clocks that the save records' daily resets read: the root object's local clock and its server
// (UTC) clock. Without a root object there is no clock, and the resets wait for the next refresh that
// has one. Tests put clocks of their own in place.
class TimeManager;

class SaveClock {
 public:
  // Null when there is no root object (and no clock put in place).
  static const TimeManager* Local();
  static const TimeManager* Utc();

  // Replaces the root object's clocks; (nullptr, nullptr) goes back to them. The clocks are borrowed.
  static void SetClocks(const TimeManager* local, const TimeManager* utc);
};

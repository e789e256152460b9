#pragma once
// The kinds of live event in the server's list.
enum class EventType { QuestEvent = 0, BattleEvent = 1, Chrismas = 3 };

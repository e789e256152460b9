#pragma once
// The binary copy of the player record for the saved-game service: the record graph as one MS-NRBF
// stream, every record a class of library kSaveLibrary named as its C++ class, every member under its
// save key plus the members that are never in the file (the rating flags, the units' line-up members).
// The operator record is not part of it. Lists and deques are List`1, maps Dictionary`2 (layouts in
// platform/nrbf/Collections.h), enumerations Int32, an absent record or list a null.
//
// Reading is strict: only the classes written here, the reader's default limits, no cycles, every member
// of its declared type. A stream that fails any of that gives null with one logged error.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/PlayerRoammingData.h"

inline constexpr const char* kSaveLibrary = "MythBattle.Data";

// The stream of a record, or empty (logged) when it could not be written.
std::vector<uint8_t> ObjectToByteArray(const PlayerRoammingData& record);

// The record a stream holds; null (logged) when it does not read or its root is not a T.
template <class T>
std::unique_ptr<T> ByteArrayToObject(std::span<const uint8_t> bytes);
template <>
std::unique_ptr<PlayerRoammingData> ByteArrayToObject<PlayerRoammingData>(std::span<const uint8_t> bytes);

// Whether a restored record may replace the local one: money and counters not negative, a finite play
// time, the seven unit classes in order, sane list lengths and levels. False with the reason in `why`.
bool ValidateRestoredRecord(const PlayerRoammingData& record, std::string* why = nullptr);

// The file form of a record (reader and writer), in a library of its own (savetext): of the game, the
// save fuzzer instruments this code alone.
#include "data/DataUtility.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "core/Log.h"
#include "data/SaveJson.h"
#include "engine/io/JsonRead.h"

std::string DataUtility::ToJson(const PlayerRoammingData& record) {
  return DumpSaveJson(SaveJsonWriter::WriteRecord(record));
}

std::unique_ptr<PlayerRoammingData> DataUtility::FromJson(std::string_view text, std::string* error) {
  std::string why;
  const SaveJson j = engine::ParseJson<SaveJson>(text, &why);
  if (j.is_discarded()) {
    if (error) *error = why;
    return nullptr;
  }
  if (!j.is_object()) {
    if (error) *error = "not an object";
    return nullptr;
  }
  auto record = std::make_unique<PlayerRoammingData>();
  if (!SaveJsonReader::ReadRecord(j, *record, error)) return nullptr;
  if (!CheckReadRecord(*record, error)) return nullptr;
  return record;
}

bool DataUtility::CheckReadRecord(PlayerRoammingData& record, std::string* error) {
  auto refuse = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (record.units && record.units->size() != DEFAULT_PLAYER_UNITS().size())
    return refuse("\"units\" holds " + std::to_string(record.units->size()) + " entries, not one per unit class");

  // Out-of-range numbers are clamped rather than refused, so no other progress is lost. The setters are
  // bypassed: a clamp is no currency change for analytics.
  auto clamp = [](auto& value, auto low, auto high, const std::string& what) {
    const auto was = value;
    value = std::clamp(value, static_cast<std::decay_t<decltype(value)>>(low),
                       static_cast<std::decay_t<decltype(value)>>(high));
    if (value != was) Log::Warning("[Data] The save's " + what + " was out of range and is clamped to " + std::to_string(value));
  };
  if (record.Money() < 0 || record.Exp() < 0) {
    Log::Warning("[Data] The save's money " + std::to_string(record.Money()) + " or experience " +
                 std::to_string(record.Exp()) + " is below 0 and is clamped to 0");
    record.ClampReadCurrencies();
  }
  if (!std::isfinite(record.totalTimePlayed) || record.totalTimePlayed < 0.0f) {
    Log::Warning("[Data] The save's play time was out of range and is reset to 0");
    record.totalTimePlayed = 0.0f;
  }
  if (record.units) {
    for (UnitRoammingData& unit : *record.units) {
      for (std::optional<std::vector<int>>* levels : {&unit.talentLevels, &unit.enhanceSkillLevels}) {
        if (!*levels) continue;
        for (int& level : **levels) clamp(level, 0, kMaxSavedLevel, "level of " + unit.prefabName);
      }
    }
  }
  return true;
}

/*
 * Converts a BaseItem to and from JSON; reading leaves a field untouched when its member is absent
 * or not an integer.
 */
#include "data/BaseItem.h"

void to_json(nlohmann::json& j, const BaseItem& item) {
  j = nlohmann::json{{"00", item.id}, {"01", item.quantity}, {"02", item.type}};
}

void from_json(const nlohmann::json& j, BaseItem& item) {
  auto read = [&](const char* key, int& out) {
    if (auto it = j.find(key); it != j.end() && it->is_number_integer()) out = it->get<int>();
  };
  if (!j.is_object()) return;
  read("00", item.id);
  read("01", item.quantity);
  read("02", item.type);
}

#pragma once
// A list that saves as an object: {"00": [...]}, so it can sit where a record is expected.
#include <nlohmann/json.hpp>
#include <vector>

template <class T>
class ListItem {
 public:
  const std::vector<T>& Items() const { return items; }
  std::vector<T>& Items() { return items; }
  void SetItems(std::vector<T> value) { items = std::move(value); }

  std::vector<T> items;
};

template <class T>
void to_json(nlohmann::json& j, const ListItem<T>& list) {
  j = nlohmann::json{{"00", list.items}};
}

// A missing or malformed "00" leaves the list empty.
template <class T>
void from_json(const nlohmann::json& j, ListItem<T>& list) {
  list.items.clear();
  if (!j.is_object()) return;
  auto it = j.find("00");
  if (it == j.end() || !it->is_array()) return;
  try {
    list.items = it->template get<std::vector<T>>();
  } catch (const nlohmann::json::exception&) {
    list.items.clear();
  }
}

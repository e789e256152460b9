#pragma once
// One authored event-quest day: its reward choices, the day reward's store products by completion tier
// and its quest definitions (kept as authored JSON objects until the quest engine reads them).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/BaseItem.h"
#include "data/assets/AssetReader.h"

class DayQuestData {
 public:
  int id = 0;
  std::string identifier;
  std::vector<BaseItem> m_listItemReward;
  std::vector<std::string> m_productID;
  std::vector<nlohmann::json> eventQuests;  // each an object
};

void ReadDayQuestData(AssetReader& reader, DayQuestData& day);

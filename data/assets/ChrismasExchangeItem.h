#pragma once
// One Christmas exchange offer: currencies to pay and the reward they buy.
#include <string>
#include <vector>

#include "data/BaseItem.h"
#include "data/assets/AssetReader.h"

class ChrismasExchangeItem {
 public:
  const std::vector<BaseItem>& Spends() const { return spends; }
  const BaseItem& Reward() const { return reward; }
  const std::string& TitleLocalizeKey() const { return titleLocalizeKey; }
  int BackgroundIndex() const { return backgroundIndex; }

  std::vector<BaseItem> spends;  // at most three are shown
  BaseItem reward;
  std::string titleLocalizeKey;  // a term without its "ui/" prefix
  int backgroundIndex = 0;
};

void ReadChrismasExchangeItem(AssetReader& reader, ChrismasExchangeItem& item);

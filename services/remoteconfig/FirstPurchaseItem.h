#pragma once
// The remote first-purchase bonus (record "first_purchase").
#include "data/assets/AssetReader.h"

class FirstPurchaseItem {
 public:
  // A usable offer: a duration and a multiplier, and the game at or past the required version (<= 0: any).
  bool IsValid(int gameVersionCode) const {
    return dayDuration > 0 && multiplier > 0 && (requireVersionCode <= 0 || gameVersionCode >= requireVersionCode);
  }

  int multiplier = 0;          // "00"
  int dayDuration = 0;         // "01", days
  bool isEnable = false;       // "02"
  int requireVersionCode = 0;  // "03"
};

void ReadFirstPurchaseItem(AssetReader& reader, FirstPurchaseItem& item);

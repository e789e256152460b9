#pragma once
// The home screen's promotion button (record "panel_promo_button"): an icon and an open window in Unix
// seconds, both bounds excluded.
#include <cstdint>

#include "data/assets/AssetReader.h"

class ButtonPanelPromoItem {
 public:
  bool IsOpen(int64_t nowUnixSeconds) const { return timeStart < nowUnixSeconds && nowUnixSeconds < timeEnd; }
  int64_t TimeRemain(int64_t nowUnixSeconds) const { return timeEnd - nowUnixSeconds; }

  int iconType = 0;       // "00"
  int64_t timeStart = 0;  // "01"
  int64_t timeEnd = 0;    // "02"
};

void ReadButtonPanelPromoItem(AssetReader& reader, ButtonPanelPromoItem& item);

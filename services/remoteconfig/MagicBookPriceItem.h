/*
 * Holds one price entry in public fields with plain accessors, filled from keyed JSON by
 * ReadMagicBookPriceItem and written back under the same keys by to_json.
 */
#pragma once
// Remote price and effect duration of one magic book (list "price_magic_book").
#include <nlohmann/json.hpp>

#include "data/assets/AssetEnums.h"
#include "data/assets/AssetReader.h"

class MagicBookPriceItem {
 public:
  MagicBookPriceItem() = default;
  // Leaves duration at 0.
  MagicBookPriceItem(::MagicBookType type, int price) : magicBookType(type), price(price) {}

  ::MagicBookType MagicBookType() const { return magicBookType; }
  // The leading :: names the enum, because inside the class the plain name finds the accessor.
  void SetMagicBookType(::MagicBookType value) { magicBookType = value; }
  int Price() const { return price; }
  void SetPrice(int value) { price = value; }
  int Duration() const { return duration; }
  void SetDuration(int value) { duration = value; }

  ::MagicBookType magicBookType{};  // "00"
  int price = 0;                    // "01"
  int duration = 0;                 // "02", whole seconds
};

void ReadMagicBookPriceItem(AssetReader& reader, MagicBookPriceItem& item);
void to_json(nlohmann::json& j, const MagicBookPriceItem& item);

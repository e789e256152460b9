#pragma once
// One reward or cost: an item type, an id within that type and a quantity (negative for a spend).
// Saved under the short keys "00" (id), "01" (quantity), "02" (type); derived records add "10" upward.
#include <nlohmann/json.hpp>

#include "data/ItemType.h"

class BaseItem {
 public:
  BaseItem() = default;
  BaseItem(int id, int quantity, int type) : id(id), quantity(quantity), type(type) {}
  explicit BaseItem(::ItemType itemType) : type(static_cast<int>(itemType)) {}
  BaseItem(int quantity, ::ItemType itemType) : quantity(quantity), type(static_cast<int>(itemType)) {}
  BaseItem(int id, int quantity, ::ItemType itemType) : id(id), quantity(quantity), type(static_cast<int>(itemType)) {}
  BaseItem(const BaseItem&) = default;
  BaseItem& operator=(const BaseItem&) = default;
  virtual ~BaseItem() = default;

  void SetData(int newId, int newQuantity, int newType) {
    id = newId;
    quantity = newQuantity;
    type = newType;
  }

  int Id() const { return id; }
  void SetId(int value) { id = value; }
  int Quantity() const { return quantity; }
  void SetQuantity(int value) { quantity = value; }
  ::ItemType ItemType() const { return static_cast<::ItemType>(type); }
  void SetItemType(::ItemType value) { type = static_cast<int>(value); }

  // A plain item with the same three values, without what a derived record adds.
  BaseItem ConvertBaseItem() const { return BaseItem(id, quantity, type); }
  // Same id, type and quantity; false for an absent item.
  bool IsSame(const BaseItem* other) const {
    return other && other->id == id && other->type == type && other->quantity == quantity;
  }

  int id = 0;
  int quantity = 0;
  int type = 0;  // an ItemType value
};

void to_json(nlohmann::json& j, const BaseItem& item);
// Missing members stay 0; members of the wrong kind are ignored.
void from_json(const nlohmann::json& j, BaseItem& item);

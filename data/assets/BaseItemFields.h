#pragma once
// Schema-checked reading of a BaseItem held by a configuration asset, under its saved keys
// "00" (id), "01" (quantity) and "02" (type, an ItemType value; an unknown type is refused).
#include "data/BaseItem.h"
#include "data/assets/AssetReader.h"

void ReadBaseItem(AssetReader& reader, BaseItem& item);

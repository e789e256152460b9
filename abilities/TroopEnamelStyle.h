#pragma once
// The look an artifact-set component gives its troop.
enum class TroopEnamelStyle : int { None = 0, Golded = 1, Stonned = 2 };

#pragma once
// The chest kinds; they index the chest models of the stage and the preview's tables.
enum class ChestType : int { Treasure = 0, Pandora = 1, Tournament = 2 };

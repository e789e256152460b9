#pragma once
// The single command a side gives all of its troops.
enum class ArmyState : int { Entrench = 0, Defense = 1, Attack = 2 };

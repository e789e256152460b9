#pragma once
// What a troop's body is doing now.
enum class TroopState { Idle = 0, Move = 1, Attack = 2, Hurt = 3, Skill = 4, Disable = 5, Death = 6 };

#pragma once
// A troop's intent; a team gives its troops its army state + 1 (only warriors get Attack).
enum class TroopBehaviours { Passive = 0, Evade = 1, Defense = 2, Attack = 3, Patrol = 4 };

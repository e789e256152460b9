#pragma once
// Id spaces that configuration assets carry but other subsystems own. Declared here by their underlying
// type only, so assets can hold them before their owners define the values; every owner must define
// its enumeration with an int base (or none, which is int for an enum class).
enum class TroopClothSets : int;    // artifact (costume) set
enum class MagicBookType : int;     // magic book; -1 is none
enum class UnitType : int;          // unit class; -1 is none
enum class AllTroopName : int;      // every spawnable troop
enum class AllGodsName : int;       // god given to a side at the start; 0 is none
enum class PriorityUnitType : int;  // preferred enemy class; 0 is none
enum class UIEffectType : int;      // celebration effect look

/*
 * Holds the scene names as compile-time views of string literals, usable without an instance or an
 * allocation.
 */
#pragma once
// Names of the game's scenes.
#include <string_view>

struct SceneNameConstants {
  static constexpr std::string_view Menu = "Menu";
  static constexpr std::string_view Battle = "Battle";
  static constexpr std::string_view UnitTest = "UnitTest";
  static constexpr std::string_view BattleTournament = "BattleTournament";
};

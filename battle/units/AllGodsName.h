#pragma once
// The god a stage gives the player at the start; None is no god.
#include <string_view>

enum class AllGodsName : int { None = 0, Hermes = 1, Achiles = 2, Zeus = 3 };

namespace AllGodsNames {
// The god's template name ("Zeus"); "" for None and values outside the list.
inline std::string_view Name(AllGodsName god) {
  switch (god) {
    case AllGodsName::Hermes: return "Hermes";
    case AllGodsName::Achiles: return "Achiles";
    case AllGodsName::Zeus: return "Zeus";
    default: return {};
  }
}
}  // namespace AllGodsNames

#pragma once
// Which menu manager owns a screen.
#include <string>

enum class MenuType { Menu = 0, Setup = 1, Battle = 2 };

// "Menu", "Setup", "Battle", or the number for a value outside the list.
std::string MenuTypeName(MenuType type);

#pragma once
// The menu manager of the home and progression screens.
#include "core/screens/MenuManager.h"

class MenuSceneManager : public MenuManagerOf<MenuSceneManager> {};

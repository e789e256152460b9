#pragma once
// The menu manager of the in-battle dialogs.
#include "core/screens/MenuManager.h"

class BattleSceneManager : public MenuManagerOf<BattleSceneManager> {};

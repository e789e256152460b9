#pragma once
// The menu manager of the shared dialogs of every scene: the message popup, the shops.
#include "core/screens/MenuManager.h"

class SetupSceneManager : public MenuManagerOf<SetupSceneManager> {};

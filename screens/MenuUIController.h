#pragma once
// The menu scene's controller. Its presence tells the menu scene from the others.
#include "core/UnloadableSingleton.h"

class MenuUIController : public UnloadableSingleton<MenuUIController> {};

#pragma once
// The game-mode choice. A stand-in until the modes are built: it says so and closes.
#include "core/screens/SimplePopUpBase.h"

class PanelModeSelection : public SimplePopUpBase<PanelModeSelection> {};

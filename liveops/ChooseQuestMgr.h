#pragma once
// The choose-item popup, a light panel of the panel controller. Its choices are not built yet.
#include "core/screens/Panel.h"

class ChooseQuestMgr : public Panel {};

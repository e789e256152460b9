#pragma once
// The promotion popup, a light panel of the panel controller. Its offer contents are not built yet.
#include "core/screens/Panel.h"

class PopupPromo : public Panel {};

/*
 * Registers the popup as an engine component under the name "ChooseQuestMgr".
 */
#include "liveops/ChooseQuestMgr.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ChooseQuestMgr, "ChooseQuestMgr");

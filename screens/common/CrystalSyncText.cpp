/*
 * Reads the crystal count from the save record each time SyncTextBase refreshes the label.
 */
#include "screens/common/CrystalSyncText.h"

#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(CrystalSyncText, "CrystalSyncText");

int CrystalSyncText::Value() const { return DataUtility::RoammingData().Crystal(); }

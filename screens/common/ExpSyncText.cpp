/*
 * Reads the experience points from the save record whenever SyncTextBase refreshes the label.
 */
#include "screens/common/ExpSyncText.h"

#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(ExpSyncText, "ExpSyncText");

int ExpSyncText::Value() const { return DataUtility::RoammingData().Exp(); }

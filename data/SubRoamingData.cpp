/*
 * Passes saves on with canSaveCloud unchanged: immediate ones go to DataUtility, requested ones to
 * AutoSaveData with this record's pointer.
 */
#include "data/SubRoamingData.h"

#include "data/AutoSaveData.h"
#include "data/DataSaveConstants.h"
#include "data/DataUtility.h"

bool SubRoamingData::SaveRoamingData(bool canSaveCloud) { return DataUtility::SaveRoammingData(canSaveCloud); }

void SubRoamingData::RequestSaveRoamingData(bool canSaveCloud) {
  AutoSaveData::Request(DataSaveConstants::UserData, this, canSaveCloud);
}

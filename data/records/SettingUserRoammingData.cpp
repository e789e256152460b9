/*
 * Answers whether the notice is due; without a GameSetup instance the stored flag is returned as
 * it stands.
 */
#include "data/records/SettingUserRoammingData.h"

#include "core/GameSetup.h"

bool SettingUserRoammingData::IsShowPopupIran() {
  if (GameSetup* setup = GameSetup::Instance()) {
    const int version = setup->GameVersion();
    if (versionShowPopupIran != version) {
      isShowPopupIran = true;
      versionShowPopupIran = version;
    }
  }
  return isShowPopupIran;
}

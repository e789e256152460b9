#include "data/SettingsVolumeStore.h"

#include "data/DataUtility.h"

// Each call reads the record current at that moment, so a restored or cleared save is followed.
float SettingsVolumeStore::SoundValue() const { return DataUtility::RoammingData().Setting().SoundValue(); }
void SettingsVolumeStore::SetSoundValue(float value) { DataUtility::RoammingData().Setting().SetSoundValue(value); }
float SettingsVolumeStore::MusicValue() const { return DataUtility::RoammingData().Setting().MusicValue(); }
void SettingsVolumeStore::SetMusicValue(float value) { DataUtility::RoammingData().Setting().SetMusicValue(value); }
void SettingsVolumeStore::RequestSave() { DataUtility::RoammingData().Setting().RequestSaveRoamingData(false); }

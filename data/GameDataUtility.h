#pragma once
// The per-unit statistics sheets, JSON text resources "Units/<template name>": members by their field
// names, nested as declared; members a sheet lacks stay 0, unknown ones are ignored. Troop sheets are
// cached per name for the whole run, a missing one as zeros so it is looked for once.
#include <map>
#include <string>
#include <string_view>

#include "data/CharacterDataSet.h"
#include "data/MiscObjDataSet.h"

class GameDataUtility {
 public:
  static CharacterDataSet LoadCharactersConfig(std::string_view prefabName);
  // Not cached; zeros when absent.
  static MiscObjDataSet LoadMiscObjConfig(std::string_view prefabName);
  // Sheets are authored, never written by the game: both give the all-zero value.
  static CharacterDataSet SaveCharacterConfig(std::string_view prefabName, const CharacterDataSet& data);
  static MiscObjDataSet SaveMiscObjConfig(std::string_view prefabName, const MiscObjDataSet& data);

  // Forgets the cached sheets (tests, content reloads).
  static void ClearCache() { cachedDataSets().clear(); }

 private:
  static std::map<std::string, CharacterDataSet, std::less<>>& cachedDataSets();
};

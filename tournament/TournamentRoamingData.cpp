/*
 * Builds the saved army choice lazily: a getter that finds no choice fills in a default, stores it
 * and returns a reference into the save. Magic books start at quantity 0, while artifacts come
 * from the costumes worn by the owner's troops. The daily refresh clears the play counters.
 */
#include "tournament/TournamentRoamingData.h"

#include <algorithm>
#include <string>

#include "abilities/ArtifactType.h"
#include "core/Log.h"
#include "core/TimeManager.h"
#include "data/ConvertData.h"
#include "data/PlayerRoammingData.h"
#include "data/SaveClock.h"

std::vector<BaseItem>& TournamentRoamingData::MagicbookChoose() {
  if (!magicbookChoose || magicbookChoose->empty()) {
    magicbookChoose.emplace();
    for (int book = 0; book < kChoosableBooks; ++book) magicbookChoose->emplace_back(book, 0, ItemType::MagicBook);
  }
  return *magicbookChoose;
}

// A book of quantity 2 gives two entries of quantity 1; books of quantity 0 give none.
std::vector<BaseItem> TournamentRoamingData::MagicbookCanUse() {
  std::vector<BaseItem> out;
  for (const BaseItem& book : MagicbookChoose())
    for (int i = 0; i < book.quantity; ++i) out.emplace_back(book.id, 1, book.type);
  return out;
}

void TournamentRoamingData::SetMagicBookChoose(const std::vector<BaseItem>& items) {
  magicbookChoose.reset();
  // The reset above makes this call rebuild the nine zero entries.
  std::vector<BaseItem>& choice = MagicbookChoose();
  for (const BaseItem& item : items) {
    auto it = std::find_if(choice.begin(), choice.end(), [&](const BaseItem& b) { return b.id == item.id; });
    if (it == choice.end()) {
      Log::Error("[Tournament] Magic book not choosable: " + std::to_string(item.id));
      continue;
    }
    // Repeated ids add up: book 2 listed with 1 and then 3 ends at 4.
    it->quantity += item.quantity;
  }
}

std::vector<BaseItem>& TournamentRoamingData::ArtifactChoose() {
  if (!artifactChoose || artifactChoose->empty()) {
    artifactChoose.emplace();
    PlayerRoammingData* player = Owner();
    // Walks the enum values from Hunter to Cyclops, so the list's order is the enum's order.
    for (int t = static_cast<int>(UnitType::Hunter); t <= static_cast<int>(UnitType::Cyclops); ++t) {
      const UnitType unit = static_cast<UnitType>(t);
      UnitRoammingData* record = player ? player->GetUnitData(unit) : nullptr;
      // Without an owner or a unit record the troop counts as wearing nothing and gets its default
      // piece.
      const TroopClothSets worn = record ? record->EquipedCostumeType() : TroopClothSets::None;
      const ArtifactType artifact = worn != TroopClothSets::None ? ConvertData::GetArtifactType(worn, unit)
                                                                 : ConvertData::GetArtifactDefault(unit);
      artifactChoose->emplace_back(static_cast<int>(artifact), 1, ItemType::Artifact);
    }
  }
  return *artifactChoose;
}

std::optional<BaseItem>& TournamentRoamingData::TavrinChoose() {
  if (!tavrinChoose) {
    PlayerRoammingData* player = Owner();
    // The horse is the first unit record.
    const UnitRoammingData* horse = player && player->units && !player->units->empty() ? &player->units->front() : nullptr;
    if (horse) {
      const int worn = horse->EquipedCostume();
      // A worn horse costume (78..81) is taken as it is; 0..3 name the costume by its horse set.
      int artifact = -1;
      // A worn value of 2 becomes HorseNone + 2.
      if (worn >= 0 && worn <= 3) artifact = static_cast<int>(ArtifactType::HorseNone) + worn;
      if (ConvertData::IsHorseArtifact(static_cast<ArtifactType>(worn))) artifact = worn;
      // With no valid costume the choice stays empty, and the next read tries again.
      if (artifact >= 0) tavrinChoose.emplace(artifact, 1, ItemType::Artifact);
    }
  }
  return tavrinChoose;
}

void TournamentRoamingData::RefreshData() {
  const TimeManager* clock = SaveClock::Utc();
  if (!clock || !clock->IsSyncedTime()) return;
  // The stored time starts at 0, so the first synchronised refresh resets the counters and sets
  // the next limit to the day's end.
  if (NextTimeResetHellSec_ < clock->NowInSeconds()) {
    NextTimeResetHellSec_ = clock->EndTimeOfDaySeconds();
    numberPlayMatch = 0;
    numberPlayAdsBonus = 0;
  }
}

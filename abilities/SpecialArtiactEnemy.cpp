/*
 * Keeps the bot's book-keeping for magic books. Init looks for a full costume set, reads that
 * book's stack and time, and starts listening for kills, which raise stackCurrent by the dead
 * troop's population. Story books take a separate path: UseMagicBook marks one as cooling and a
 * routine frees it again. The stored routine ids let a new use replace the timer of an earlier
 * one.
 */
#include "abilities/SpecialArtiactEnemy.h"

#include "battle/units/Troop.h"
#include "core/EventDispatcher.h"
#include "core/Log.h"
#include "core/PathObjectConstants.h"
#include "data/ConvertData.h"
#include "data/PlayerRoammingData.h"
#include "data/UnitRoammingData.h"
#include "data/assets/MagicBookAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/io/Resources.h"

ENGINE_REGISTER_COMPONENT(SpecialArtiactEnemy, "SpecialArtiactEnemy");

namespace {

const MagicBookAsset* LocalData() {
  return engine::Resources::Load<MagicBookAsset>(std::string(PathObjectConstants::GetMagicBookData()));
}

bool IsStory(MagicBookType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < SpecialArtiactEnemy::kStoryBooks;
}

}  // namespace

void SpecialArtiactEnemy::OnEnable() { magicBookCountDown.fill(0.0f); }

void SpecialArtiactEnemy::OnDisable() { Listen(false); }

void SpecialArtiactEnemy::Listen(bool on) {
  // Keeps registering and removing in pairs, so a repeated Init does not add a second listener and
  // count each kill twice.
  if (on == listening_) return;
  if (on) EventDispatcher::Instance().RegisterListener(EventID::TroopKill, this, &SpecialArtiactEnemy::OnTroopKill);
  else EventDispatcher::Instance().RemoveListener(EventID::TroopKill, this, &SpecialArtiactEnemy::OnTroopKill);
  listening_ = on;
}

void SpecialArtiactEnemy::Init(const std::vector<UnitRoammingData>* units) {
  troopClothSets = ::TroopClothSets::None;
  if (!units) return;
  const UnitRoammingData* hunter = nullptr;
  for (const UnitRoammingData& u : *units)
    if (UnitRoammingData(u).GetUnitType() == UnitType::Hunter) {
      hunter = &u;
      break;
    }
  // The first Hunter's costume names the set to test; the whole line-up is then checked against
  // it. Without a full set the listener is not started here.
  if (hunter) {
    const ::TroopClothSets set = hunter->EquipedCostumeType();
    if (PlayerRoammingData::IsFullClothEquiped(set, units)) {
      troopClothSets = set;
      magicBookType = ConvertData::GetMagicBookType(set);
      Listen(true);
      const MagicBookAsset* asset = LocalData();
      const MagicBookItem book = asset ? asset->GetItem(magicBookType) : MagicBookItem{};
      stack = book.GetStat("stack");
      time = book.GetStat("time");
      canStack = true;
    }
  }
  stackCurrent = 0.0f;
}

void SpecialArtiactEnemy::OnTroopKill(engine::Component* sender, const std::any&) {
  auto* troop = dynamic_cast<Troop*>(sender);
  // The last kill may overshoot: with stack 10 and charge 9, a population of 3 gives 12, and
  // further kills are ignored until the charge is reset.
  if (!troop || !CanIncreaseStack()) return;
  stackCurrent += static_cast<float>(troop->Population());
}

void SpecialArtiactEnemy::UpdateUseFullArtifact() {
  stackCurrent = 0.0f;
  // An earlier block left running would set canStack back to true before the new block's time is
  // over.
  if (playingRoutine) StopCoroutine(playingRoutine);
  playingRoutine = StartCoroutine(BlockCharge(time));
}

engine::Routine SpecialArtiactEnemy::BlockCharge(float seconds) {
  canStack = false;
  co_await engine::WaitSeconds{seconds};
  canStack = true;
  playingRoutine = {};
}

bool SpecialArtiactEnemy::CanUseMagicBook(::MagicBookType type) const {
  // IsStory must come first, since it keeps None and the full-set books from indexing the
  // nine-entry array.
  return IsStory(type) && magicBookCountDown[static_cast<size_t>(type)] <= 0.0f;
}

float SpecialArtiactEnemy::CountDown(::MagicBookType type) const {
  return IsStory(type) ? magicBookCountDown[static_cast<size_t>(type)] : 0.0f;
}

void SpecialArtiactEnemy::UseMagicBook(::MagicBookType type) {
  const MagicBookAsset* asset = LocalData();
  const int i = static_cast<int>(type);
  // Never read past the asset's list.
  if (!IsStory(type) || !asset || i >= static_cast<int>(asset->bookItems.size())) {
    Log::Error("[MagicBook] Bot cannot use magic book " + MagicBookTypeName(type));
    return;
  }
  const float cooldown = asset->bookItems[static_cast<size_t>(i)].cooldown;
  // The value is not lowered frame by frame: it stays at the full cool-down until the routine sets
  // it to 0, so CountDown reports that full length meanwhile.
  magicBookCountDown[static_cast<size_t>(i)] = cooldown;
  if (coolDownRoutine[static_cast<size_t>(i)]) StopCoroutine(coolDownRoutine[static_cast<size_t>(i)]);
  coolDownRoutine[static_cast<size_t>(i)] = StartCoroutine(CoolDown(i, cooldown));
}

engine::Routine SpecialArtiactEnemy::CoolDown(int book, float seconds) {
  co_await engine::WaitSeconds{seconds};
  magicBookCountDown[static_cast<size_t>(book)] = 0.0f;
  coolDownRoutine[static_cast<size_t>(book)] = {};
}

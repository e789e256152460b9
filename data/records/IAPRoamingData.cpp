/*
 * Counts purchases per product for all time and for the current local day, and answers limit and
 * first-purchase questions from those counts. AddPurchasedId raises both counts, while RefreshData
 * empties only the daily one when its deadline passes. Transaction ids live in a separate capped
 * list, so recording one does not touch the counts.
 */
#include "data/records/IAPRoamingData.h"

#include <algorithm>

#include "core/TimeManager.h"
#include "data/ConfigConstants.h"
#include "data/MapUserRomaingData.h"
#include "data/PlayerRoammingData.h"
#include "data/SaveClock.h"
#include "core/GameSetup.h"
#include "services/remoteconfig/GameRemoteConfig.h"

namespace {
// Looks up with find, since operator[] would insert a 0 entry and so raise NumberPurchased.
int Count(const std::map<std::string, int>& map, std::string_view id) {
  if (id.empty()) return 0;
  auto it = map.find(std::string(id));
  return it == map.end() ? 0 : it->second;
}
}  // namespace

std::map<std::string, int>& IAPRoamingData::PurchasedIds() {
  if (!purchasedIds) purchasedIds.emplace();
  return *purchasedIds;
}

std::map<std::string, int>& IAPRoamingData::PurchasedIdsInDay() {
  if (!purchasedIdsInDay) purchasedIdsInDay.emplace();
  return *purchasedIdsInDay;
}

void IAPRoamingData::AddPurchasedId(std::string_view id) {
  const std::string key(id);
  ++PurchasedIds()[key];
  ++PurchasedIdsInDay()[key];
}

int IAPRoamingData::TryGetPurchasedNumber(std::string_view id) { return Count(PurchasedIds(), id); }
int IAPRoamingData::TryGetPurchaseNumberInDay(std::string_view id) { return Count(PurchasedIdsInDay(), id); }
// Setting 0 keeps the entry, so the product still adds to NumberPurchased but does not satisfy
// HadPurchased.
void IAPRoamingData::SetPurchasedNumber(std::string_view id, int number) { PurchasedIds()[std::string(id)] = number; }
void IAPRoamingData::SetPurchaseNumberInDay(std::string_view id, int number) {
  PurchasedIdsInDay()[std::string(id)] = number;
}

bool IAPRoamingData::IsLimitedNumberPurchase(std::string_view productId, int numberLimit) {
  // A limit of 0 or less means unlimited; with a limit of 3, a count of 3 makes this true.
  return numberLimit > 0 && TryGetPurchasedNumber(productId) >= numberLimit;
}

bool IAPRoamingData::IsLimitedNumberPurchaseInDay(std::string_view productId, int numberLimit) {
  return numberLimit > 0 && TryGetPurchaseNumberInDay(productId) >= numberLimit;
}

bool IAPRoamingData::HadPurchased() {
  const auto& ids = PurchasedIds();
  return std::any_of(ids.begin(), ids.end(), [](const auto& e) { return e.second > 0; });
}

// Counts products, not purchases: two of one id and one of another give 2.
int IAPRoamingData::NumberPurchased() { return static_cast<int>(PurchasedIds().size()); }

bool IAPRoamingData::CanDoubleRewardPurchase() {
  // Zero means no offer window is stored, so the remote offer decides; a stored window skips that
  // check and is judged by its end time below.
  if (endTimeShowFirstPurchase == 0) {
    // Absent while the remote configuration is not ready.
    const std::optional<FirstPurchaseItem> remote = GameRemoteConfig::Instance().GetFirstPurchaseItem();
    const GameSetup* setup = GameSetup::Instance();
    if (!remote || !remote->isEnable || !remote->IsValid(setup ? setup->GameVersion() : 0)) return false;
  }
  if (HadPurchased()) return false;
  if (endTimeShowFirstPurchase > 0) {
    const TimeManager* clock = SaveClock::Local();
    // The end second itself is already too late, and without a clock a timed offer is refused.
    if (!clock || clock->NowInSeconds() >= endTimeShowFirstPurchase) return false;
  }
  PlayerRoammingData* player = Owner();
  if (!player) return false;
  return player->MapUserRomaingData().MapUnlockedCurrent() >= ConfigConstants::RequireMapIndexShowFirstPurchase &&
         player->IsCompleteTutorial(ConfigConstants::FirstTutorialCheckPoint);
}

bool IAPRoamingData::IsFulfilledTransaction(std::string_view transactionId) const {
  if (!fulfilledTransactions || transactionId.empty()) return false;
  return std::find(fulfilledTransactions->begin(), fulfilledTransactions->end(), transactionId) !=
         fulfilledTransactions->end();
}

void IAPRoamingData::AddFulfilledTransaction(std::string_view transactionId) {
  if (transactionId.empty() || IsFulfilledTransaction(transactionId)) return;
  if (!fulfilledTransactions) fulfilledTransactions.emplace();
  fulfilledTransactions->emplace_back(transactionId);
  // New ids go to the back, so erasing from the front drops the oldest and leaves exactly the cap.
  if (fulfilledTransactions->size() > kMaxFulfilledTransactions)
    fulfilledTransactions->erase(fulfilledTransactions->begin(),
                                 fulfilledTransactions->end() - static_cast<std::ptrdiff_t>(kMaxFulfilledTransactions));
}

const std::vector<std::string>& IAPRoamingData::FulfilledTransactions() {
  if (!fulfilledTransactions) fulfilledTransactions.emplace();
  return *fulfilledTransactions;
}

void IAPRoamingData::RefreshData() {
  // Covers a list that is already longer than the cap, which AddFulfilledTransaction would trim
  // only at the next new id.
  if (fulfilledTransactions && fulfilledTransactions->size() > kMaxFulfilledTransactions)
    fulfilledTransactions->erase(fulfilledTransactions->begin(),
                                 fulfilledTransactions->end() - static_cast<std::ptrdiff_t>(kMaxFulfilledTransactions));
  // Placed before the clock check, so the multiplier is filled in even without a clock.
  if (endTimeShowFirstPurchase > 0 && firstPurchaseMultiplier == 0)
    firstPurchaseMultiplier = ConfigConstants::FirstPurchaseMultiplier;
  const TimeManager* clock = SaveClock::Local();
  if (!clock) return;
  if (timeResetDaySecs < clock->NowInSeconds()) {
    timeResetDaySecs = clock->EndTimeOfDaySeconds();
    PurchasedIdsInDay().clear();
  }
}

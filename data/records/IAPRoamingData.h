#pragma once
// Store purchases: how often each product (or promotion key) was bought in total and today, and the
// first-purchase offer under which the first purchase pays its rewards several times over.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/SubRoamingData.h"

class IAPRoamingData : public SubRoamingData {
 public:
  void AddPurchasedId(std::string_view id);
  // 0 for an unknown, missing or empty id.
  int TryGetPurchasedNumber(std::string_view id);
  int TryGetPurchaseNumberInDay(std::string_view id);
  void SetPurchasedNumber(std::string_view id, int number);
  void SetPurchaseNumberInDay(std::string_view id, int number);
  bool IsPurchasedId(std::string_view id) { return TryGetPurchasedNumber(id) > 0; }
  // A limit of 0 or less never limits.
  bool IsLimitedNumberPurchase(std::string_view productId, int numberLimit);
  bool IsLimitedNumberPurchaseInDay(std::string_view productId, int numberLimit);
  bool HadPurchased();
  int NumberPurchased();
  // Whether the first-purchase offer applies now.
  bool CanDoubleRewardPurchase();
  void ClearData() { PurchasedIds().clear(); }
  void RefreshData() override;

  std::map<std::string, int>& PurchasedIds();
  std::map<std::string, int>& PurchasedIdsInDay();
  int64_t EndTimeShowFirstPurchase() const { return endTimeShowFirstPurchase; }
  void SetEndTimeShowFirstPurchase(int64_t value) { endTimeShowFirstPurchase = value; }
  int FirstPurchaseMultiplier() const { return firstPurchaseMultiplier; }
  void SetFirstPurchaseMultiplier(int value) { firstPurchaseMultiplier = value; }
  int64_t TimeResetDaySecs() const { return timeResetDaySecs; }

  // The store transactions already granted, newest last; the oldest go beyond the bound.
  static constexpr size_t kMaxFulfilledTransactions = 100;
  bool IsFulfilledTransaction(std::string_view transactionId) const;
  void AddFulfilledTransaction(std::string_view transactionId);
  const std::vector<std::string>& FulfilledTransactions();

  template <class Self, class V>
  static void SaveMembers(Self& self, V& v) {
    v("00", self.purchasedIds);
    v("01", self.endTimeShowFirstPurchase);
    v("03", self.firstPurchaseMultiplier);
    v("04", self.purchasedIdsInDay);
    v("05", self.timeResetDaySecs);
    v("06", self.fulfilledTransactions);
  }

 private:
  std::optional<std::map<std::string, int>> purchasedIds;
  int64_t endTimeShowFirstPurchase = 0;  // local Unix seconds; 0 while the offer has not started
  int firstPurchaseMultiplier = 0;
  std::optional<std::map<std::string, int>> purchasedIdsInDay;
  int64_t timeResetDaySecs = 0;  // local Unix seconds of the next clearing of today's counts
  std::optional<std::vector<std::string>> fulfilledTransactions;
};

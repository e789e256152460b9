/*
 * Creates achievement items on demand and converts the player's old identifier lists into such
 * items once. The conversion goes through GetOrCreateQuest, so an id gets one item however often
 * it turns up.
 */
#include "data/records/QuestUserRoamingData.h"

#include <algorithm>

#include "data/PlayerRoammingData.h"
#include "liveops/AchievementAsset.h"

std::deque<QuestUserItem>& QuestUserRoamingData::Quests() {
  if (!quests) quests.emplace();
  return *quests;
}

QuestUserItem& QuestUserRoamingData::GetOrCreateQuest(int questId) {
  auto& list = Quests();
  auto it = std::find_if(list.begin(), list.end(), [questId](const QuestUserItem& q) { return q.id == questId; });
  if (it != list.end()) return *it;
  // A miss appends an item that is neither complete nor received. Appending to a deque leaves
  // references to its other items valid.
  return list.emplace_back(questId);
}

std::vector<QuestUserItem*> QuestUserRoamingData::GetAllQuests() {
  std::vector<QuestUserItem*> out;
  for (QuestUserItem& q : Quests()) out.push_back(&q);
  return out;
}

bool QuestUserRoamingData::CanReceive() {
  const auto& list = Quests();
  return std::any_of(list.begin(), list.end(), [](const QuestUserItem& q) { return q.CanReceive(); });
}

void QuestUserRoamingData::RefreshData() {
  if (isConvertData) return;
  isConvertData = true;
  PlayerRoammingData* player = Owner();
  if (!player) return;
  const bool hasUnlocked = player->unlockedAchievements && !player->unlockedAchievements->empty();
  const bool hasClaimed = player->claimedAchievementRewards && !player->claimedAchievementRewards->empty();
  // With nothing to convert, the asset is not loaded at all.
  if (!hasUnlocked && !hasClaimed) return;
  const AchievementAsset asset = AchievementAsset::Load();
  if (player->unlockedAchievements) {
    for (const std::string& identifier : *player->unlockedAchievements) {
      const AchievementInfo info = asset.GetAchievement(identifier);
      if (info.IsValid()) GetOrCreateQuest(info.id).SetComplete(true);
    }
  }
  if (player->claimedAchievementRewards) {
    for (const std::string& identifier : *player->claimedAchievementRewards) {
      const AchievementInfo info = asset.GetAchievement(identifier);
      // An identifier in both lists finds the item made above, so it ends complete and received
      // and CanReceive is false; one that was only unlocked stays claimable.
      if (info.IsValid()) GetOrCreateQuest(info.id).SetReceived(true);
    }
  }
}

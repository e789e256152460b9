#pragma once
// A stage's leaderboard inside the stage popup: the fastest wins of one mode, stage and difficulty,
// and the player's own row under them once the player has a time there. Rows come from the ranking
// service (fetched once per board); a failed fetch shows the empty board.
#include <vector>

#include "battle/DifficultyType.h"
#include "battle/GameModeType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "screens/map/UIStageRankingItem.h"
#include "services/StageRankingItem.h"

class UIStageLeaderBoard : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnEnable() override;

  void SetData(GameModeType mode, int stage, DifficultyType difficulty);
  void LoadData();
  void ShowOwner();
  void SetActive(bool value);
  void TriggerShow() { SetActive(true); }
  void TriggerHide() { SetActive(false); }
  bool IsShowing() const { return gameObject()->activeInHierarchy(); }

  // The player's row: the reply's own row, else one made from the save.
  static StageRankingItem OwnerRow(const std::vector<StageRankingItem>& rows, int key);

  const std::vector<StageRankingItem>& Items() const { return items; }
  int Key() const;

  engine::Handle<engine::GameObject> leaderBoardGo;
  float size = 72.0f;
  engine::Handle<engine::RecyclingListView> scroller;
  engine::Handle<UIStageRankingItem> owner;
  engine::Handle<engine::Text> textEmpty;
  engine::Handle<engine::GameObject> content;
  engine::Handle<engine::GameObject> loading;

 private:
  std::vector<StageRankingItem> items;
  int stage = 1;
  GameModeType gameModeType = GameModeType::Campaign;
  DifficultyType difficultyType = DifficultyType::EASY;
  bool sourceSet_ = false;
  int request_ = 0;  // answers of an earlier board are ignored
};

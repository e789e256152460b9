/*
 * Asks the ranking service for one board when the component is enabled and shows the reply in a
 * recycled list. SetData only stores which board is meant, so a change shows after the next
 * LoadData. LoadData swaps the content for the loading mark; its answer swaps them back, keeps the
 * rows, reloads the list and calls ShowOwner. Key gives the number used both for the request and
 * for the player's saved result.
 */
#include "screens/map/UIStageLeaderBoard.h"

#include "core/GamePlayUtility.h"
#include "data/DataUtility.h"
#include "data/MapUserRomaingData.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/ComponentRegistry.h"
#include "services/StageRankingService.h"

ENGINE_REGISTER_COMPONENT(UIStageLeaderBoard, "UIStageLeaderBoard");

void UIStageLeaderBoard::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("leaderBoardGo", leaderBoardGo);
  v("size", size);
  v("scroller", scroller);
  v("owner", owner);
  v("textEmpty", textEmpty);
  v("content", content);
  v("loading", loading);
}

void UIStageLeaderBoard::OnEnable() { LoadData(); }

void UIStageLeaderBoard::SetData(GameModeType mode, int stageNumber, DifficultyType difficulty) {
  gameModeType = mode;
  stage = stageNumber;
  difficultyType = difficulty;
}

int UIStageLeaderBoard::Key() const { return GamePlayUtility::GetStageKey(gameModeType, stage, difficultyType); }

void UIStageLeaderBoard::SetActive(bool value) {
  if (engine::GameObject* board = leaderBoardGo.Get()) board->SetActive(value);
}

void UIStageLeaderBoard::LoadData() {
  if (engine::GameObject* c = content.Get()) c->SetActive(false);
  if (engine::GameObject* l = loading.Get()) l->SetActive(true);
  // Each load takes a new number and its answer remembers it. If request 2 starts while 1 is still
  // out, the late answer to 1 fails the comparison and can't replace the newer rows.
  const int asked = ++request_;
  auto answer = [self = engine::Handle<UIStageLeaderBoard>(this), asked](GameClientCode,
                                                                          const std::vector<StageRankingItem>& rows) {
    UIStageLeaderBoard* b = self.Get();
    if (!b || asked != b->request_) return;
    if (engine::GameObject* l = b->loading.Get()) l->SetActive(false);
    if (engine::GameObject* c = b->content.Get()) c->SetActive(true);
    // The result code is ignored; the rows alone decide what is shown.
    b->items = rows;
    if (engine::RecyclingListView* list = b->scroller.Get()) {
      // The source is set once. Its callbacks read items and size through the handle when the list
      // asks, so later answers only need Reload.
      if (!b->sourceSet_) {
        b->sourceSet_ = true;
        list->SetDataSource({[self] {
                               UIStageLeaderBoard* v = self.Get();
                               return v ? static_cast<int>(v->items.size()) : 0;
                             },
                             [self](int) {
                               UIStageLeaderBoard* v = self.Get();
                               return v ? v->size : 0.0f;
                             },
                             [self](engine::GameObject& cell, int i) {
                               UIStageLeaderBoard* v = self.Get();
                               UIStageRankingItem* row = cell.GetComponent<UIStageRankingItem>();
                               if (row && v && i >= 0 && static_cast<size_t>(i) < v->items.size())
                                 row->SetData(v->items[static_cast<size_t>(i)]);
                             }});
      }
      list->Reload();
    }
    b->ShowOwner();
  };
  // Without a service the answer runs at once with no rows, so the loading mark still goes away
  // and the empty text shows.
  if (StageRankingService* service = StageRankingService::Current())
    service->GetStageRanking(false, Key(), answer);
  else
    answer(GameClientCode::ERROR_PARAM, {});
}

StageRankingItem UIStageLeaderBoard::OwnerRow(const std::vector<StageRankingItem>& rows, int key) {
  for (const StageRankingItem& row : rows)
    if (row.isOwner) return row;
  PlayerRoammingData& record = DataUtility::RoammingData();
  MapUserRomaingData& map = record.MapUserRomaingData();
  StageRankingItem mine("", record.CountryCode(), record.DefaultLoginName(), map.GetTimePlay(key),
                        map.GetStageMagicBook(key));
  // The saved rank fills the row when the reply has none marked as the owner's.
  mine.Rank = map.GetStageRank(key);
  mine.isOwner = true;
  return mine;
}

void UIStageLeaderBoard::ShowOwner() {
  const int key = Key();
  const bool any = !items.empty();
  UIStageRankingItem* row = owner.Get();
  if (row) {
    // Needs both a board with rows and a saved time above 0. The row is filled even while hidden.
    row->gameObject()->SetActive(any && DataUtility::RoammingData().MapUserRomaingData().GetTimePlay(key) > 0);
    row->SetData(OwnerRow(items, key));
  }
  if (engine::Text* t = textEmpty.Get()) t->gameObject()->SetActive(!any);
}

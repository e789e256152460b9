#pragma once
// The match controller of a tournament battle. The opponent search is not built yet: the opponent is the
// tournament manager's EnemyData, found on the frame after Setup when it has unit records.
#include "core/UnloadableSingleton.h"
#include "engine/core/Routine.h"
#include "tournament/ClientUserData.h"

class TournamentController : public UnloadableSingleton<TournamentController> {
 public:
  void Fields(engine::FieldVisitor& v) override;

  // Marks the match not playable, stops the opponent (the battlefield's CanAI) and starts the search.
  void Setup();
  // True once the match may start; the battlefield's CanAI is set again then.
  bool CanStartGame() const { return canStartGame_; }
  // The next network id: one per spawn order and per ad-offered magic book.
  int IncreaseNetworkId() { return ++networkId_; }
  int NetworkId() const { return networkId_; }

  ClientUserData PlayerData;
  ClientUserData OtherPlayerData;

 private:
  engine::Routine FindOpponent();

  bool canStartGame_ = false;
  int networkId_ = 0;
};

#pragma once
// The scene's keeper of the light panels every screen may need (loading screen and its small indicator,
// processing overlay, promotion, choose-item and reward-advert popups, tournament panel). It keeps the
// open escapable light panels in opening order, so the back key closes only the most recent, and offers
// short-cuts for common messages and for entering and resetting the tournament panel.
#include <any>
#include <string>
#include <vector>

#include "core/UnloadableSingleton.h"
#include "core/screens/PanelLoading.h"
#include "core/screens/PanelProcessing.h"
#include "data/BaseItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "liveops/ChooseQuestMgr.h"
#include "liveops/PopupPromo.h"
#include "screens/PopupRewardAds.h"
#include "tournament/PanelTournament.h"

class PanelController : public UnloadableSingleton<PanelController> {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;

  // Without the small indicator: the loading screen, closing itself after `hideAfter` seconds of game
  // time (0 or less: until HideLoading). With it: the indicator instead, hidden with everything after
  // `hideAfter` seconds. Either cancels a pending delayed hide.
  void OpenLoading(float hideAfter, bool showMiniLoading);
  void HideLoading();
  bool IsPanelLastStack(const engine::Component* component) const;
  // The not-enough message for the first missing item (coins or experience; other kinds show nothing).
  void OpenPopupNotEnought(const std::vector<BaseItem>& listNotEnought);
  void OpenNotice(const std::string& message);

  // Shows or hides the tournament panel, or tells the player why it cannot open.
  void SetTournamentActive(bool v);
  // In the menu scene only: tells the player the tournament must be reopened, resetting it on close.
  void CloseResetTournament();
  void RefreshPanelTournamentSeasion(float timeDelay, bool isUpdateYourData);
  void RefreshPanelTournamentGrandSeasion(float timeDelay, bool isUpdateYourData);
  bool IsTournamentActive() const;

  ::PanelLoading* PanelLoading() const { return panelLoading.Get(); }
  ::PanelProcessing* PanelProcessing() const { return panelProcessing.Get(); }
  ::PopupPromo* PopupPromo() const { return popupPromo.Get(); }
  ChooseQuestMgr* PopupChooseItem() const { return popupChooseItem.Get(); }
  ::PopupRewardAds* PopupRewardAds() const { return popupRewardAds.Get(); }
  void SetPopupRewardAds(::PopupRewardAds* p) { popupRewardAds = p; }
  ::PanelTournament* PanelTournament() const { return panelTournament.Get(); }
  void SetPanelTournament(::PanelTournament* p) { panelTournament = p; }
  static float BattleMapSelected() { return battleMapSelected; }
  static void SetBattleMapSelected(float v) { battleMapSelected = v; }
  static int SumCompleteGameLose() { return sumCompleteGameLose; }
  static void SetSumCompleteGameLose(int v) { sumCompleteGameLose = v; }
  bool CanShowEffectUnlockTroop() const { return canShowEffectUnlockTroop_; }
  void SetCanShowEffectUnlockTroop(bool v) { canShowEffectUnlockTroop_ = v; }
  // The open escapable light panels, oldest first.
  std::vector<engine::Component*> PanelStack() const;

  engine::Handle<::PanelLoading> panelLoading;
  engine::Handle<engine::GameObject> miniLoading;
  engine::Handle<::PanelProcessing> panelProcessing;
  engine::Handle<::PopupPromo> popupPromo;
  engine::Handle<ChooseQuestMgr> popupChooseItem;
  engine::Handle<::PopupRewardAds> popupRewardAds;
  engine::Handle<::PanelTournament> panelTournament;
  // The campaign stage last started from the map, 0 for none. Kept for the run: the battle and the way
  // back load new scenes with new controllers, and the map opens on that stage's page again.
  static inline float battleMapSelected = 0.0f;
  // Campaign battles lost in a row. Kept for the run, not per controller: every battle (a replay too)
  // loads a new scene with a new controller, and the in-battle book offers read the defeats before it.
  static inline int sumCompleteGameLose = 0;
  std::function<void(int)> onUseMagicBookAds;  // a MagicBookType; nothing here calls it
  std::string appIdentifier;  // the game's own store id, for the update prompt

 private:
  static constexpr const char* kHideLoadingTag = "HideLoading";
  void OnPanelOpen(engine::Component* sender, const std::any& param);
  void OnPanelClose(engine::Component* sender, const std::any& param);
  engine::Routine RefreshAfter(float timeDelay, bool resetTournament);

  std::vector<engine::Handle<engine::Component>> panelStack;
  bool canShowEffectUnlockTroop_ = false;
  bool subscribed_ = false;
};

#pragma once
// The home screen of the menu scene: the mode, shop and profile buttons, the badges and live-event
// buttons, the tap-to-select line-up behind them, and the once-per-visit greeting (DelayedShowPromo).
// Screens not in the game yet keep their buttons; pressing one logs that the screen is absent.
#include <functional>
#include <optional>

#include "core/screens/SimpleMenuBase.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/PopupPromoItem.h"

class PanelHome : public SimpleMenuBase<PanelHome> {
 public:
  enum class CharViewTab { Talent = 0, Skill = 1, Atifact = 2, Previour = 3 };
  enum class MenuButtons { Fight = 0, Achievement = 1, MagicShop = 2 };
  static constexpr float kDragPixels = 50.0f;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;
  void Update() override;

  void ReloadEvent();
  void OnClickSevenDayReward();
  void OnClickDoubleFirstPurchase();
  void OnClickShopBtn();
  void OnClickCommunityBtn();
  void TournamentBtnPressed();
  // The first interface object under the pointer, or none.
  engine::GameObject* OnTopUIPanel() const;

  // The greeting: at most one notice or offer per visit (see ShowFirstDuePopup).
  engine::Routine DelayedShowPromo();
  // Steps after the wait, in one frame: true when something was shown or the visit is suppressed.
  bool ShowFirstDuePopup();
  static std::optional<PopupPromoItem> GetPopupPromoAvailable();
  bool IsReloaded() const { return isReloaded; }

  // A tap (press and release) of the line-up at these screen points: the line-up index it selects, or −1.
  int PickUnit(engine::Vector2 down, engine::Vector2 up) const;

  engine::Handle<engine::Button> buttonFight, buttonTournament, buttonAtifact, buttonMagicShop, buttonAchievement,
      buttonEventQuests, buttonBattleEvent, buttonPiggyAds, buttonName, buttonGuide, buttonSetting, buttonLeaderboard;
  engine::Handle<engine::Image> clickableArea;
  engine::Handle<engine::GameObject> sevenDayRewardGo, doubleFirstPuchaseGo, uiDailyAdsReward;
  engine::Handle<engine::Button> buttonBlackFriday, buttonChrismas, buttonPanelPromo, buttonShop;
  engine::Handle<engine::GameObject> newGame;
  engine::Handle<engine::Text> nameLb;  // the player's name on buttonName

  engine::Vector3 lastMousePosDown;
  bool isReloaded = false;

  std::function<void(int, CharViewTab)> CbOnChoosenChar;
  std::function<void(MenuButtons)> CbOnClickButton;
  std::function<void()> CbOnClickShop;

 private:
  engine::Routine MenuRefresh();
  engine::Routine BadgeRefresh();
  void OnPurchased(engine::Component* sender, const std::any& param);
  bool pressed_ = false;
};

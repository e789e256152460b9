#pragma once
// The battle screen's menu: the magic-book button and, in campaign battles, a magic book offered for a
// rewarded ad while the battle calls for it (each of five books at most once per battle, one offer at a
// time, each for timeDelayHide seconds). It also counts the campaign defeats in a row. The back key
// never closes it.
#include <any>

#include "abilities/MagicBookType.h"
#include "core/screens/SimpleMenuBase.h"
#include "data/BaseItem.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
class Text;
class GameObject;
}  // namespace engine

class MagicBookItemUI;
class PanelBattleMainMenu : public SimpleMenuBase<PanelBattleMainMenu> {
 public:
  static constexpr const char* kAdsLocation = "magic_book_ads";

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void Update() override;

  // Called when a tournament battle starts: the tournament strip shows only there.
  void OnTournamentIngameShow();
  // Puts the small icon of Item on the offer button; false when it already shows it.
  bool ChangeIcon();
  void OnClickMagicBookAds();
  // One pass of the offer check (the loop runs it every timeUpdate seconds).
  void CheckOffer();
  void StartOfferLoop();
  void StopOfferLoop();

  BaseItem& Item() { return item_; }
  bool IsShowingAds() const { return isShowingAds_; }
  float TimeCountDown() const { return timeCountDown_; }
  bool IsOffered(MagicBookType type) const;
  bool IsOfferLoopRunning() const { return static_cast<bool>(offerLoop_); }

  // Scene values.
  engine::Handle<engine::Button> buttonPopupMagicBook;
  engine::Handle<engine::Button> buttonMagicBookAds;
  engine::Handle<MagicBookItemUI> specialArtifactButton;  // handed to the scene's SpecialArtifact
  float timeUpdate = 0.1f;      // seconds between offer checks
  float timeDelayHide = 10.0f;  // seconds an offer lasts
  engine::Handle<engine::Text> textCountDown;
  engine::Handle<engine::GameObject> playerInfoIngameUI;  // the tournament player strip

 private:
  engine::Routine OfferLoop();
  engine::Routine HideTimer(float seconds);
  void RestartHideTimer(float seconds);
  void SetOfferShown(bool shown);
  bool OfferShown() const;
  void OnCompleteGame(engine::Component* sender, const std::any& param);
  void OnClosePopupIntro(engine::Component* sender, const std::any& param);
  void OnUpdateActiveButtonMagicBook(engine::Component* sender, const std::any& param);

  BaseItem item_;
  engine::RoutineId offerLoop_;
  engine::RoutineId hideTimer_;
  bool IsShowedDeerhornsArtemis = false;
  bool IsShowedBestowOfAthena = false;
  bool IsShowedSpellOfHera = false;
  bool IsShowedAchillesSummon = false;
  bool IsShowedTheAuraOfZeus = false;
  float timeCountDown_ = 0.0f;
  bool isShowingAds_ = false;
  bool listening_ = false;
};

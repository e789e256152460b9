#pragma once
// The in-battle magic-book dialog: one button per story book with its owned count and cool-down, and
// the magic-shop button. A tap on a ready owned book spends a copy and casts it for the player. It also
// casts the nine story books for either side (ImplementBook): buffs on one kind of troop or the whole
// army, a rain of arrows on the other side, a summoned god, or a squad of stone soldiers.
#include <array>
#include <string>
#include <vector>

#include "abilities/MagicBookType.h"
#include "core/screens/SimplePopUpBase.h"
#include "data/BaseItem.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class Troop;
class MagicBookItemUI;
class VisualFXBehaviour;

class PopupMagicBook : public SimplePopUpBase<PopupMagicBook> {
 public:
  static constexpr int kStoryBooks = 9;
  static constexpr const char* kExpireEffect = "GroundSlamRed";
  static constexpr float kArrowRainSeconds = 5.0f;
  // The buttons' pop-in when the dialog shows and their shrink when it closes after a cast (real time).
  static constexpr double kShowSeconds = 0.125;
  static constexpr double kShowStaggerSeconds = 0.008;  // per button already animated
  static constexpr double kCloseSeconds = 0.075;
  static constexpr double kCloseStaggerSeconds = 0.0025;

  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnActivated() override;
  // Shown while still active (during its closing shrink, say), the dialog gets no OnActivated: the
  // show refreshes it itself.
  void Show() override;

  // Casts a story book for team `teamUse`; gods stand at camPos.x.
  static void ImplementBook(MagicBookType magicBookType, int teamUse, engine::Vector3 camPos, int networkId);
  // The god a summoning book calls ("" for other books).
  static std::string GodOf(MagicBookType type);

  void RefreshButtons(bool anim = false);
  // The book's cool-down restarts (full fill running down over the book's cooldown); not during the
  // tutorial's first battles.
  void UpdateCooldown(MagicBookType type);
  // Every book unavailable for its first cool-down: once, when the battle screen starts.
  void UpdateFirstCooldown();
  void UpdateEventRemain();
  void UpdateMagicBookOld();
  void CloseMe();
  bool IsReady(MagicBookType type) const;
  // A tap on book button i.
  void OnClickBook(int index);
  void OnClickShop();
  engine::Button* BookButton(int index) const;
  MagicBookItemUI* BookWidget(int index) const;
  engine::Button* ShopButton() const { return buttonShop.Get(); }
  // The save's tournament choice itself: a change here is a change of the save record.
  static std::vector<BaseItem>& MagicbookChoose();
  int LastTeamUse() const { return lastTeamUse; }
  int LastNetworkId() const { return lastNetworkId; }
  // Buttons animated in by the latest animated refresh.
  int ActiveBtnCount() const { return activeBtnCount; }

  // Scene values.
  engine::Handle<engine::Button> prototypeBook;  // hidden; cloned per book under its parent
  engine::Handle<engine::Text> textEmpty;        // shown when no book is shown
  engine::Handle<engine::Button> buttonShop;

 private:
  struct BookUI {
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Text> count;
    engine::Handle<MagicBookItemUI> widget;
  };
  engine::Routine WaitMagicShop();
  static engine::Routine SpawnArrowRainning(float minPercent, float maxPercent, int teamTarget, float hunterAnti,
                                            int teamUse);
  static engine::Routine SpawnCrowdingAllies(float numberBowman, float numberHoplite, float numberCyclops,
                                             uint8_t team, int networkId);
  static void TourV2OnSpawnMagicbookVFX(VisualFXBehaviour* vfx, int teamIndex);

  std::array<BookUI, kStoryBooks> books_;
  std::array<int, kStoryBooks> MagicBookQttOld{};
  int activeBtnCount = 0;
  bool closing_ = false;  // a shrink is under way; the first to end hides the dialog
  static inline int lastTeamUse = 0;
  static inline int lastNetworkId = 0;
};

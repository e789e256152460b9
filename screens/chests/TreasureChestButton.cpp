/*
 * Keeps the star bar, progress text and pulsing icon in step with the save record, and turns stars
 * into chests on a click. UpdateUI is the single place that redraws; a repeating timer, the chest
 * change event and OnClick all lead to it. The timer runs only while the component is enabled,
 * while the event listener stays from Start to OnDestroy. OnClick changes the record first, then
 * asks for a save, redraws and shows the notice.
 */
#include "screens/chests/TreasureChestButton.h"

#include <string>

#include "core/EventDispatcher.h"
#include "core/GameLocalize.h"
#include "core/Log.h"
#include "core/screens/MenuManagerFactory.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "screens/chests/ChestContext.h"
#include "screens/common/ScreenMessage.h"
#include "screens/home/MenuUIController.h"

ENGINE_REGISTER_COMPONENT(TreasureChestButton, "TreasureChestButton");

void TreasureChestButton::Fields(engine::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("buttonMain", buttonMain);
  v("textTip2", textTip2);
  v("textStarProg", textStarProg);
  v("sliderRect", sliderRect);
  v("smallChestAnim", smallChestAnim);
  v("starThreshold", starThreshold);
}

void TreasureChestButton::Start() {
  if (ChestContext* stage = ChestContext::Instance()) stage->Show(false);
  EventDispatcher::Instance().RegisterListener(EventID::TreasureChestChange, this, &TreasureChestButton::HandleUpdateCurrency);
  if (engine::Button* b = buttonMain.Get())
    b->onClick.AddListener([self = engine::Handle<TreasureChestButton>(this)] {
      if (TreasureChestButton* t = self.Get()) t->OnClick();
    });
}

void TreasureChestButton::OnDestroy() {
  EventDispatcher::Instance().RemoveListener(EventID::TreasureChestChange, this, &TreasureChestButton::HandleUpdateCurrency);
}

void TreasureChestButton::OnEnable() {
  // The name is the key OnDisable cancels by, so both strings must stay equal.
  InvokeRepeating("UpdateUI", [this] { UpdateUI(); }, kFirstUpdate, kUpdateEvery);
}

void TreasureChestButton::OnDisable() { CancelInvoke("UpdateUI"); }

void TreasureChestButton::HandleUpdateCurrency(engine::Component*, const std::any&) { UpdateUI(); }

void TreasureChestButton::UpdateUI() {
  if (!DataUtility::IsValidRoamingData()) return;
  if (engine::GameObject* tip = textTip2.Get()) tip->SetActive(true);
  const int stars = DataUtility::RoammingData().TreasureChestStarPoint();
  const bool reached = starThreshold > 0 && stars >= starThreshold;
  // Acts only when the state flips. Without this test every poll would kill and restart the
  // endless punch. The flag starts false, so a player who already has enough stars gets the pulse
  // on the first update.
  if (reached != isReachStarThreshold) {
    isReachStarThreshold = reached;
    if (engine::Transform* icon = smallChestAnim.Get()) {
      engine::Tweens::Kill(icon, true);
      if (reached) engine::Tweens::PunchScale(icon, {0.15f, 0.15f, 0.15f}, 1.0, 3, 0.5f).SetLoops(-1);
    }
    Log::Info(std::string("STAR IS REACH ") + (reached ? "True" : "False"));
  }
  const std::string progress = std::to_string(stars) + "/" + std::to_string(starThreshold);
  if (engine::Text* t = textStarProg.Get(); t && t->text() != progress) t->SetText(progress);
  // With 4 stars and a threshold of 10 the fill is 0.4; a threshold of 0 or less gives an empty
  // bar instead of a division by zero.
  if (engine::Image* bar = sliderRect.Get())
    bar->SetFillAmount(starThreshold > 0 ? static_cast<float>(stars) / static_cast<float>(starThreshold) : 0.0f);
}

void TreasureChestButton::OnClick() {
  if (!DataUtility::IsValidRoamingData()) return;
  PlayerRoammingData& save = DataUtility::RoammingData();
  // Checks the record again instead of isReachStarThreshold, which is only as fresh as the last
  // UpdateUI.
  if (starThreshold <= 0 || save.TreasureChestStarPoint() < starThreshold) {
    MenuUIController::OpenScreen(MenuType::Menu, PanelType::TreasureChest);
    return;
  }
  // Only one threshold's worth is taken: 23 stars with a threshold of 10 leave 13, enough for
  // another click.
  save.SetTreasureChestStarPoint(save.TreasureChestStarPoint() - starThreshold);
  // Set before the chest count changes, so the source is already in place when SetTreasureChest
  // runs.
  DataUtility::Source = kSource;
  save.SetTreasureChest(save.TreasureChest() + 1);
  DataUtility::RequestSaveRoamingData(true);
  UpdateUI();
  PopupMessageData data(PopupMessageType::Notice, GameLocalize::GetText("MSG_GOT_TREASURE_OF_STARS"), {}, {}, {},
                        GameLocalize::GetText("CONTINUE"));
  data.onClose = [] {
    // Closing comes before opening, otherwise CloseAll would run with the treasure panel already
    // open.
    if (MenuManagerFactory* screens = MenuManagerFactory::Instance()) screens->CloseAll();
    MenuUIController::OpenScreen(MenuType::Menu, PanelType::TreasureChest);
  };
  ScreenMessage::Show(std::move(data));
}

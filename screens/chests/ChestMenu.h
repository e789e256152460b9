#pragma once
// What the treasure, pandora and tournament menus share: the open, claim and pack buttons, the result
// group with its item views, and the opening sequence on the chest stage. The chest punches, its lid
// swings open about its hinge, the stage camera closes in while the background darkens, the rewards are
// filled (FillItems, once per opening) and pop up one by one, and after Claim everything fades back.
// Open during a result starts the next opening from the result pose.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/GameLocalize.h"
#include "core/screens/SimpleMenuBase.h"
#include "data/DataUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/localisation/TextCase.h"
#include "screens/chests/ChestContext.h"
#include "screens/chests/ChestInsidePeekUI.h"
#include "screens/common/BasicItemUI.h"

template <class T>
class ChestMenu : public SimpleMenuBase<T> {
 public:
  static constexpr double kPunchSeconds = 0.75;
  static constexpr double kLidSeconds = 0.25;
  static constexpr double kResultPause = 0.25;
  static constexpr float kApproachRate = 10.0f;
  static constexpr float kLidSwing = -120.0f;     // degrees about the lid's hinge (its local x)
  static constexpr float kFillDistance = 1.0f;    // the rewards are filled this close to the result pose
  static constexpr float kArrivedDistance = 0.01f;
  static constexpr double kRewardPop = 0.3;       // seconds each reward takes to pop up
  static constexpr double kRewardStagger = 0.15;  // seconds between two rewards

  void Fields(engine::FieldVisitor& v) override {
    SimpleMenuBase<T>::Fields(v);
    v("buttonOpen", buttonOpen);
    v("buttonClaim", buttonClaim);
    v("buttonBuy10Chest", buttonBuy10Chest);
    v("itemsGroup", itemsGroup);
    v("itemsUI", itemsUI);
    v("insidePeekUI", insidePeekUI);
    v("activeCamPos", activeCamPos);
    v("activeCamEuler", activeCamEuler);
    v("showingResult", showingResult);
  }

  void OnCreated() override {
    SimpleMenuBase<T>::OnCreated();
    engine::Handle<ChestMenu> self(this);
    if (engine::Button* b = buttonOpen.Get())
      b->onClick.AddListener([self] {
        if (ChestMenu* m = self.Get()) m->OnClickOpen();
      });
    if (engine::Button* b = buttonClaim.Get())
      b->onClick.AddListener([self] {
        if (ChestMenu* m = self.Get()) m->OnClickClaim();
      });
    if (ChestContext* stage = Stage())
      if (engine::Transform* cam = stage->contextCam.Get()) {
        defaultCamPos = cam->localPosition();
        defaultCamRot = cam->localRotation();
      }
    Shown(itemsGroup.Get(), false);
  }

  void OnActivated() override {
    SimpleMenuBase<T>::OnActivated();
    SetOpenLabel(IdleOpenLabel());
    if (ChestContext* stage = Stage()) {
      stage->Show(true);
      stage->SetData(Kind());
      // A menu closed during an opening comes back to the idle stage, not to a dark, zoomed one.
      RestStage(stage);
      stage->PlayIdle();
    }
    Shown(itemsGroup.Get(), false);
    Shown(this->buttonClose.Get(), true);
    Shown(buttonOpen.Get(), true);
    Shown(buttonClaim.Get(), false);
    ShowOwnWidgets(true);
    UpdateUI();
    Shown(insidePeekUI.Get(), true);
    if (ChestInsidePeekUI* peek = insidePeekUI.Get()) peek->Setup(Kind());
    // A pack bought here arrives through the purchase fulfilment; the menu follows it.
    EventDispatcher::Instance().RegisterListener(EventID::InApppPurchased, this, &ChestMenu::HandleInAppPurchase);
  }

  void OnDeactivated() override {
    SimpleMenuBase<T>::OnDeactivated();
    EventDispatcher::Instance().RemoveListener(EventID::InApppPurchased, this, &ChestMenu::HandleInAppPurchase);
    showingResult = false;
    this->StopAllCoroutines();
    sequence_ = {};
    if (ChestContext* stage = Stage()) stage->Show(false);
  }

  // The number of chests of this kind.
  virtual int Amount() const = 0;
  virtual ChestType Kind() const = 0;
  virtual void FillItems() = 0;
  // Refreshes the open button and the menu's own labels.
  virtual void UpdateUI() {
    engine::Button* open = buttonOpen.Get();
    if (!open) return;
    const bool interactable = Amount() > 0;
    if (open->interactable() != interactable) {
      open->SetInteractable(interactable);
      if (engine::Text* label = OpenLabel()) {
        engine::Color c = label->color();
        c.a = interactable ? 1.0f : 0.5f;
        label->SetColor(c);
      }
    }
  }

  void HandleInAppPurchase(engine::Component*, const std::any&) { UpdateUI(); }

  void OnClickOpen() {
    showingResult = false;
    if (sequence_) this->StopCoroutine(sequence_);
    sequence_ = this->StartCoroutine(OpenChest());
  }
  void OnClickClaim() {
    showingResult = false;
    UpdateUI();
  }
  bool ShowingResult() const { return showingResult; }
  bool IsResultShown() const {
    const engine::GameObject* group = itemsGroup.Get();
    return group && group->activeSelf();
  }

  engine::Handle<engine::Button> buttonOpen, buttonClaim, buttonBuy10Chest;
  engine::Handle<engine::GameObject> itemsGroup;
  std::vector<engine::Handle<BasicItemUI>> itemsUI;
  engine::Handle<ChestInsidePeekUI> insidePeekUI;
  engine::Vector3 activeCamPos{0, 0, 0};    // the stage camera's local position at the result
  engine::Vector3 activeCamEuler{0, 0, 0};  // and its local rotation, degrees
  bool showingResult = false;

 protected:
  // The menu's own stage; else the live one.
  ChestContext* Stage() const {
    if (ChestContext* own = this->gameObject()->template GetComponentInChildren<ChestContext>(true)) return own;
    return ChestContext::Instance();
  }
  static void Shown(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
  }
  static void Shown(engine::Component* c, bool shown) { Shown(c ? c->gameObject() : nullptr, shown); }

  // Lid child of the model; the pandora box's is 0.
  virtual int LidChild() const { return 1; }
  virtual std::string IdleOpenLabel() const { return platform::UpperText(GameLocalize::GetText("OPEN_CHEST")); }
  // The menu's own widgets hidden during an opening.
  virtual void ShowOwnWidgets(bool shown) { Shown(buttonBuy10Chest.Get(), shown); }

  engine::Text* OpenLabel() const {
    engine::Button* open = buttonOpen.Get();
    engine::Transform* t = open && open->transform()->childCount() > 0 ? open->transform()->GetChild(0) : nullptr;
    return t ? t->gameObject()->template GetComponent<engine::Text>() : nullptr;
  }
  void SetOpenLabel(const std::string& text) {
    if (engine::Text* label = OpenLabel()) label->SetText(text);
  }
  // Shows the rewards in the item views, popping up one after the other; the rest hidden.
  void ShowRewards(const std::vector<BaseItem>& rewards) {
    for (size_t i = 0; i < itemsUI.size(); ++i)
      if (BasicItemUI* view = itemsUI[i].Get()) {
        view->gameObject()->SetActive(i < rewards.size());
        if (i >= rewards.size()) continue;
        view->SetData(rewards[i]);
        engine::Transform* t = view->transform();
        engine::Tweens::Kill(t);
        t->SetLocalScale({0, 0, 0});
        engine::Tweens::Scale(t, 1.0f, kRewardPop)
            .SetDelay(kRewardStagger * static_cast<double>(i))
            .SetEase(engine::Ease::OutBack);
      }
  }

 private:
  // The idle stage: the camera at its idle pose, no dark, the god rays, the lid shut.
  void RestStage(ChestContext* stage) {
    if (engine::Transform* cam = stage->contextCam.Get()) {
      cam->SetLocalPosition(defaultCamPos);
      cam->SetLocalRotation(defaultCamRot);
    }
    stage->SetBackgroundAlpha(0.0f);
    Shown(stage->BGChetsOpen.Get(), false);
    Shown(stage->psGodRay.Get(), true);
    Shown(stage->psSunShines.Get(), false);
    if (engine::Transform* lid = stage->Lid(LidChild())) {
      engine::Tweens::Kill(lid);
      lid->SetLocalEulerAngles({0, 0, 0});
    }
  }

  engine::Routine OpenChest() {
    ChestContext* stage = Stage();
    Shown(this->buttonClose.Get(), false);
    Shown(buttonClaim.Get(), false);
    Shown(buttonOpen.Get(), false);
    ShowOwnWidgets(false);
    Shown(itemsGroup.Get(), false);
    Shown(insidePeekUI.Get(), false);
    engine::Handle<ChestContext> stageHandle(stage);
    if (stage) {
      Shown(stage->psSunShines.Get(), false);
      if (engine::Transform* lid = stage->Lid(LidChild())) {
        engine::Tweens::Kill(lid);
        lid->SetLocalEulerAngles({0, 0, 0});
      }
      stage->PauseIdle();
      if (engine::Transform* model = stage->chestObject.Get())
        engine::Tweens::PunchScale(model, {0.1f, 0.1f, 0.1f}, kPunchSeconds, 5, 0.5f);
    }
    co_await engine::WaitSeconds(kPunchSeconds);

    stage = stageHandle.Get();
    if (stage) {
      Shown(stage->psGodRay.Get(), false);
      Shown(stage->BGChetsOpen.Get(), true);
      // The lid's pivot is its hinge: turning about x shrinks it toward the hinge, then past 90 degrees
      // shows its inside above the chest, as a lid swinging back would look from the front.
      if (engine::Transform* lid = stage->Lid(LidChild())) {
        const engine::Vector3 e = lid->localEulerAngles();
        engine::Tweens::LocalRotate(lid, {e.x + kLidSwing, e.y, e.z}, kLidSeconds);
      }
    }
    showingResult = true;

    const engine::Quaternion resultRot = engine::Quaternion::Euler(activeCamEuler);
    while (true) {
      stage = stageHandle.Get();
      engine::Transform* cam = stage ? stage->contextCam.Get() : nullptr;
      if (!cam) break;
      if ((activeCamPos - cam->localPosition()).magnitude() <= kArrivedDistance) break;
      const float k = std::min(1.0f, kApproachRate * static_cast<float>(engine::Time::deltaTime()));
      stage->SetBackgroundAlpha(stage->BackgroundAlpha() + (1.0f - stage->BackgroundAlpha()) * k);
      cam->SetLocalPosition(cam->localPosition() + (activeCamPos - cam->localPosition()) * k);
      cam->SetLocalRotation(engine::Quaternion::Lerp(cam->localRotation(), resultRot, k));
      if ((activeCamPos - cam->localPosition()).magnitude() <= kFillDistance) {
        Shown(stage->psSunShines.Get(), true);
        if (!IsResultShown()) FillItems();
      }
      co_await engine::NextFrame{};
    }
    if (!IsResultShown()) FillItems();
    if (ChestContext* s = stageHandle.Get()) Shown(s->psSunShines.Get(), true);
    co_await engine::WaitSeconds(kResultPause);

    if (ChestContext* s = stageHandle.Get()) s->PlayIdle();
    Shown(buttonClaim.Get(), true);
    Shown(buttonOpen.Get(), true);
    SetOpenLabel(platform::UpperText(GameLocalize::GetText("OPEN_NEXT")));
    co_await engine::WaitWhile([self = engine::Handle<ChestMenu>(this)] { return self && self->showingResult; });

    if (ChestContext* s = stageHandle.Get()) {
      Shown(s->BGChetsOpen.Get(), false);
      while (s && s->BackgroundAlpha() > 0.0f) {
        const float step = kApproachRate * static_cast<float>(engine::Time::deltaTime());
        s->SetBackgroundAlpha(std::max(0.0f, s->BackgroundAlpha() - step));
        co_await engine::NextFrame{};
        s = stageHandle.Get();
      }
    }
    Shown(this->buttonClose.Get(), true);
    ShowOwnWidgets(true);
    Shown(buttonClaim.Get(), false);
    Shown(buttonOpen.Get(), true);
    Shown(insidePeekUI.Get(), true);
    if (ChestContext* s = stageHandle.Get()) RestStage(s);
    Shown(itemsGroup.Get(), false);
    SetOpenLabel(IdleOpenLabel());
    UpdateUI();
    sequence_ = {};
  }

  engine::Vector3 defaultCamPos{0, 0, 0};
  engine::Quaternion defaultCamRot = engine::Quaternion::identity();
  engine::RoutineId sequence_{};
};

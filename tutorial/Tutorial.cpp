/*
 * Plays the guided tutorial as a list of steps. IEStart walks the list from the saved checkpoint:
 * it waits for the step's conditions, raises the overlay, starts BgFollowTarget beside itself and
 * then sleeps until the overlay is hidden. BgFollowTarget keeps the frame, body and arrow in
 * place, counts taps and hides the overlay when the step is fulfilled, so the overlay's active
 * state is the signal between the two routines. tempFocusingTroop carries a troop found by an
 * awake condition to the follower and the tap handler.
 */
#include "tutorial/Tutorial.h"

#include <cmath>

#include "abilities/MagicBookType.h"
#include "battle/BattlefieldController.h"
#include "battle/managers/Castle.h"
#include "battle/managers/TeamManager.h"
#include "battle/managers/UnitManager.h"
#include "battle/ui/JoystickArea.h"
#include "battle/ui/SlingCamera.h"
#include "battle/ui/TroopInputController.h"
#include "battle/ui/VisualFXManager.h"
#include "battle/units/AllTroopName.h"
#include "battle/units/Troop.h"
#include "battle/units/TroopStatus.h"
#include "core/GameLocalize.h"
#include "core/Log.h"
#include "core/screens/PanelController.h"
#include "core/screens/PanelLoading.h"
#include "data/DataUtility.h"
#include "data/GameDataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "screens/home/Cinematic.h"
#include "screens/home/MenuUIController.h"
#include "services/analytics/GameAnalytics.h"
#include "tutorial/TutorialAsset.h"

ENGINE_REGISTER_COMPONENT(Tutorial, "Tutorial");

namespace {

// Used both for the frame's tween and for the time during which taps are ignored, so the two end
// together.
constexpr double kFrameAnimSeconds = 0.3;
// Distances from the player's castle: the wide one notices an attack coming, the narrow one tells
// when the enemy has arrived and when he is gone.
constexpr float kBotAttackRadius = 26.0f;
constexpr float kBotNearRadius = 10.0f;

// Compares the object's own flag, so SetActive is called only on a change; an empty handle is
// skipped.
void Show(const engine::Handle<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* g = go.Get(); g && g->activeSelf() != shown) g->SetActive(shown);
}

// An object that no longer exists counts as inactive, which lets the waits on an active object end
// when it is destroyed.
bool ActiveInHierarchy(const engine::Handle<engine::GameObject>& go) {
  const engine::GameObject* g = go.Get();
  return g && g->activeInHierarchy();
}

// Null outside a battle, so the awake conditions also use it as their test for being in one.
Castle* PlayerCastle() {
  if (!BattlefieldController::Instance()) return nullptr;
  TeamManager* team = BattlefieldController::PlayerTeamManager();
  return team ? team->MainCastle() : nullptr;
}

// Gives the first player troop whose object has exactly this name; skipStoned passes over those
// still turned to stone.
Troop* FindPlayerTroop(std::string_view name, bool skipStoned = false) {
  UnitManager* units = UnitManager::Instance();
  if (!units) return nullptr;
  for (Troop* t : units->FindTroopsAll(BattlefieldController::PLAYER_TEAM)) {
    if (!t || t->gameObject()->name != name) continue;
    if (skipStoned && t->TakenStatus() == TroopStatus::Stoned) continue;
    return t;
  }
  return nullptr;
}

// Gives 0 without a castle or unit manager, the same answer as for an empty field.
size_t EnemiesNearCastle(float radius) {
  Castle* castle = PlayerCastle();
  UnitManager* units = UnitManager::Instance();
  if (!castle || !units) return 0;
  return units->FindTroopsQuick(castle, castle->Position(), radius, FindTeamFilt::Enemy, 0, 0.0f).size();
}

bool PointerPressed() {
  if (engine::Input::GetMouseButtonDown(0)) return true;
  return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

bool PointerReleased() {
  if (engine::Input::GetMouseButtonUp(0)) return true;
  if (engine::Input::touchCount() == 0) return false;
  const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
  // Only an ended touch counts as a release; a cancelled one does not complete a tap.
  return phase == engine::TouchPhase::Ended;
}

bool ScreenTouched() {
  return engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0;
}

// The battle's stick (touch or keys) is off its rest.
bool StickDeflected() {
  SlingCamera* sling = SlingCamera::Instance();
  JoystickArea* stick = sling ? sling->joyStickArea.Get() : nullptr;
  return stick && stick->Value().sqrMagnitude() > 0.0f;
}

engine::Vector2 PointerPosition() {
  // A touch takes precedence over the mouse, and its position is still readable in the frame it
  // ends.
  if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
  return engine::Input::mousePosition();
}

// Where an object stands on screen: a UI object's rectangle centre, a world object projected.
engine::Vector3 ScreenPointOf(engine::GameObject* go) {
  engine::Transform* t = go->transform();
  if (t->IsUiTransform()) {
    // The cast is valid only because IsUiTransform was checked first.
    const engine::Rect r = static_cast<engine::RectTransform*>(t)->ScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f};
  }
  engine::Camera* cam = engine::Camera::main();
  return cam ? cam->WorldToScreenPoint(t->position()) : t->position();
}

// These targets are commands to the tutorial rather than object paths, so they are never looked up
// in the scene.
bool IsKeyword(std::string_view target) {
  return target == Tutorial::kAnywhere || target == Tutorial::kSwipe || target == Tutorial::kJoystick ||
         target == Tutorial::kPlayerBowman || target == Tutorial::kPlayerHunter || target == Tutorial::kPlayerHoplite ||
         target == Tutorial::kClearSelected;
}

engine::GameObject* FindTarget(const std::string& target) {
  if (target.empty() || IsKeyword(target)) return nullptr;
  return engine::GameObject::Find(target);
}

std::string StepHead(int index, const TutorialStep& step) {
  return "<b>STEP " + std::to_string(index) + " </b> - " + step.description;
}

}  // namespace

void Tutorial::Fields(engine::FieldVisitor& v) {
  UnloadableSingleton::Fields(v);
  v("textBody", textBody);
  v("bodyPart", bodyPart);
  v("arrow", arrow);
  v("background", background);
  v("overlay", overlay);
  v("arrowAngleOffset", arrowAngleOffset);
  v("cinematic", cinematic);
  v("leftHandThumb", leftHandThumb);
  v("panelFixBug", panelFixBug);
  v("stepIndex", stepIndex_);
}

void Tutorial::Awake() {
  // The first copy is kept through every scene load; a later menu scene's copy goes at once.
  if (Instance() != this) {
    AwakeSingleton();
    return;
  }
  engine::SceneManager::DontDestroyOnLoad(gameObject());
}

// True only while a step is on display, and false in the gaps where the next one still waits for
// its condition, unless that wait raises the overlay itself.
bool Tutorial::IsDoing() const { return ActiveInHierarchy(overlay); }

void Tutorial::StopEverything() {
  StopAllCoroutines();
  CancelInvoke(kDelayedStartTag);
}

void Tutorial::ReloadTutorial() {
  StopAllCoroutines();
  // Hidden by a restore's Restart: its delayed start must stay, or the guide would never come back.
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  // A start still pending would otherwise launch a second IEStart beside the one begun below.
  CancelInvoke(kDelayedStartTag);
  StartCoroutine(IEStart());
}

void Tutorial::Restart() {
  // Comes before the Invoke, since it cancels the same tag and would remove the new start as well.
  StopEverything();
  Invoke(kDelayedStartTag, [this] { DelayedStart(); }, 1.0);
  if (gameObject()) gameObject()->SetActive(false);
}

void Tutorial::DelayedStart() {
  if (!gameObject()) return;
  gameObject()->SetActive(true);
  // The object can still be inactive through a parent even after its own flag is set; then no
  // routine is started.
  if (gameObject()->activeInHierarchy()) StartCoroutine(IEStart());
}

void Tutorial::HideParts() {
  Show(overlay, false);
  Show(bodyPart, false);
  Show(background, false);
  Show(arrow, false);
  Show(leftHandThumb, false);
}

// Starts from a clean screen, so it can be run again at any time after the old routines were
// stopped. Resumes at the checkpoint, not at the step that was interrupted.
engine::Routine Tutorial::IEStart() {
  if (!tutData) tutData = engine::Resources::Load<TutorialAsset>(TutorialAsset::kResource);
  bgButton = nullptr;
  if (engine::GameObject* frame = background.Get()) bgButton = frame->GetComponentInChildren<engine::Button>(true);
  HideParts();
  tempFocusingTroop = nullptr;
  stepIndex_ = -1;

  if (cinematic) co_await engine::WaitWhile([this] { return ActiveInHierarchy(cinematic); });
  // The checkpoint read below lives in the save, which has to be loaded first.
  co_await engine::WaitUntil([] { return DataUtility::IsValidRoamingData(); });
  if (!tutData) {
    Log::Error("[Tutorial] No step list at " + std::string(TutorialAsset::kResource));
    co_return;
  }
  const int count = static_cast<int>(tutData->steps.size());
  // The checkpoint is the index of the next step to play. Once it equals the number of steps the
  // loop is skipped and the tutorial counts as finished.
  int i = DataUtility::RoammingData().TutorialCheckpoint();
  if (i < 0) i = 0;
  while (i < count) {
    // A copy, because the step is used across many suspensions and its strings are passed on by
    // reference.
    const TutorialStep step = tutData->steps[static_cast<size_t>(i)];
    stepIndex_ = i;
    if (step.delayedAwake > 0.0f) co_await engine::WaitSeconds(step.delayedAwake);

    // In the menu a step also waits until the loading panel and the intro are gone, so it does not
    // appear on top of them.
    if (MenuUIController::Instance()) {
      co_await engine::WaitWhile([] {
        PanelController* panels = PanelController::Instance();
        ::PanelLoading* loading = panels ? panels->PanelLoading() : nullptr;
        return loading && loading->gameObject()->activeInHierarchy();
      });
      co_await engine::WaitWhile([] {
        Cinematic* intro = engine::FindObjectOfType<Cinematic>();
        return intro && intro->gameObject()->activeInHierarchy();
      });
    }
    if (!step.awakeCondition.empty()) {
      Log::Info(StepHead(i, step) + "\n<b>Waiting for awake condition: </b>" + step.awakeCondition);
      co_await WaitAwakeCondition(step.awakeCondition);
    }
    if (!step.waitPriorityObj.empty()) {
      Log::Info(StepHead(i, step) + "\n<b>Waiting until priority object done: </b>" + step.waitPriorityObj);
      co_await WaitPriorityObject(step.waitPriorityObj);
    }

    // Has to be active before the follower starts and before the wait below: both run only as long
    // as the overlay is shown.
    Show(overlay, true);
    if (step.delayedAppear > 0.0f) co_await engine::WaitSeconds(step.delayedAppear);
    const bool paused = step.isPauseGame;
    // Stops the unit and effect managers rather than the engine, so this routine and the interface
    // go on.
    if (paused) {
      if (UnitManager* units = UnitManager::Instance()) units->SetPause(true);
      if (VisualFXManager* fx = VisualFXManager::Instance()) fx->SetPause(true);
    }
    // Not awaited: it runs beside this routine and ends the step by hiding the overlay.
    StartCoroutine(BgFollowTarget(step));
    // These three have no object to frame. Without the frame, the whole overlay becomes the tap
    // area.
    if (step.targetButton != kAnywhere && step.targetButton != kSwipe && step.targetButton != kJoystick) ShowFrame();
    co_await engine::WaitSeconds(0.25);

    // Text keys count from 1: step index 0 reads "TUT_STEP_1".
    if (engine::Text* text = textBody.Get()) text->SetText(GameLocalize::GetText("TUT_STEP_" + std::to_string(i + 1)));
    PlayBodyAppear(step.bodyPosition.x < 0.0f);
    // A swipe has no frame but does get the arrow, which shows the direction.
    if (step.targetButton != kAnywhere && step.targetButton != kJoystick) PlayArrow(step.arrowStyle);
    co_await engine::WaitWhile([this] { return ActiveInHierarchy(overlay); });

    // Undoes the pause with the value read at the start of the step.
    if (paused) {
      if (UnitManager* units = UnitManager::Instance()) units->SetPause(false);
      if (VisualFXManager* fx = VisualFXManager::Instance()) fx->SetPause(false);
    }
    Show(bodyPart, false);
    Show(background, false);
    Show(arrow, false);
    Show(leftHandThumb, false);
    if (step.isCheckpoint) {
      // Stores the following step: after a checkpoint at index 4 the save holds 5. Steps done
      // since the last checkpoint are played again after a restart.
      DataUtility::RoammingData().SetTutorialCheckpoint(i + 1);
      DataUtility::RequestSaveRoamingData(true);
      co_await engine::EndOfFrame{};
    }
    // A run resumed at a later checkpoint does not report the beginning again. A list with a
    // single step reports only the beginning.
    if (i == 0) GameAnalytics::Instance().TutorialBegin();
    else if (i == count - 1) GameAnalytics::Instance().TutorialComplete();
    ++i;
  }
  stepIndex_ = count;
}

// Returns when the named condition holds. The name may be a reference because IEStart, which owns
// the string, is suspended until then. A name not listed here returns at once, so the step appears
// without waiting.
engine::Routine Tutorial::WaitAwakeCondition(const std::string& name) {
  if (name == "GIVE_1_BOOK_IF_NEEDED") {
    PlayerRoammingData& save = DataUtility::RoammingData();
    const MagicBookType book = static_cast<MagicBookType>(0);
    // Tops the book up to one and never beyond, so replaying the step does not hand out more.
    if (save.GetQuantityMagicBook(book) < 1) {
      save.AddMagicBook(book, 1 - save.GetQuantityMagicBook(book));
      DataUtility::RequestSaveRoamingData(true);
    }
  } else if (name == "PLAYER_HUNTER_IS_AVAILABLE" || name == "PLAYER_HOPLITE_IS_AVAILABLE") {
    const bool hunter = name == "PLAYER_HUNTER_IS_AVAILABLE";
    // The hunter's step shows the overlay already during the search.
    if (hunter) Show(overlay, true);
    const char* troopName = hunter ? "Hunter" : "Hoplite";
    Troop* found = nullptr;
    while (!(found = FindPlayerTroop(troopName))) co_await engine::WaitSeconds(0.25);
    // From here on the frame follows this troop, and a tap on it selects him.
    tempFocusingTroop = found;
    // Not awaited, so the camera glides while the step already begins.
    StartCoroutine(MoveCameraToZone(0.0f));
  } else if (name == "BOWMAN_IS_UNLOCKED") {
    Log::Info("Searching bowman");
    Troop* found = nullptr;
    // A bowman during a battle is not the one the menu releases from stone.
    while (PlayerCastle() || !(found = FindPlayerTroop("Bowman", true))) co_await engine::WaitSeconds(0.25);
    tempFocusingTroop = found;
    Log::Info("<b>Seen him in menu, wait him not stonned.</b>");
  } else if (name == "TWO_SWORDMAN_DEAD") {
    // Judged by damage, not by deaths: with 100 hit points per swordsman the step waits until the
    // team's troops have taken 200 in total, whoever was hit.
    const float hitPoint = GameDataUtility::LoadCharactersConfig("SwordMan").battleStats.hitPoint;
    co_await engine::WaitUntil([hitPoint] {
      if (!PlayerCastle()) return false;
      TeamManager* team = BattlefieldController::PlayerTeamManager();
      return team && team->AllTroopsDamageTaken() >= 2.0f * hitPoint;
    });
  } else if (name == "PANEL_HOME_IS_ACTIVE") {
    co_await engine::WaitUntil([] { return MenuUIController::IsHomeMenuActive(); });
  } else if (name == "IN_BATTLE_STAGE_5") {
    while (!(PlayerCastle() && BattlefieldController::StageIndex >= 5)) co_await engine::WaitSeconds(1.0);
  } else if (name == "BUYABLE_1_SWORDMAN" || name == "BUYABLE_2_SWORDMAN") {
    const int cost = GameDataUtility::LoadCharactersConfig("SwordMan").hudStats.foodCost;
    // With a food cost of 50, the second condition waits for 100.
    const int need = name == "BUYABLE_1_SWORDMAN" ? cost : 2 * cost;
    co_await engine::WaitUntil([need] {
      Castle* castle = PlayerCastle();
      return castle && castle->ManufacturedFoods() >= need;
    });
  } else if (name == "AVAILABLE_TWO_SWORDMAN") {
    co_await engine::WaitUntil([] {
      Castle* castle = PlayerCastle();
      return castle && castle->CountTroopsByName(AllTroopName::SwordMan, false) > 1;
    });
  } else if (name == "WAIT_FOR_BOT_ATTACK") {
    co_await engine::WaitUntil([] { return EnemiesNearCastle(kBotAttackRadius) > 0; });
    StartCoroutine(MoveCameraToZone(0.35f));
  } else if (name == "WAIT_FOR_BOT_DEAD") {
    // Two phases are needed: an area that is still empty would otherwise pass for one whose
    // enemies are dead.
    Log::Info("Waiting for bot approach");
    while (EnemiesNearCastle(kBotNearRadius) == 0) co_await engine::WaitSeconds(0.5);
    Log::Info("Waiting for bot dead");
    while (EnemiesNearCastle(kBotNearRadius) > 0) co_await engine::WaitSeconds(0.5);
    StartCoroutine(MoveCameraToZone(0.0f));
  }
}

// Waits until the object at this path has been seen active and then inactive. One that does not
// exist yet is looked up again in each frame, so the wait covers a dialog that opens later; one
// that is merely hidden at the start does not count as done.
engine::Routine Tutorial::WaitPriorityObject(const std::string& path) {
  engine::Handle<engine::GameObject> held;
  bool seenActive = false, seenInactive = false;
  while (!(seenActive && seenInactive)) {
    // A dialog that is destroyed when it closes is done once it was seen: going counts as hiding.
    if (!held && seenActive) seenInactive = true;
    if (!held) held = engine::GameObject::Find(path);
    if (engine::GameObject* go = held.Get()) {
      if (go->activeInHierarchy()) seenActive = true;
      else if (seenActive) seenInactive = true;
    }
    if (seenActive && seenInactive) break;
    co_await engine::NextFrame{};
  }
}

// Pops the frame in from 1.6 times its size. The old tween is killed first, or both would drive
// the same scale, and real time keeps the animation independent of the game's speed.
void Tutorial::ShowFrame() {
  engine::GameObject* frame = background.Get();
  if (!frame) return;
  frame->SetActive(true);
  engine::Transform* t = frame->transform();
  engine::Tweens::Kill(t);
  t->SetLocalScale({1.6f, 1.6f, 1.0f});
  engine::Tweens::Scale(t, 1.0f, kFrameAnimSeconds).SetRealTime().SetEase(engine::Ease::OutBack);
  frameAnimUntil_ = engine::Time::unscaledTime() + kFrameAnimSeconds;
}

// While this is true the follower discards releases, so a tap meant for the previous step does not
// hit a frame that is still shrinking into place.
bool Tutorial::FrameAnimating() const {
  return ActiveInHierarchy(background) && engine::Time::unscaledTime() < frameAnimUntil_;
}

void Tutorial::PlayBodyAppear(bool left) {
  engine::GameObject* body = bodyPart.Get();
  if (!body) return;
  engine::Transform* t = body->transform();
  // Hides both looks first, since the previous step may have shown the one for the other side.
  for (int c = 0; c < 2 && c < t->childCount(); ++c) t->GetChild(c)->gameObject()->SetActive(false);
  body->SetActive(true);
  // The two looks: the guide's portrait on the side the body stands.
  if (t->childCount() > (left ? 0 : 1)) t->GetChild(left ? 0 : 1)->gameObject()->SetActive(true);
  engine::Tweens::Kill(t);
  t->SetLocalScale({0.6f, 0.6f, 1.0f});
  engine::Tweens::Scale(t, 1.0f, 0.25).SetRealTime().SetEase(engine::Ease::OutBack);
}

void Tutorial::PlayArrow(TutorialArrowStyle style) {
  engine::GameObject* a = arrow.Get();
  if (!a) return;
  a->SetActive(true);
  engine::Transform* t = a->transform();
  if (t->childCount() == 0) return;
  // The tween moves the child picture only. The arrow object itself is repositioned by the
  // follower in each frame, and animating it directly would be overwritten.
  engine::Transform* picture = t->GetChild(0);
  if (engine::Image* image = picture->gameObject()->GetComponent<engine::Image>())
    image->SetColor(engine::Color::white());
  // The loops below have no end, so the previous step's has to be killed, and its offset cleared,
  // before a new one starts.
  engine::Tweens::Kill(picture);
  picture->SetLocalPosition({0, 0, 0});
  // The picture points along its own +x. Default: a nudge toward what it points at; SideSwipes: a long
  // sweep the way the finger should go.
  if (style == TutorialArrowStyle::SideSwipes)
    engine::Tweens::LocalMove(picture, {260.0f, 0.0f, 0.0f}, 0.9).SetLoops(-1).SetRealTime();
  else
    engine::Tweens::LocalMove(picture, {40.0f, 0.0f, 0.0f}, 0.4)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetRealTime()
        .SetEase(engine::Ease::InOutSine);
}

// While the image is a raycast target, the overlay takes the touches. The joystick step turns that
// off so that the stick can be used, and turns it on again when it ends.
void Tutorial::SetOverlayCatchesTouches(bool catches) {
  if (engine::GameObject* o = overlay.Get())
    if (engine::Image* image = o->GetComponent<engine::Image>()) image->SetRaycastTarget(catches);
}

bool Tutorial::IsMouseOver(const engine::GameObject* go) {
  if (!go) return false;
  // Looks through the whole hit list, not only the topmost entry, so something drawn above the tap
  // area does not block it. The object itself has to be hit; a child of it does not count.
  for (engine::GameObject* hit : engine::EventSystem::RaycastAll(PointerPosition()))
    if (hit == go) return true;
  return false;
}

// Carries out what the step asks for and returns how much the release adds to the tap count: 1, or
// 0 for a swipe that was too short. The tap lands on the tutorial's own frame or overlay, so the
// real button or toggle is operated from here.
int Tutorial::OnTapAreaReleased(const TutorialStep& step, engine::GameObject* target, engine::Vector2 pressAt,
                                engine::Vector2 releaseAt) {
  const std::string& key = step.targetButton;
  if (target) {
    if (engine::Button* b = target->GetComponent<engine::Button>()) {
      b->Press();
    } else if (engine::Toggle* toggle = target->GetComponent<engine::Toggle>()) {
      engine::PointerEventData e;
      e.position = releaseAt;
      toggle->OnPointerClick(e);
    }
    // A target that is neither a button nor a toggle counts as tapped too.
    return 1;
  }
  if (key == kPlayerBowman) {
    if (tempFocusingTroop) {
      if (MenuUIController* menu = MenuUIController::Instance()) menu->SelectUnitIndex(3, PanelHome::CharViewTab::Skill);
      tempFocusingTroop = nullptr;
    }
    return 1;
  }
  if (key == kPlayerHunter || key == kPlayerHoplite) {
    // If the troop has vanished in the meantime nothing is selected, but the tap still counts, so
    // the step cannot hang on him.
    if (Troop* troop = tempFocusingTroop.Get()) {
      if (TroopInputController* input = TroopInputController::Instance()) input->SetSelectionUnit(troop);
      tempFocusingTroop = nullptr;
    }
    return 1;
  }
  if (key == kClearSelected) {
    if (TroopInputController* input = TroopInputController::Instance()) input->ClearCurrentSelection();
    return 1;
  }
  if (key == kSwipe) {
    // Only a swipe to the left counts, and it has to be longer than kSwipePixels. The camera then
    // moves to the far end as if the swipe had dragged it.
    if (releaseAt.x - pressAt.x < -kSwipePixels) {
      StartCoroutine(MoveCameraToZone(1.0f));
      return 1;
    }
    return 0;
  }
  // Reached for a tap anywhere, and for a path whose object was not found.
  return 1;
}

// Takes the step by value: it is started without being awaited, so it must not depend on the
// caller's copy. The joystick step has its own loop and ends by distance walked; the others share
// the loop below and end by taps.
engine::Routine Tutorial::BgFollowTarget(TutorialStep step) {
  if (step.targetButton == kJoystick) {
    SetOverlayCatchesTouches(false);
    co_await engine::WaitUntil([] {
      TroopInputController* input = TroopInputController::Instance();
      return input && input->SelectedTroop();
    });
    // Held as a handle, because the troop can die while the player is steering him.
    engine::Handle<Troop> remembered = TroopInputController::Instance()->SelectedTroop();
    // Until the stick steers him the troop keeps walking on his own: only the way covered while the
    // player holds the stick counts, whatever the frame step.
    engine::Vector3 last = remembered ? remembered->Position() : engine::Vector3{};
    float steered = 0.0f;
    while (true) {
      if (engine::GameObject* body = bodyPart.Get())
        body->transform()->SetLocalPosition({step.bodyPosition.x, step.bodyPosition.y, 0.0f});
      // The thumb hint disappears as long as the screen is touched and returns when the player
      // lets go.
      Show(leftHandThumb, !ScreenTouched());
      TroopInputController* input = TroopInputController::Instance();
      Troop* troop = remembered.Get();
      // Keeps the player on the same troop: another selection, or none, is set back in the next
      // pass.
      if (input && troop && input->SelectedTroop() != troop) input->SetSelectionUnit(troop);
      // A lost troop ends the step as well, since the distance could never be reached without him.
      if (!troop) break;
      const engine::Vector3 now = troop->Position();
      if (StickDeflected()) steered += engine::Vector3::Distance(now, last);
      // Updated with the stick at rest too. If he walks 3 units alone and then 2 under the stick,
      // only the 2 are added.
      last = now;
      if (steered >= kJoystickDistance) break;
      co_await engine::NextFrame{};
    }
    // The following steps rely on the overlay catching touches again.
    SetOverlayCatchesTouches(true);
    Show(overlay, false);
    Show(panelFixBug, false);
    co_return;
  }

  // The release that finished the previous step is still this frame's: it must not count here too.
  const int64_t startFrame = engine::Time::frameCount();
  engine::Handle<engine::GameObject> target = FindTarget(step.targetButton);
  Log::Info("\n<b>Target GameObject in path: </b>" + step.targetButton + " ; " + (target ? "True" : "False"));
  int count = 0;
  engine::Vector2 pressAt;
  while (ActiveInHierarchy(overlay)) {
    // A screen that opens with an animation can bring its target a few frames after the step shows.
    if (!target && !step.targetButton.empty() && !IsKeyword(step.targetButton))
      target = FindTarget(step.targetButton);
    // The fallback when there is neither a troop nor a target. A focused troop takes precedence
    // over the step's target object.
    engine::Vector3 anchor = transform()->position();
    if (Troop* troop = tempFocusingTroop.Get()) {
      if (engine::Camera* cam = engine::Camera::main()) anchor = cam->WorldToScreenPoint(troop->Position());
      anchor.z = 0.0f;
    } else if (engine::GameObject* go = target.Get()) {
      anchor = ScreenPointOf(go);
      anchor.z = 0.0f;
    }
    engine::Vector3 frameLocal{};
    if (engine::GameObject* frame = background.Get()) {
      engine::Transform* t = frame->transform();
      t->SetPosition(anchor + engine::Vector3(step.backgroundOffset.x, step.backgroundOffset.y, 0.0f));
      if (t->IsUiTransform())
        static_cast<engine::RectTransform*>(t)->SetSizeDelta(
            {kFrameBaseSize + step.backgroundSizeAdd.x, kFrameBaseSize + step.backgroundSizeAdd.y});
      // Read after the move, so the arrow below is placed around the frame's new position. This
      // takes the frame and the arrow to share one parent space.
      frameLocal = t->localPosition();
    }
    if (engine::GameObject* body = bodyPart.Get())
      body->transform()->SetLocalPosition({step.bodyPosition.x, step.bodyPosition.y, 0.0f});
    if (engine::GameObject* a = arrow.Get()) {
      // Degrees to radians. An angle of 0 puts the arrow on the frame's +x side, 90 on its +y
      // side, at kArrowDistance from the centre.
      const float rad = step.arrowAngle * 0.017453292f;
      a->transform()->SetLocalPosition(frameLocal + engine::Vector3(kArrowDistance * std::cos(rad),
                                                                    kArrowDistance * std::sin(rad), 0.0f));
      // Kept within ±180: the same turn, and the form the UI's drawing takes without a flip.
      a->transform()->SetLocalEulerAngles({0.0f, 0.0f, std::remainder(step.arrowAngle + arrowAngleOffset, 360.0f)});
    }

    const engine::Vector2 at = PointerPosition();
    const bool fresh = engine::Time::frameCount() != startFrame;
    // Remembered because a swipe is measured from the press to the release, which come in
    // different frames.
    if (fresh && PointerPressed()) pressAt = at;
    if (fresh && PointerReleased()) {
      engine::Button* frameButton = bgButton.Get();
      // With a visible frame only its button accepts the tap; otherwise the whole overlay does.
      engine::GameObject* tapArea = frameButton && frameButton->gameObject()->activeInHierarchy()
                                        ? frameButton->gameObject()
                                        : overlay.Get();
      if (IsMouseOver(tapArea) && !FrameAnimating()) count += OnTapAreaReleased(step, target.Get(), pressAt, at);
    }
    // A requirement of 0 is met on the first pass, without any tap.
    if (count >= step.requiredClickTarget) {
      // This is what wakes IEStart, which then clears the other parts and moves on.
      Show(overlay, false);
      Show(panelFixBug, false);
      // Ends now: the next step raises the overlay again before this loop would look at it.
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// Eases the camera toward a position on its normalised range, covering a share of the remaining
// way per frame: at 0.02 s that is 10%, so from 0 toward 1 it goes 0.1, 0.19, 0.271.
engine::Routine Tutorial::MoveCameraToZone(float normalized) {
  engine::Handle<SlingCamera> sling = SlingCamera::Instance();
  // Fetched anew in each pass, so the routine ends by itself when the camera is destroyed, for
  // example with its scene.
  while (SlingCamera* cam = sling.Get()) {
    const float now = cam->NormalizedPosition();
    // The steps shrink with the distance, so without a tolerance the loop would creep on long
    // after the move is visibly over.
    if (std::fabs(now - normalized) <= 0.01f) break;
    const float k = static_cast<float>(engine::Time::deltaTime()) * 5.0f;
    cam->SetNormalizedPosition(now + (normalized - now) * k);
    co_await engine::NextFrame{};
  }
}

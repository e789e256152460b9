/*
 * Runs the magic-book dialog and carries out the spells. A book's MagicBookType value is also its
 * button number and its slot in books_ and MagicBookQttOld, so the three must stay in step.
 * OnCreated builds the buttons, RefreshButtons redraws them from the save record, and a tap runs
 * OnClickBook, which spends the copy, casts through ImplementBook and closes the dialog.
 * ImplementBook is static and needs no open dialog; spells that take time run as coroutines on
 * UnitManager, so they do not depend on the dialog staying active.
 */
#include "battle/ui/PopupMagicBook.h"

#include <algorithm>

#include "abilities/SpecialArtifact.h"
#include "battle/BattlefieldController.h"
#include "battle/managers/TeamManager.h"
#include "battle/managers/UnitManager.h"
#include "battle/managers/UnitSheetLoader.h"
#include "battle/ui/BattleHUDManager.h"
#include "battle/ui/MagicBookItemUI.h"
#include "battle/ui/ProjectileFXBehaviour.h"
#include "battle/ui/RainShot.h"
#include "battle/ui/SlingCamera.h"
#include "battle/ui/VisualFXManager.h"
#include "battle/units/Troop.h"
#include "battle/units/TroopGod.h"
#include "battle/units/TroopHunter.h"
#include "core/EventDispatcher.h"
#include "core/GameLocalize.h"
#include "core/Log.h"
#include "core/PathObjectConstants.h"
#include "core/screens/SetupSceneManager.h"
#include "data/ConfigConstants.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "data/assets/MagicBookAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/home/MenuUIController.h"
#include "tournament/FogOfWar.h"
#include "tournament/TourV2Tracking.h"
#include "tournament/TournamentController.h"

ENGINE_REGISTER_COMPONENT(PopupMagicBook, "PopupMagicBook");

namespace {

using engine::Quaternion;
using engine::Vector3;

// Returns a default-made item when the asset does not load, so callers read its fields without a
// null check.
MagicBookItem BookItem(MagicBookType type) {
  const MagicBookAsset* asset =
      engine::Resources::Load<MagicBookAsset>(std::string(PathObjectConstants::GetMagicBookData()));
  return asset ? asset->GetItem(type) : MagicBookItem{};
}

// Also serves as the bounds check for the per-book arrays, since a type is cast straight to an
// index.
bool IsStoryBook(MagicBookType type) {
  return static_cast<int>(type) >= 0 && static_cast<int>(type) < PopupMagicBook::kStoryBooks;
}

bool InRunningTournament() { return BattlefieldController::IsTournament() && !BattlefieldController::isEndGame; }

int Owned(int i) { return DataUtility::RoammingData().GetQuantityMagicBook(static_cast<MagicBookType>(i)); }

// Takes the quantity of the first entry with this id, and 0 when the tournament choice has none.
int Chosen(int i) {
  for (const BaseItem& item : PopupMagicBook::MagicbookChoose())
    if (item.Id() == i) return item.Quantity();
  return 0;
}

Vector3 BattleCameraPosition() {
  if (SlingCamera* sling = SlingCamera::Instance(); sling && sling->Cam()) return sling->Cam()->transform()->position();
  if (engine::Camera* cam = engine::Camera::main()) return cam->transform()->position();
  return {};
}

// A timed buff with its sparkle on every troop of the side that passes the filter, at the moment of
// the cast.
template <class Filter>
void BuffSide(int team, Filter&& pass, TroopSpellBuff buff, float percent, float time, const char* effect,
              bool heal = false) {
  UnitManager* units = UnitManager::Instance();
  if (!units) return;
  for (Troop* t : units->FindTroopsAll(team)) {
    if (!pass(t)) continue;
    // Health goes only to living troops, while the buff and sparkle below go to each troop that
    // passed the filter.
    if (heal && t->IsAlive()) t->TakeHealth(9999.0f);
    t->TakeSpellBuff(buff, percent, true, time);
    // A troop without a heart point carries the sparkle on its own transform. The effect is given
    // the same time as the buff so that the two match.
    engine::Transform* heart = t->Heart() ? t->Heart() : t->transform();
    if (VisualFXManager* fx = VisualFXManager::Instance())
      fx->SpawnVisualFX(effect, heart, heart->position(), Quaternion::identity(), time);
  }
}

// A case-sensitive substring test: a game object named "Hoplite_3" counts as "Hoplite". Renaming
// unit objects changes which troops a buff reaches.
bool NameHas(const Troop* t, const char* part) { return t->gameObject()->name.find(part) != std::string::npos; }

}  // namespace

void PopupMagicBook::Fields(engine::FieldVisitor& v) {
  SimplePopUpBase::Fields(v);
  v("prototypeBook", prototypeBook);
  v("textEmpty", textEmpty);
  v("buttonShop", buttonShop);
}

// The text is handed to SpawnGod exactly as spelled here, so it is a key and not a display name.
std::string PopupMagicBook::GodOf(MagicBookType type) {
  switch (type) {
    case MagicBookType::HermesSummon: return "Hermes";
    case MagicBookType::AchillesSummon: return "Achiles";
    case MagicBookType::TheAuraOfZeus: return "Zeus";
    default: return {};
  }
}

std::vector<BaseItem>& PopupMagicBook::MagicbookChoose() {
  return DataUtility::RoammingData().TournamentRoamingData().MagicbookChoose();
}

void PopupMagicBook::OnCreated() {
  SimplePopUpBase::OnCreated();
  // The snapshot must exist before the first refresh. It starts as all zeros, and RefreshButtons
  // would take each owned book for a new one and put it on its full cool-down.
  UpdateMagicBookOld();
  if (engine::Button* shop = buttonShop.Get()) {
    shop->onClick.AddListener([self = engine::Handle<PopupMagicBook>(this)] {
      if (PopupMagicBook* s = self.Get()) s->OnClickShop();
    });
    // No shop in a tournament battle.
    if (BattlefieldController::IsTournament()) shop->gameObject()->SetActive(false);
  }
  // Without a prototype no book buttons exist and the handles in books_ stay empty, which is why
  // the other methods check each handle before use.
  engine::Button* prototype = prototypeBook.Get();
  if (!prototype) return;
  prototype->gameObject()->SetActive(false);
  for (int i = 0; i < kStoryBooks; ++i) {
    engine::GameObject* go = engine::Instantiate(prototype->gameObject(), prototype->transform()->parent());
    if (!go) continue;
    const auto type = static_cast<MagicBookType>(i);
    go->name = "Book" + std::to_string(i);
    // Book buttons stay before the shop button.
    if (engine::Button* shop = buttonShop.Get(); shop && shop->transform()->parent() == go->transform()->parent())
      shop->transform()->SetAsLastSibling();
    BookUI& ui = books_[static_cast<size_t>(i)];
    ui.button = go->GetComponent<engine::Button>();
    // Children are found by path, so these names are a contract with the prototype. A missing
    // child leaves its handle empty and that part is simply not updated.
    if (engine::Transform* t = go->transform()->Find("CountBack/Count")) ui.count = t->gameObject()->GetComponent<engine::Text>();
    auto* widget = go->AddComponent<MagicBookItemUI>();
    if (engine::Transform* t = go->transform()->Find("Cooldown")) widget->cooldownImg = t->gameObject()->GetComponent<engine::Image>();
    if (engine::Transform* t = go->transform()->Find("Icon")) widget->image = t->gameObject()->GetComponent<engine::Image>();
    // A template cannot name an image's type (the key is the component's own).
    if (engine::Image* fill = widget->cooldownImg.Get()) fill->SetType(engine::Image::Type::Filled);
    ui.widget = widget;
    const MagicBookItem item = BookItem(type);
    widget->SetData(item.icon, type, {});
    if (engine::Transform* t = go->transform()->Find("Name"))
      if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->SetText(GameLocalize::GetText(item.name));
    if (engine::Button* b = ui.button.Get())
      b->onClick.AddListener([self = engine::Handle<PopupMagicBook>(this), i] {
        if (PopupMagicBook* s = self.Get()) s->OnClickBook(i);
      });
  }
  // Has to follow the loop: it goes through the widgets and asks each for the type that SetData
  // gave it.
  UpdateFirstCooldown();
}

void PopupMagicBook::OnActivated() {
  SimplePopUpBase::OnActivated();
  RefreshButtons(true);
}

void PopupMagicBook::Show() {
  PopupMagicBook* live = Instance();
  // Read before the base call, because afterwards the dialog may be active either way. Only a
  // dialog that was already active is refreshed here; a newly activated one is refreshed by
  // OnActivated, and doing both would restart the pop-in.
  const bool wasActive = live && live->gameObject()->activeSelf();
  SimplePopUpBase::Show();
  if (PopupMagicBook* copy = Instance(); copy && wasActive) copy->RefreshButtons(true);
}

engine::Button* PopupMagicBook::BookButton(int index) const {
  // Checked while still signed, since a negative index cast to size_t would become a huge one.
  if (index < 0 || index >= kStoryBooks) return nullptr;
  return books_[static_cast<size_t>(index)].button.Get();
}

MagicBookItemUI* PopupMagicBook::BookWidget(int index) const {
  if (index < 0 || index >= kStoryBooks) return nullptr;
  return books_[static_cast<size_t>(index)].widget.Get();
}

void PopupMagicBook::UpdateMagicBookOld() {
  for (int i = 0; i < kStoryBooks; ++i) MagicBookQttOld[static_cast<size_t>(i)] = Owned(i);
}

namespace {

engine::Image* Picture(engine::Button* b) { return b->gameObject()->GetComponent<engine::Image>(); }

// A button grows in from nothing while its picture fades in, `order` steps after the first.
void PopIn(engine::Button* b, int order) {
  // Earlier tweens are killed first, or a shrink left from CloseMe would fight the growth. The
  // third button (order 2) starts after 2 * 0.008 = 0.016 s and is full size at 0.141 s.
  engine::Transform* t = b->transform();
  engine::Tweens::Kill(t);
  const double delay = order * PopupMagicBook::kShowStaggerSeconds;
  t->SetLocalScale(Vector3::zero());
  engine::Tweens::Scale(t, 1.0f, PopupMagicBook::kShowSeconds).SetEase(engine::Ease::OutBack).SetDelay(delay).SetRealTime();
  if (engine::Image* picture = Picture(b)) {
    engine::Tweens::Kill(picture);
    picture->SetAlpha(0.0f);
    engine::Tweens::Fade(picture, 1.0f, PopupMagicBook::kShowSeconds)
        .SetEase(engine::Ease::InOutQuad)
        .SetDelay(delay)
        .SetRealTime();
  }
}

// Sets the end state of PopIn directly. Killing the tweens first keeps a half-finished one from
// overwriting the scale or alpha again.
void ShowAtOnce(engine::Button* b) {
  engine::Tweens::Kill(b->transform());
  b->transform()->SetLocalScale(Vector3::one());
  if (engine::Image* picture = Picture(b)) {
    engine::Tweens::Kill(picture);
    picture->SetAlpha(1.0f);
  }
}

}  // namespace

// Outside a tournament, owning a copy decides whether a button is shown and what it counts. In a
// tournament the chosen quantity decides both: with 5 owned and 2 chosen the button shows "2", and
// with 0 chosen it is hidden even though copies are owned. Whether it can be pressed follows
// ownership in both modes.
void PopupMagicBook::RefreshButtons(bool anim) {
  const bool tournament = BattlefieldController::IsTournament();
  bool any = false;
  // A refresh without animation keeps the last count, which still sets the delay of the shop
  // button's fade below.
  if (anim) activeBtnCount = 0;
  // Calls off a close in progress. Hidden buttons keep their shrink tweens, and their completion
  // would otherwise still close the dialog that has just been refreshed.
  closing_ = false;
  for (int i = 0; i < kStoryBooks; ++i) {
    const BookUI& ui = books_[static_cast<size_t>(i)];
    engine::Button* b = ui.button.Get();
    if (!b) continue;
    const int owned = Owned(i);
    const int chosen = tournament ? Chosen(i) : 0;
    b->SetInteractable(owned > 0);
    if (engine::Transform* img = b->transform()->Find("Icon")) img->gameObject()->SetActive(owned > 0);
    if (engine::Text* t = ui.count.Get()) t->SetText(std::to_string(tournament && chosen >= 1 ? chosen : owned));
    const bool shown = tournament ? chosen > 0 : owned > 0;
    b->gameObject()->SetActive(shown);
    if (shown && anim) PopIn(b, activeBtnCount++);
    else if (shown) ShowAtOnce(b);
    any = any || shown;
    // A book just bought or received is not ready at once.
    if (MagicBookQttOld[static_cast<size_t>(i)] == 0 && owned > 0) UpdateCooldown(static_cast<MagicBookType>(i));
  }
  // The shop button keeps its size and only fades in after the books.
  if (engine::Button* shop = buttonShop.Get()) {
    // CloseMe shrinks this button as well, so its scale has to be restored before the fade. After
    // four animated books the fade starts at 4 * 0.008 = 0.032 s.
    engine::Tweens::Kill(shop->transform());
    shop->transform()->SetLocalScale(Vector3::one());
    if (engine::Image* picture = Picture(shop)) {
      engine::Tweens::Kill(picture);
      picture->SetAlpha(0.0f);
      engine::Tweens::Fade(picture, 1.0f, kShowSeconds)
          .SetEase(engine::Ease::InOutQuad)
          .SetDelay(activeBtnCount * kShowStaggerSeconds)
          .SetRealTime();
    }
  }
  if (engine::Text* t = textEmpty.Get()) t->gameObject()->SetActive(!any);
  // Taken last, after the loop has compared old and new counts. A book going from 0 to 1 thus
  // starts its cool-down once; the next refresh compares 1 with 1, and going from 2 to 3 starts
  // nothing.
  UpdateMagicBookOld();
}

void PopupMagicBook::UpdateFirstCooldown() {
  // The dialog is built when first opened: what is left of each first cool-down counts from the battle's
  // start, not from that moment.
  const float elapsed = std::max(0.0f, BattlefieldController::timeElapsed);
  for (const BookUI& ui : books_) {
    MagicBookItemUI* w = ui.widget.Get();
    if (!w) continue;
    const float first = BookItem(w->MagicBookType()).firstCooldown;
    // With a first cool-down of 20 s and 5 s elapsed, 15 s are left and the fill is 0.75; after 30
    // s the fill is 0 and no countdown starts. Since elapsed is never negative, a positive
    // remainder means first is positive too, so the division is never by zero.
    const float left = first - elapsed;
    w->SetFillAmount(left > 0.0f ? left / first : 0.0f, false);
    if (left > 0.0f) w->UpdateCooldown(left, 0.0f);
  }
}

void PopupMagicBook::UpdateCooldown(MagicBookType type) {
  // Other types have no slot in books_, so they are turned away before the lookup.
  if (!IsStoryBook(type)) return;
  // The tutorial's first battles let a book be cast again at once.
  if (DataUtility::RoammingData().TutorialCheckpoint() < ConfigConstants::SelectMap1CheckPoint) return;
  MagicBookItemUI* w = BookWidget(static_cast<int>(type));
  if (!w) return;
  w->SetFillAmount(1.0f, false);
  w->UpdateCooldown(BookItem(type).cooldown, 0.0f);
}

bool PopupMagicBook::IsReady(MagicBookType type) const {
  // A book without a widget counts as not ready, so it cannot be cast by a tap.
  const MagicBookItemUI* w = BookWidget(static_cast<int>(type));
  return w && w->IsReady();
}

void PopupMagicBook::OnClickBook(int index) {
  const auto type = static_cast<MagicBookType>(index);
  PlayerRoammingData& record = DataUtility::RoammingData();
  // The cool-down is tested here because RefreshButtons makes a button pressable on ownership
  // alone. Nothing is spent unless all three conditions hold.
  if (!IsStoryBook(type) || !IsReady(type) || record.GetQuantityMagicBook(type) <= 0) return;
  record.AddMagicBook(type, -1);
  // The choice entry goes down in every mode, never below 0.
  for (BaseItem& item : MagicbookChoose())
    if (item.Id() == index) item.SetQuantity(std::max(0, item.Quantity() - 1));
  // Requested after both the owned count and the tournament choice have gone down, so that one
  // request covers both changes.
  DataUtility::RequestSaveRoamingData(true);
  // Stays 0 outside a tournament, which SpawnCrowdingAllies reads as having no ids to number its
  // troops with.
  int networkId = 0;
  if (BattlefieldController::IsTournament())
    if (TournamentController* t = TournamentController::Instance()) networkId = t->IncreaseNetworkId();
  ImplementBook(type, BattlefieldController::PLAYER_TEAM, BattleCameraPosition(), networkId);
  // Reads the choice quantities, so it must come after they were lowered above.
  UpdateEventRemain();
  CloseMe();
}

void PopupMagicBook::UpdateEventRemain() {
  if (!BattlefieldController::IsTournament()) return;
  // One entry with copies left is enough to keep the button as it is. An empty choice list falls
  // through and posts the event too.
  for (const BaseItem& item : MagicbookChoose())
    if (item.Quantity() > 0) return;
  EventDispatcher::Instance().PostEvent(EventID::UpdateActiveButtonMagicBook, false);
}

void PopupMagicBook::CloseMe() {
  // Shown buttons shrink away from the last (the shop) to the first; the dialog goes with the first
  // shrink that ends.
  std::vector<engine::Button*> shown;
  for (const BookUI& ui : books_)
    if (engine::Button* b = ui.button.Get(); b && b->gameObject()->activeSelf()) shown.push_back(b);
  if (engine::Button* shop = buttonShop.Get(); shop && shop->gameObject()->activeSelf()) shown.push_back(shop);
  // With nothing to shrink no tween would ever complete, so the dialog is closed directly.
  if (shown.empty()) {
    Close();
    return;
  }
  closing_ = true;
  int k = 0;
  // Going backwards gives the last button no delay. It ends at 0.075 s and closes the dialog,
  // while the fourth from the end would need 0.0825 s.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it, ++k) {
    engine::Transform* t = (*it)->transform();
    engine::Tweens::Kill(t);
    engine::Tweens::Scale(t, 0.0f, kCloseSeconds)
        .SetEase(engine::Ease::OutCirc)
        .SetDelay(k * kCloseStaggerSeconds)
        .SetRealTime()
        .OnComplete([self = engine::Handle<PopupMagicBook>(this)] {
          // Each shrink carries this callback, but the first to finish clears closing_ and the
          // rest return. A refresh in the meantime clears it as well, and the dialog then stays
          // open.
          PopupMagicBook* popup = self.Get();
          if (!popup || !popup->closing_) return;
          popup->closing_ = false;
          popup->Close();
        });
  }
}

void PopupMagicBook::OnClickShop() {
  // Opened before the coroutine starts, because the wait there ends as soon as it finds no active
  // shop panel.
  MenuUIController::OpenScreen(MenuType::Setup, PanelType::MagicShop);
  StartCoroutine(WaitMagicShop());
}

engine::Routine PopupMagicBook::WaitMagicShop() {
  // Handles are used because the wait may last long enough for a manager to be destroyed. Each one
  // resumes the same object it paused, not whatever instance exists later.
  engine::Handle<BattleHUDManager> hud(BattleHUDManager::Instance());
  engine::Handle<UnitManager> units(UnitManager::Instance());
  engine::Handle<VisualFXManager> fx(VisualFXManager::Instance());
  if (hud) hud->SetPause(true);
  if (units) units->SetPause(true);
  if (fx) fx->SetPause(true);
  // The shop may be registered as a menu or as a dialog, so both lists are searched. If the setup
  // manager is gone the wait ends, so the battle is not held paused for a screen that cannot
  // return.
  co_await engine::WaitWhile([] {
    SetupSceneManager* setup = SetupSceneManager::Instance();
    if (!setup) return false;
    for (auto* m : setup->Menus())
      if (m && m->PanelType() == PanelType::MagicShop && m->gameObject()->activeInHierarchy()) return true;
    for (auto* d : setup->Dialogs())
      if (d && d->PanelType() == PanelType::MagicShop && d->gameObject()->activeInHierarchy()) return true;
    return false;
  });
  if (hud) hud->SetPause(false);
  if (units) units->SetPause(false);
  if (fx) fx->SetPause(false);
  // Brings in what was bought without replaying the pop-in, and starts the cool-down of books
  // whose count was 0 before.
  RefreshButtons(false);
}

// ---------------------------------------------------------------------------------------------------
// Spells

void PopupMagicBook::TourV2OnSpawnMagicbookVFX(VisualFXBehaviour* vfx, int teamIndex) {
  // The team tested is the caster's, not the target's: only effects of the player's own casts in a
  // running tournament battle are registered with the fog.
  if (!vfx || !InRunningTournament() || teamIndex != BattlefieldController::PLAYER_TEAM) return;
  if (FogOfWar* fog = FogOfWar::Instance()) fog->RegisterMagicbookArtifactVFX(vfx);
}

engine::Routine PopupMagicBook::SpawnArrowRainning(float minPercent, float maxPercent, int teamTarget,
                                                   float hunterAnti, int teamUse) {
  // The targets are listed once at the start, so troops that join later are not picked by this
  // rain.
  std::vector<engine::Handle<Troop>> targets;
  if (UnitManager* units = UnitManager::Instance())
    for (Troop* t : units->FindTroopsAll(teamTarget)) targets.emplace_back(t);
  engine::RandomStream& rng = engine::Random::Simulation();
  float t = 0.0f, wait = 0.0f;
  while (true) {
    if (!targets.empty()) {
      // One random pick per pass, checked again because the list may be out of date. A fallen pick
      // is not replaced by another, so the rain thins out as targets die.
      engine::Handle<Troop> pick = targets[static_cast<size_t>(rng.Range(0, static_cast<int>(targets.size())))];
      Troop* troop = pick.Get();
      if (troop && troop->IsAlive() && troop->TeamIndex() == teamTarget)
        TourV2OnSpawnMagicbookVFX(SpawnRainShot("LinearArrow", pick, minPercent, maxPercent, hunterAnti), teamUse);
    }
    // Waits for the time drawn in the previous pass; the first pass has none and waits a single
    // frame.
    if (wait > 0.0f) co_await engine::WaitSeconds{wait};
    else co_await engine::NextFrame{};
    // Each gap lies between 0.02 and 0.10 s, about 0.06 s on average, which makes roughly 83
    // passes in 5 s. The time is summed from the drawn gaps and not read from a clock.
    wait = rng.value() * 0.08f + 0.02f;
    t += wait;
    if (t >= kArrowRainSeconds) break;
  }
}

engine::Routine PopupMagicBook::SpawnCrowdingAllies(float numberBowman, float numberHoplite, float numberCyclops,
                                                    uint8_t team, int networkId) {
  std::vector<engine::Handle<Troop>> squad;
  engine::RandomStream& rng = engine::Random::Simulation();
  struct Kind {
    const char* name;
    float count;
  };
  for (const Kind& kind : {Kind{"Bowman", numberBowman}, Kind{"Hoplite", numberHoplite}, Kind{"Cyclops", numberCyclops}}) {
    const UnitBattleStats stats = UnitSheetLoader::LoadBattleStats(kind.name) * 1.25f;
    // The count is a float and a fraction adds a whole troop: 2.5 passes for n = 0, 1 and 2 and
    // asks for three.
    for (int n = 0; static_cast<float>(n) < kind.count; ++n) {
      UnitManager* units = UnitManager::Instance();
      // Ends the whole routine, so troops already placed get neither the attack order nor the
      // expiry below.
      if (!units) co_return;
      const Vector3 at = Vector3::left() * 42.0f + Vector3::forward() * rng.Range(-5.0f, 5.0f);
      Troop* t = units->SpawnTroopStandard(kind.name, team, at, Quaternion::LookRotation(Vector3::right()), stats, {},
                                           0, 0.0f, TroopEnamelStyle::Stonned, true, false, networkId);
      if (t) squad.emplace_back(t);
      // Numbers the squad upwards from the cast's id: 7 gives 7, 8, 9 and so on. The id moves on
      // even when a spawn returned nothing, and 0 stays 0 for the whole squad.
      if (networkId >= 1) ++networkId;
      co_await engine::WaitSeconds{rng.Range(0.0f, 0.2f)};
    }
  }
  const float duration = BookItem(MagicBookType::BattlecryOfHephaestus).duration;
  SpecialArtifact* artifact = SpecialArtifact::Instance();
  // Runs only after the last spawn, so the squad attacks together and its lifetime counts from
  // here, not from each troop's own arrival. Troops lost during the spawn waits are skipped
  // through their handles.
  for (const engine::Handle<Troop>& h : squad) {
    Troop* t = h.Get();
    if (!t) continue;
    t->SetCurrentBehaviour(TroopBehaviours::Attack);
    if (artifact) artifact->StartExpire(t, kExpireEffect, duration);
  }
}

void PopupMagicBook::ImplementBook(MagicBookType magicBookType, int teamUse, Vector3 camPos, int networkId) {
  // Recorded for casts of both sides and before the type is examined, so an unsupported type is
  // remembered too.
  lastTeamUse = teamUse;
  lastNetworkId = networkId;
  const bool player = teamUse == BattlefieldController::PLAYER_TEAM;
  // The dialog belongs to the player, so a cast by the other side must not touch its cool-downs.
  if (player)
    if (PopupMagicBook* popup = Instance()) popup->UpdateCooldown(magicBookType);
  const MagicBookItem item = BookItem(magicBookType);
  UnitManager* units = UnitManager::Instance();
  switch (magicBookType) {
    case MagicBookType::DeerhornsArtemis:
      BuffSide(teamUse, [](Troop* t) { return t->unitType == UnitType::Hunter; }, TroopSpellBuff::ChangeSpeed,
               item.GetStat("meat_percent", true, false), item.GetStat("time"), "SparkleRed");
      break;
    case MagicBookType::TheseussCourage:
      BuffSide(teamUse, [](Troop* t) { return NameHas(t, "SwordMan"); }, TroopSpellBuff::ChangeDamage,
               item.GetStat("damage_percent", true, false), item.GetStat("time"), "SparkleBlue");
      break;
    case MagicBookType::BestowOfAthena:
      BuffSide(teamUse, [](Troop* t) { return NameHas(t, "Hoplite"); }, TroopSpellBuff::ChangeDamage,
               item.GetStat("damage_percent", true, false), item.GetStat("time"), "SparkleYellow");
      break;
    case MagicBookType::SpellOfHera:
      BuffSide(teamUse, [](Troop*) { return true; }, TroopSpellBuff::ChangeDamage,
               item.GetStat("damage_percent", true, false), item.GetStat("time"), "SparkleYellow", true);
      break;
    case MagicBookType::ArrowOfPhiloctetes: {
      const int target = player ? BattlefieldController::BOT_TEAM : BattlefieldController::PLAYER_TEAM;
      // Hosted by UnitManager because this method is static and the player's dialog closes right
      // after the cast, while the rain goes on for seconds.
      if (units)
        units->StartCoroutine(SpawnArrowRainning(item.GetStat("min_health_percent"), item.GetStat("max_health_percent"),
                                                 target, item.GetStat("hunter_anti_percent"), teamUse));
      break;
    }
    case MagicBookType::HermesSummon:
    case MagicBookType::AchillesSummon:
    case MagicBookType::TheAuraOfZeus: {
      // Only the x of the camera position is used; the god is placed at height and depth 0.
      TroopGod* god = units ? units->SpawnGod(GodOf(magicBookType), static_cast<uint8_t>(teamUse),
                                              Vector3(camPos.x, 0.0f, 0.0f), networkId, false)
                            : nullptr;
      if (god)
        if (SpecialArtifact* artifact = SpecialArtifact::Instance()) artifact->StartExpire(god, kExpireEffect, item.duration);
      break;
    }
    case MagicBookType::BattlecryOfHephaestus:
      if (units)
        units->StartCoroutine(SpawnCrowdingAllies(item.GetStat("number_bowman"), item.GetStat("number_hoplite"),
                                                  item.GetStat("number_cyclops"), static_cast<uint8_t>(teamUse),
                                                  networkId));
      break;
    default:
      Log::Error("[MagicBook] MagicBook not implement: " + MagicBookTypeName(magicBookType));
      // Leaves before the event and the tracking below, so a type with no spell is not reported as
      // used.
      return;
  }
  // Reached by each handled book, even when the spell found no troop to act on.
  if (player) EventDispatcher::Instance().PostEvent(EventID::UseMagicBook, magicBookType);
  if (player && InRunningTournament()) TourV2Tracking::LogUseMagicbook(magicBookType);
}

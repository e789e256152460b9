#include "battle/ui/PopupMagicBook.h"

#include <algorithm>

#include "battle/BattlefieldController.h"
#include "battle/managers/TeamManager.h"
#include "battle/managers/UnitManager.h"
#include "battle/ui/VisualFXManager.h"
#include "battle/units/Troop.h"
#include "battle/units/TroopGod.h"
#include "core/EventDispatcher.h"
#include "core/GameLocalize.h"
#include "core/Log.h"
#include "core/PathObjectConstants.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "data/assets/MagicBookAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(PopupMagicBook, "PopupMagicBook");

namespace {

constexpr float kExpireEffectSeconds = 2.0f;

MagicBookItem BookItem(MagicBookType type) {
  const MagicBookAsset* asset =
      engine::Resources::Load<MagicBookAsset>(std::string(PathObjectConstants::GetMagicBookData()));
  return asset ? asset->GetItem(type) : MagicBookItem{};
}

bool IsStoryBook(MagicBookType type) {
  return static_cast<int>(type) >= 0 && static_cast<int>(type) < PopupMagicBook::kStoryBooks;
}

}  // namespace

void PopupMagicBook::Fields(engine::FieldVisitor& v) {
  SimplePopUpBase::Fields(v);
  v("prototypeBook", prototypeBook);
  v("textEmpty", textEmpty);
}

std::string PopupMagicBook::GodOf(MagicBookType type) {
  switch (type) {
    case MagicBookType::HermesSummon: return "Hermes";
    case MagicBookType::AchillesSummon: return "Achiles";
    case MagicBookType::TheAuraOfZeus: return "Zeus";
    default: return {};
  }
}

void PopupMagicBook::OnCreated() {
  SimplePopUpBase::OnCreated();
  engine::Button* prototype = prototypeBook.Get();
  if (!prototype) return;
  prototype->gameObject()->SetActive(false);
  for (int i = 0; i < kStoryBooks; ++i) {
    engine::GameObject* go = engine::Instantiate(prototype->gameObject(), prototype->transform()->parent());
    if (!go) continue;
    const auto type = static_cast<MagicBookType>(i);
    go->name = "Book" + std::to_string(i);
    BookUI& ui = books_[static_cast<size_t>(i)];
    ui.button = go->GetComponent<engine::Button>();
    if (engine::Transform* t = go->transform()->Find("CountBack/Count")) ui.count = t->gameObject()->GetComponent<engine::Text>();
    if (engine::Transform* t = go->transform()->Find("Cooldown")) ui.cooldown = t->gameObject()->GetComponent<engine::Image>();
    // A template cannot name an image's type (the key is the component's own).
    if (engine::Image* fill = ui.cooldown.Get()) fill->SetType(engine::Image::Type::Filled);
    const MagicBookItem item = BookItem(type);
    if (engine::Transform* t = go->transform()->Find("Name"))
      if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->SetText(GameLocalize::GetText(item.name));
    if (engine::Transform* t = go->transform()->Find("Icon"))
      if (auto* image = t->gameObject()->GetComponent<engine::Image>()) image->SetSprite(item.icon);
    if (engine::Button* b = ui.button.Get())
      b->onClick.AddListener([self = engine::Handle<PopupMagicBook>(this), i] {
        if (PopupMagicBook* s = self.Get()) s->OnClickBook(i);
      });
  }
}

void PopupMagicBook::OnActivated() {
  SimplePopUpBase::OnActivated();
  RefreshButtons();
}

void PopupMagicBook::Update() {
  const double now = engine::Time::time();
  for (size_t i = 0; i < books_.size(); ++i) {
    engine::Image* fill = books_[i].cooldown.Get();
    if (!fill) continue;
    const double left = readyAt_[i] - now;
    fill->SetFillAmount(left > 0.0 && cooldownLen_[i] > 0.0 ? static_cast<float>(left / cooldownLen_[i]) : 0.0f);
  }
}

engine::Button* PopupMagicBook::BookButton(int index) const {
  if (index < 0 || index >= kStoryBooks) return nullptr;
  return books_[static_cast<size_t>(index)].button.Get();
}

void PopupMagicBook::RefreshButtons() {
  PlayerRoammingData& record = DataUtility::RoammingData();
  bool any = false;
  for (int i = 0; i < kStoryBooks; ++i) {
    const BookUI& ui = books_[static_cast<size_t>(i)];
    engine::Button* b = ui.button.Get();
    if (!b) continue;
    const int owned = record.GetQuantityMagicBook(static_cast<MagicBookType>(i));
    b->SetInteractable(owned > 0);
    b->gameObject()->SetActive(owned > 0);
    if (engine::Text* t = ui.count.Get()) t->SetText(std::to_string(owned));
    any = any || owned > 0;
  }
  if (engine::Text* t = textEmpty.Get()) t->gameObject()->SetActive(!any);
  Update();
}

void PopupMagicBook::UpdateCooldown(MagicBookType type) {
  if (!IsStoryBook(type)) return;
  const auto i = static_cast<size_t>(type);
  cooldownLen_[i] = BookItem(type).cooldown;
  readyAt_[i] = engine::Time::time() + cooldownLen_[i];
  Update();
}

bool PopupMagicBook::IsReady(MagicBookType type) const {
  if (!IsStoryBook(type)) return false;
  return engine::Time::time() >= readyAt_[static_cast<size_t>(type)];
}

void PopupMagicBook::OnClickBook(int index) {
  const auto type = static_cast<MagicBookType>(index);
  PlayerRoammingData& record = DataUtility::RoammingData();
  if (!IsStoryBook(type) || !IsReady(type) || record.GetQuantityMagicBook(type) <= 0) return;
  record.AddMagicBook(type, -1);
  DataUtility::RequestSaveRoamingData(true);
  engine::Vector3 camPos;
  if (engine::Camera* cam = engine::Camera::main()) camPos = cam->transform()->position();
  ImplementBook(type, BattlefieldController::PLAYER_TEAM, camPos, 0);
  Close();
}

engine::Routine PopupMagicBook::ExpireTroop(engine::Handle<Troop> troop, float time) {
  co_await engine::WaitSeconds{time};
  Troop* t = troop.Get();
  if (!t || !t->gameObject()->activeInHierarchy()) co_return;
  if (VisualFXManager* fx = VisualFXManager::Instance())
    fx->SpawnVisualFX(kExpireEffect, t->transform(), t->transform()->position(),
                      engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f), kExpireEffectSeconds);
  t->SetActive(false);
}

void PopupMagicBook::ImplementBook(MagicBookType magicBookType, int teamUse, engine::Vector3 camPos, int networkId) {
  const bool player = teamUse == BattlefieldController::PLAYER_TEAM;
  if (player)
    if (PopupMagicBook* popup = Instance()) popup->UpdateCooldown(magicBookType);
  const MagicBookItem item = BookItem(magicBookType);
  const std::string god = GodOf(magicBookType);
  if (!god.empty()) {
    UnitManager* units = UnitManager::Instance();
    TroopGod* spawned = units ? units->SpawnGod(god, static_cast<uint8_t>(teamUse), engine::Vector3(camPos.x, 0.0f, 0.0f),
                                                networkId, false)
                              : nullptr;
    if (spawned) units->StartCoroutine(ExpireTroop(engine::Handle<Troop>(spawned), item.duration));
  } else if (IsStoryBook(magicBookType)) {
    Log::Info("[MagicBook] " + MagicBookTypeName(magicBookType) + " has no spell yet");
  } else {
    Log::Error("[MagicBook] MagicBook not implement: " + MagicBookTypeName(magicBookType));
    return;
  }
  if (player) EventDispatcher::Instance().PostEvent(EventID::UseMagicBook, magicBookType);
}

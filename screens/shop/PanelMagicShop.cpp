/*
 * Sells story books for coins and shows the chosen one. One index ties everything together: the
 * position of a toggle is also the book's index in the asset and its MagicBookType value, so the
 * toggles must stay in that order. A toggle change goes through Select, which stores the index and
 * calls Refresh; a purchase changes the save record and calls Refresh as well. Refresh rebuilds
 * all texts from the asset and the save, so no view state has to be kept in step by hand.
 */
#include "screens/shop/PanelMagicShop.h"

#include "abilities/MagicBookType.h"
#include "abilities/kinds/SupportAbilities.h"
#include "battle/managers/UnitSheetLoader.h"
#include "core/BaseData.h"
#include "core/GameLocalize.h"
#include "core/PathObjectConstants.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/common/ScreenMessage.h"
#include "screens/common/UIEffectContextRenderer.h"

ENGINE_REGISTER_COMPONENT(PanelMagicShop, "PanelMagicShop");

namespace {
// The cast gives null for an object whose transform is not a RectTransform; MoveAnchor accepts
// that null and does nothing.
engine::RectTransform* Rect(engine::GameObject* go) {
  return go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
}

// The path may go down several levels, as in "Quantity/Text - Quantity". A missing child or
// component gives null, and the callers then skip that part of the row.
template <class T>
T* ChildOf(engine::Transform* parent, const char* path) {
  engine::Transform* t = parent ? parent->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// Formats through StringFormat because std::to_string on a float prints six decimals, for example
// 2.500000 for 2.5.
std::string Num(float v) { return GameLocalize::StringFormat("{0}", v); }

void MoveAnchor(engine::RectTransform* rect, engine::Vector2 from, engine::Vector2 to) {
  if (!rect) return;
  // Stops a slide still running on this rect, so that two tweens do not pull it to different
  // places when the menu is reopened quickly.
  engine::Tweens::Kill(rect);
  rect->SetAnchoredPosition(from);
  engine::Tweens::AnchorPos(rect, to, PanelMagicShop::kDuration);
}
}  // namespace

void PanelMagicShop::Fields(engine::FieldVisitor& v) {
  SimpleMenuBase::Fields(v);
  v("detailsGroup", detailsGroup);
  v("contentsGroup", contentsGroup);
  v("textTitle", textTitle);
  v("textDescription", textDescription);
  v("buttonBuy", buttonBuy);
  v("togglesItem", togglesItem);
}

// Looked up on each use instead of being kept in a field; callers must handle null.
const MagicBookAsset* PanelMagicShop::Books() const {
  return BaseData::Instance().GetDataFromResources<MagicBookAsset>(PathObjectConstants::GetMagicBookData(), true);
}

void PanelMagicShop::OnCreated() {
  SimpleMenuBase::OnCreated();
  // The listeners capture a handle, not this, and resolve it on each call, so a call that comes
  // when the panel no longer resolves does nothing.
  engine::Handle<PanelMagicShop> self(this);
  for (size_t i = 0; i < togglesItem.size(); ++i)
    if (engine::Toggle* t = togglesItem[i].Get())
      t->onValueChanged.AddListener([self, index = static_cast<int>(i)](bool) {
        if (PanelMagicShop* p = self.Get()) p->Select(index);
      });
  if (engine::Button* b = buttonBuy.Get())
    b->onClick.AddListener([self] {
      if (PanelMagicShop* p = self.Get()) p->OnClickBuy();
    });
  // The resting places are read once here, before any slide has moved the groups. Read in
  // OnActivated, they could be taken in the middle of a tween and the layout would drift with each
  // opening.
  if (engine::RectTransform* r = Rect(detailsGroup.Get())) detailGroupAnchor = r->anchoredPosition();
  if (engine::RectTransform* r = Rect(contentsGroup.Get())) contentsGroupAnchor = r->anchoredPosition();
}

void PanelMagicShop::OnActivated() {
  SimpleMenuBase::OnActivated();
  if (selectedId >= 0 && static_cast<size_t>(selectedId) < togglesItem.size())
    if (engine::Toggle* t = togglesItem[static_cast<size_t>(selectedId)].Get()) t->SetIsOn(true, false);
  Refresh();
  // Registered only while the menu is shown. The id is kept because OnDeactivated needs it to
  // remove this same listener; without that, each opening would add one more Refresh per event.
  refreshListener_ = OnRefesh.AddListener([self = engine::Handle<PanelMagicShop>(this)] {
    if (PanelMagicShop* p = self.Get()) p->Refresh();
  });
  // The two groups close in from opposite sides. With kDistance 200 and both anchors at y 50, the
  // details start at y 250 and the contents at y -150, and both end at 50.
  MoveAnchor(Rect(detailsGroup.Get()), {detailGroupAnchor.x, detailGroupAnchor.y + kDistance}, detailGroupAnchor);
  MoveAnchor(Rect(contentsGroup.Get()), {contentsGroupAnchor.x, contentsGroupAnchor.y - kDistance}, contentsGroupAnchor);
}

void PanelMagicShop::OnDeactivated() {
  SimpleMenuBase::OnDeactivated();
  OnRefesh.RemoveListener(refreshListener_);
  refreshListener_ = 0;
}

void PanelMagicShop::Select(int index) {
  selectedId = index;
  Refresh();
}

void PanelMagicShop::Refresh() {
  const MagicBookAsset* books = Books();
  if (!books || !DataUtility::IsValidRoamingData()) return;
  PlayerRoammingData& save = DataUtility::RoammingData();
  // A negative selectedId means that no book is chosen: the details are hidden and their texts are
  // left alone, while the rows below are still refreshed.
  if (engine::GameObject* details = detailsGroup.Get()) details->SetActive(selectedId >= 0);
  if (selectedId >= 0) {
    const MagicBookItem item = books->GetItem(selectedId);
    if (engine::Text* t = textTitle.Get()) t->SetText(GameLocalize::GetText(item.name));
    if (engine::Text* t = textDescription.Get()) t->SetText(GetDescription(item));
  }
  for (size_t i = 0; i < togglesItem.size(); ++i) {
    engine::Toggle* toggle = togglesItem[i].Get();
    if (!toggle) continue;
    const MagicBookItem item = books->GetItem(static_cast<int>(i));
    const int owned = save.GetQuantityMagicBook(static_cast<MagicBookType>(i));
    engine::Transform* row = toggle->transform();
    if (engine::Text* cost = ChildOf<engine::Text>(row, "Text - Cost")) cost->SetText(std::to_string(item.price));
    if (engine::Text* qty = ChildOf<engine::Text>(row, "Quantity/Text - Quantity")) qty->SetText(std::to_string(owned));
    // The count is hidden at zero owned copies and comes back with the first purchase, since this
    // runs for both cases.
    if (engine::Transform* group = row->Find("Quantity")) group->gameObject()->SetActive(owned > 0);
    if (engine::Image* icon = ChildOf<engine::Image>(row, "Icon")) icon->SetSprite(item.icon);
  }
}

// The values go into the translated pattern by position, so the argument order in each case must
// match the placeholders of that book's text in every language.
std::string PanelMagicShop::GetDescription(const MagicBookItem& item) {
  const std::string pattern = GameLocalize::GetText(item.description);
  auto stat = [&item](const char* key, bool percent) { return Num(item.GetStat(key, true, percent)); };
  // A summoned helper stays the book's duration unless the book names its own "time".
  auto time = [&item, &stat] {
    for (const StatValue& s : item.Stats())
      if (s.key == "time") return stat("time", true);
    // A book with duration 20 and no "time" entry shows 20; with such an entry, the stat is shown
    // instead.
    return Num(item.duration);
  };
  switch (item.MagicBookType) {
    case MagicBookType::DeerhornsArtemis:
      return GameLocalize::StringFormat(pattern, stat("meat_percent", false), stat("time", true));
    case MagicBookType::TheseussCourage:
    case MagicBookType::BestowOfAthena:
    case MagicBookType::SpellOfHera:
      return GameLocalize::StringFormat(pattern, stat("damage_percent", false), stat("time", true));
    case MagicBookType::HermesSummon: {
      const float damage = UnitSheetLoader::LoadBattleStats("Hermes").attackDamage;
      // Stays 0 when the prefab cannot be loaded or holds no skill, so the text is still built.
      float cooldown = 0.0f;
      // A template whose one skill is not yet the healing kind still heals on that skill's cooldown.
      if (engine::GameObject* hermes = engine::LoadPrefab("UnitsPrefabs/Hermes")) {
        if (const HealingSalve* heal = hermes->GetComponentInChildren<HealingSalve>(true))
          cooldown = heal->Cooldown();
        else if (const Ability* skill = hermes->GetComponentInChildren<Ability>(true))
          cooldown = skill->Cooldown();
      }
      return GameLocalize::StringFormat(pattern, time(), Num(damage), Num(cooldown));
    }
    case MagicBookType::AchillesSummon:
    case MagicBookType::TheAuraOfZeus:
      return GameLocalize::StringFormat(pattern, time());
    case MagicBookType::BattlecryOfHephaestus:
      return GameLocalize::StringFormat(pattern, stat("number_cyclops", true), stat("number_hoplite", true),
                                        stat("number_bowman", true), time());
    default:
      // Books without a case get their text as it is, with no values filled in.
      return pattern;
  }
}

void PanelMagicShop::OnClickBuy() {
  const MagicBookAsset* books = Books();
  if (!books || selectedId < 0) return;
  const MagicBookItem item = books->GetItem(selectedId);
  PlayerRoammingData& save = DataUtility::RoammingData();
  // The exact price is enough: with 100 coins a book for 100 is sold and leaves 0, while 99 coins
  // only bring up the notice.
  if (save.Money() < item.price) {
    ScreenMessage::NotEnoughCoins();
    return;
  }
  // Set ahead of the money and book changes, so that code reading Source during them finds this
  // shop's tag.
  DataUtility::Source = kSource;
  save.SetMoney(save.Money() - item.price);
  save.AddMagicBook(static_cast<MagicBookType>(selectedId), 1);
  // Requested after both changes, so that the saved record never holds the payment without the
  // book.
  DataUtility::RequestSaveRoamingData(true);
  if (UIEffectContextRenderer* fx = UIEffectContextRenderer::Current()) fx->EmitCoinSpend(item.price, 1);
  Refresh();
}

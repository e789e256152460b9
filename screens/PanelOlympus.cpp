/*
 * Lists the Olympus stages with the coins still to be won in each and starts a battle in the one
 * clicked. The entries are copies of a template button, made once from the stage asset. While the
 * menu is active, a coroutine refreshes them each second and refills a stage whose reset time has
 * come. The coins left live in the saved map data and the window they belong to in PlayerPrefs;
 * SetMaxCoinDrop writes both, which keeps them in step.
 */
#include "screens/PanelOlympus.h"

#include <charconv>

#include "battle/BattlefieldController.h"
#include "battle/DifficultyType.h"
#include "battle/GameModeType.h"
#include "core/BaseData.h"
#include "core/GameLocalize.h"
#include "core/Log.h"
#include "core/PathObjectConstants.h"
#include "core/SceneNameConstants.h"
#include "core/TimeManager.h"
#include "core/screens/PanelController.h"
#include "core/screens/PanelLoading.h"
#include "data/ConfigConstants.h"
#include "data/DataUtility.h"
#include "data/MapUserRomaingData.h"
#include "data/PlayerRoammingData.h"
#include "data/SaveClock.h"
#include "data/assets/OlympusAsset.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/localisation/TextCase.h"

ENGINE_REGISTER_COMPONENT(PanelOlympus, "PanelOlympus");

namespace {
std::string LastDayKey(int stageIndex) {
  std::string key = PanelOlympus::kLastDayPrefix;
  key.append(std::to_string(stageIndex));
  return key;
}

const OlympusAsset* Asset() {
  return BaseData::Instance().GetDataFromResources<OlympusAsset>(PathObjectConstants::GetOlympushData(), true);
}

// Gives 0 for a missing asset or an index outside its stages.
int CoinPerDay(const OlympusAsset* asset, int stageIndex) {
  if (asset && stageIndex >= 0 && static_cast<size_t>(stageIndex) < asset->stages.size())
    return asset->stages[static_cast<size_t>(stageIndex)].coinPerDay;
  return 0;
}

// The component on the entry's named child, or null when the entry, the child or the component is
// missing.
template <class T>
T* Child(engine::Button* entry, const char* name) {
  engine::Transform* t = entry ? entry->transform()->Find(name) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

// Static, as the mode selection asks for it without an Olympus panel; hence it fetches the asset
// itself and does not use olympusData.
int PanelOlympus::GetMaxCoinDrop(int stageIndex) {
  return DataUtility::RoammingData().MapUserRomaingData().GetCoinRemainOlympus(stageIndex,
                                                                                CoinPerDay(Asset(), stageIndex));
}

// Also records the current window as the stage's day, so the next refill is counted from the
// window in which the coins last changed. A negative remainder is stored as 0.
void PanelOlympus::SetMaxCoinDrop(int stageIndex, int coinRemain) {
  DataUtility::RoammingData().MapUserRomaingData().SetCoinRemainOlympus(stageIndex, coinRemain < 0 ? 0 : coinRemain);
  UpdateOlympusLastDay(stageIndex);
}

// Windows are counted from the start of the day, and the division rounds up. With a day start of
// 1000 and a window of 100, a now of 1250 gives ahead 3 and the start 1200; exactly 1200 gives
// ahead 2 and 1100; 1000 itself gives ahead 0 and 900. Returns 0 without a clock.
int64_t PanelOlympus::CurrentWindowStartSeconds() {
  const TimeManager* clock = SaveClock::Local();
  if (!clock) return 0;
  const int64_t window = ConfigConstants::OlympusResetDuration;
  const int64_t dayStart = clock->StartTimeOfDaySeconds();
  const int64_t now = clock->NowInSeconds();
  // The first boundary at or after now, less one window: at a boundary instant, the window ending there.
  const int64_t ahead = now > dayStart ? (now - dayStart + window - 1) / window : 0;
  return dayStart + (ahead - 1) * window;
}

// The start of the current window as a date, the instant that UpdateOlympusLastDay records, not
// the end of the window.
DateTime PanelOlympus::GetNextTimeReset() { return TimeManager::GetDateTimeFromSeconds(CurrentWindowStartSeconds()); }

int64_t PanelOlympus::OlympusLastDaySeconds(int stageIndex) {
  const std::string text = engine::PlayerPrefs::GetString(LastDayKey(stageIndex));
  int64_t seconds = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
  // The whole text must be a number of 0 or more, so "12x" is refused. A stage with no usable day
  // counts as belonging to the current window, and its refill falls due when that window ends.
  if (text.empty() || ec != std::errc() || ptr != end || seconds < 0) return CurrentWindowStartSeconds();
  return seconds;
}

DateTime PanelOlympus::GetOlympusLastDay(int stageIndex) {
  return TimeManager::GetDateTimeFromSeconds(OlympusLastDaySeconds(stageIndex));
}

// Stores the start of the window rather than the present time, so refills fall on the window
// boundaries whatever the hour of play.
void PanelOlympus::UpdateOlympusLastDay(int stageIndex) {
  engine::PlayerPrefs::SetString(LastDayKey(stageIndex), std::to_string(CurrentWindowStartSeconds()));
}

std::string PanelOlympus::CoinText(int coins) {
  return GameLocalize::StringFormat("{0}: {1}", GameLocalize::GetText("MAX_REWARD"), coins);
}

std::string PanelOlympus::CooldownText(int64_t secondsLeft) {
  // Clamped before the remainder, which would keep a negative sign. Whole days drop out below:
  // 90000 s, or 25 hours, shows as one hour, and exactly 24 hours shows as zero.
  if (secondsLeft < 0) secondsLeft = 0;
  secondsLeft %= 24 * 3600;  // the hours part of the span
  return GameLocalize::StringFormat("{0}: {1}", platform::UpperText(GameLocalize::GetText("RESET_AFTER")),
                                    TimeManager::FormatSecondsToHHMMSS(secondsLeft));
}

void PanelOlympus::Fields(engine::FieldVisitor& v) {
  SimpleMenuBase::Fields(v);
  v("prototypeEntryButton", prototypeEntryButton);
}

void PanelOlympus::OnCreated() {
  SimpleMenuBase::OnCreated();
  olympusData = Asset();
  engine::Button* proto = prototypeEntryButton.Get();
  if (!proto) return;
  // The template serves only to be copied and stays hidden, even when there is no asset and so no
  // entries.
  proto->gameObject()->SetActive(false);
  items.clear();
  if (!olympusData) return;
  for (size_t s = 0; s < olympusData->stages.size(); ++s) {
    const OlympusStage& stage = olympusData->stages[s];
    engine::GameObject* copy = engine::Instantiate(proto->gameObject(), proto->transform()->parent(), false);
    copy->name = "Entry" + std::to_string(s);
    auto* button = copy->GetComponent<engine::Button>();
    // The icons are vector art: the template's size is theirs.
    if (engine::Image* icon = Child<engine::Image>(button, "Image - Icon")) {
      icon->SetSprite(stage.icon);
      if (auto* rect = dynamic_cast<engine::RectTransform*>(icon->transform())) {
        engine::Vector2 p = rect->anchoredPosition();
        // The offset is added to the position copied from the template, so a stage with offset 0
        // keeps the template's place.
        p.x += stage.iconOffsetX;
        rect->SetAnchoredPosition(p);
      }
    }
    if (engine::Text* text = Child<engine::Text>(button, "Text - Description"))
      text->SetText(GameLocalize::GetText(stage.description));
    const int index = static_cast<int>(s);
    button->onClick.AddListener([self = engine::Handle<PanelOlympus>(this), index] {
      if (PanelOlympus* p = self.Get()) p->ChoosenLevel(index);
    });
    // Decided once per menu object: a refill while it lives does not re-enable the entry.
    button->SetInteractable(GetMaxCoinDrop(index) > 0);
    // Added in stage order, so an entry's place in items is its stage index; OnActivated and
    // RefreshEntries rely on that.
    items.emplace_back(button);
    copy->SetActive(true);
  }
}

void PanelOlympus::OnActivated() {
  SimpleMenuBase::OnActivated();
  // Looked up again at each opening, so the descriptions follow a language changed since the
  // entries were made.
  if (olympusData)
    for (size_t s = 0; s < items.size() && s < olympusData->stages.size(); ++s)
      if (engine::Text* text = Child<engine::Text>(items[s].Get(), "Text - Description"))
        text->SetText(GameLocalize::GetText(olympusData->stages[s].description));
  StartCoroutine(CountDown());
}

void PanelOlympus::RefreshEntries() {
  if (!olympusData) return;
  const TimeManager* clock = SaveClock::Local();
  const int64_t now = clock ? clock->NowInSeconds() : 0;
  for (size_t s = 0; s < items.size() && s < olympusData->stages.size(); ++s) {
    const int index = static_cast<int>(s);
    const int perDay = olympusData->stages[s].coinPerDay;
    engine::Button* entry = items[s].Get();
    const int coins = GetMaxCoinDrop(index);
    if (engine::Text* text = Child<engine::Text>(entry, "Text - Coin")) text->SetText(CoinText(coins));
    engine::Text* cooldown = Child<engine::Text>(entry, "Text - Cooldown");
    // The cooldown shows while the stage is below its daily amount; a full one has nothing to wait
    // for and is skipped below.
    if (cooldown) cooldown->gameObject()->SetActive(coins < perDay);
    if (coins >= perDay) continue;
    // The end of the recorded window: a start of 1200 with a window of 100 refills at 1300.
    const int64_t resetAt = OlympusLastDaySeconds(index) + ConfigConstants::OlympusResetDuration;
    if (cooldown) cooldown->SetText(CooldownText(resetAt - now));
    if (now >= resetAt) {
      // The labels above were written from the old count, so the refilled coins appear, and the
      // cooldown goes, at the next refresh a second later.
      SetMaxCoinDrop(index, perDay);
      Log::Info("<b>Reset olympus stage </b>" + std::to_string(index + 1));
    }
  }
}

engine::Routine PanelOlympus::CountDown() {
  // Ends by itself once the menu is inactive, and OnActivated starts a new one. The refresh comes
  // before the wait, so the entries are not left stale for the first second.
  while (gameObject()->activeInHierarchy()) {
    RefreshEntries();
    // Waits in real time, so a changed time scale does not slow the count.
    co_await engine::WaitRealtime(1.0);
  }
}

void PanelOlympus::ChoosenLevel(int index) {
  PanelController* panels = PanelController::Instance();
  // The loading cover is optional: without it the battle still loads.
  if (PanelLoading* loading = panels ? panels->PanelLoading() : nullptr) {
    loading->Open(0.0f);
    loading->SetProgressValue(0.0f);
  }
  // The battle scene's settings, static so that they outlast this menu, and set before the load.
  // The difficulty is written too, or one left from an earlier battle would remain.
  BattlefieldController::StageIndex = index;
  BattlefieldController::ModeIndex = static_cast<int>(GameModeType::Olympus);
  BattlefieldController::DifficultyIndex = static_cast<int>(DifficultyType::NONE);
  engine::SceneManager::LoadScene(SceneNameConstants::Battle);
}

#include "app/AutoPlayEveryBattle.h"

#include <any>
#include <string>
#include <string_view>

#include "battle/AutoPlayer.h"
#include "core/EventDispatcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialAsset.h"

namespace {
constexpr std::string_view kListener = "AutoPlayEveryBattle";

// Lets the first-play guide lead: the automatic player waits while a guide step shows, and while the guide
// is part-way through steps it has not yet stored a checkpoint for (a guided battle won early by the
// automatic player would end before those steps and send the guide back to them forever).
class AutoPlayGuideGate : public engine::Behaviour {
 public:
  engine::Handle<AutoPlayer> player;
  void Update() override {
    AutoPlayer* p = player.Get();
    if (!p) return;
    const bool hold = GuideLeads();
    if (p->enabled() == hold) p->SetEnabled(!hold);
  }

 private:
  static bool GuideLeads() {
    Tutorial* guide = Tutorial::Instance();
    if (!guide || !guide->gameObject()->activeInHierarchy()) return false;
    if (guide->IsDoing()) return true;
    const TutorialAsset* steps = guide->TutData();
    const int step = guide->CurrentStepIndex();
    return steps && step >= 0 && step < static_cast<int>(steps->steps.size()) &&
           step > DataUtility::RoammingData().TutorialCheckpoint();
  }
};
}  // namespace

AutoPlayEveryBattle::AutoPlayEveryBattle(bool useBooks) : useBooks_(useBooks) {
  EventDispatcher::Instance().RegisterListener(EventID::StarGame, this, kListener,
                                               [this](engine::Component*, const std::any&) { Join(); });
}

void AutoPlayEveryBattle::Join() {
  // Created in the battle scene, so it goes with it.
  engine::GameObject* go = engine::GameObject::Create("AutoPlayer");
  AutoPlayer* player = go->AddComponent<AutoPlayer>();
  player->useBooks = useBooks_;
  go->AddComponent<AutoPlayGuideGate>()->player = player;
  ++joined_;
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  engine::Debug::Log("[App] autoplay joins the battle in " + (scene ? scene->name() : std::string("?")));
}

AutoPlayEveryBattle::~AutoPlayEveryBattle() {
  EventDispatcher::Instance().RemoveListener(EventID::StarGame, this, kListener);
}

/*
 * Fills the defeat dialog from a PopupDefeatData and holds its two callbacks until a button is
 * tapped. SetData stores the callbacks, OnCreated wires the buttons to OnAgain and OnContinue, and
 * both send their callback through the interstitial step under one ad location. The fire ember
 * effect runs apart from this, as a delayed coroutine tied to the dialog being active.
 */
#include "battle/ui/PopupDefeat.h"

#include "battle/ui/PopupAds.h"
#include "battle/ui/PopupDefeatData.h"
#include "core/GameLocalize.h"
#include "core/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "screens/common/UIEffectContextRenderer.h"
#include "platform/localisation/TextCase.h"

ENGINE_REGISTER_COMPONENT(PopupDefeat, "PopupDefeat");

namespace {

constexpr const char* kLocationDefeat = "defeat";

std::string Upper(std::string_view text) { return platform::UpperText(text); }

void RunAfterInterstitial(const std::function<void()>& action) {
  // A copy: the dialog may be gone when the ad answers.
  PopupAds::InterstitialStep(kLocationDefeat, false, [action] {
    // Calling an empty std::function throws, so a callback that was not supplied is skipped.
    if (action) action();
  });
}

}  // namespace

void PopupDefeat::Fields(engine::FieldVisitor& v) {
  SimplePopUpBase::Fields(v);
  v("textSuggest", textSuggest);
  v("textBestScore", textBestScore);
  v("buttonAgain", buttonAgain);
  v("buttonContinue", buttonContinue);
}

void PopupDefeat::OnCreated() {
  SimplePopUpBase::OnCreated();
  // The listeners hold a handle, not a raw this, so a tap that outlives the dialog finds null and
  // does nothing.
  auto bind = [self = engine::Handle<PopupDefeat>(this)](engine::Handle<engine::Button>& button,
                                                         void (PopupDefeat::*action)()) {
    if (engine::Button* b = button.Get())
      b->onClick.AddListener([self, action] {
        if (PopupDefeat* p = self.Get()) (p->*action)();
      });
  };
  bind(buttonAgain, &PopupDefeat::OnAgain);
  bind(buttonContinue, &PopupDefeat::OnContinue);
}

void PopupDefeat::OnActivated() {
  SimplePopUpBase::OnActivated();
  StartCoroutine(PlayEmberAfterWait());
}

void PopupDefeat::OnDeactivated() {
  SimplePopUpBase::OnDeactivated();
  // Closing within kEmberDelay cancels the pending ember, which would otherwise appear after the
  // dialog has gone.
  StopAllCoroutines();
}

engine::Routine PopupDefeat::PlayEmberAfterWait() {
  co_await engine::WaitSeconds{kEmberDelay};
  if (UIEffectContextRenderer* fx = UIEffectContextRenderer::Current()) fx->ShowFireEmber();
}

// Scores 0 and 1 take unitName, 2 and above take unitsName. With a score of 1 and the words "day"
// and "days", the second line reads "1 day".
std::string PopupDefeat::BestScoreText(int bestScore, bool isNewBest, const std::string& unitName,
                                       const std::string& unitsName) {
  const std::string title = Upper(GameLocalize::GetText(isNewBest ? "BESTSCORE_IS_RECORDED" : "BEST_SCORE"));
  return GameLocalize::StringFormat("{0}\n<size=100>{1} {2}</size>", title, bestScore,
                                    bestScore < 2 ? unitName : unitsName);
}

void PopupDefeat::SetData(const std::any& data) {
  // The pointer form of any_cast yields null on another type instead of throwing. The early return
  // then leaves the texts and callbacks as they were.
  const PopupDefeatData* d = std::any_cast<PopupDefeatData>(&data);
  if (!d) {
    Log::Error("[Defeat] SetData without PopupDefeatData");
    return;
  }
  gameObject()->SetActive(true);
  engine::Text* score = textBestScore.Get();
  engine::Text* suggest = textSuggest.Get();
  if (d->isHellMode) {
    if (score) {
      score->gameObject()->SetActive(true);
      score->SetText(BestScoreText(d->bestScore, d->isNewBest, d->unitName, d->unitsName));
    }
    if (suggest) suggest->gameObject()->SetActive(false);
  } else {
    if (score) score->gameObject()->SetActive(false);
    if (suggest) {
      suggest->gameObject()->SetActive(true);
      suggest->SetText(d->suggest);
    }
  }
  cbAgain = d->cbAgain;
  cbContinue = d->cbContinue;
}

void PopupDefeat::OnAgain() { RunAfterInterstitial(cbAgain); }

void PopupDefeat::OnContinue() { RunAfterInterstitial(cbContinue); }

/*
 * Shows an offered artifact set and passes the player's choice to two callbacks. SetInfo stores
 * the callbacks, fills in the text and picture and activates the object; the buttons then run
 * whichever callbacks are stored at the press. Each activation also starts a delayed ember effect,
 * which deactivation stops.
 */
#include "screens/PopupTryFullArtifact.h"

#include "battle/ui/PopupAds.h"
#include "core/GameLocalize.h"
#include "core/Log.h"
#include "abilities/TroopClothSets.h"
#include "engine/core/ComponentRegistry.h"
#include "screens/common/UIEffectContextRenderer.h"

ENGINE_REGISTER_COMPONENT(PopupTryFullArtifact, "PopupTryFullArtifact");

void PopupTryFullArtifact::Fields(engine::FieldVisitor& v) {
  SimplePopUpBase::Fields(v);
  v("buttonAgain", buttonAgain);
  v("buttonContinue", buttonContinue);
  v("textDescription", textDescription);
  v("imageScreen", imageScreen);
  v("spriteDemeter", spriteDemeter);
  v("spriteSpain", spriteSpain);
}

void PopupTryFullArtifact::OnCreated() {
  SimplePopUpBase::OnCreated();
  auto bind = [self = engine::Handle<PopupTryFullArtifact>(this)](engine::Handle<engine::Button>& button,
                                                                  void (PopupTryFullArtifact::*action)()) {
    if (engine::Button* b = button.Get())
      b->onClick.AddListener([self, action] {
        if (PopupTryFullArtifact* p = self.Get()) (p->*action)();
      });
  };
  bind(buttonAgain, &PopupTryFullArtifact::OnAgain);
  bind(buttonContinue, &PopupTryFullArtifact::OnContinue);
}

void PopupTryFullArtifact::OnActivated() {
  SimplePopUpBase::OnActivated();
  StartCoroutine(PlayEmberAfterWait());
}

void PopupTryFullArtifact::OnDeactivated() {
  SimplePopUpBase::OnDeactivated();
  // Closing within the one-second delay ends the wait, so no embers appear after the dialog has
  // gone.
  StopAllCoroutines();
}

engine::Routine PopupTryFullArtifact::PlayEmberAfterWait() {
  co_await engine::WaitSeconds{kEmberDelay};
  if (UIEffectContextRenderer* fx = UIEffectContextRenderer::Current()) fx->ShowFireEmber();
}

void PopupTryFullArtifact::SetInfo(const FullArtifactItem& suggest, std::function<void()> again,
                                   std::function<void()> cont) {
  // Stored before the set is examined, so both buttons work even for a set that has no text or
  // picture here.
  cbAgain = std::move(again);
  cbContinue = std::move(cont);
  const char* term = nullptr;
  const std::string* picture = nullptr;
  switch (suggest.troopClothType) {
    case TroopClothSets::Spain:
      term = "ui/try_artifact_elcid";
      picture = &spriteSpain;
      break;
    case TroopClothSets::Demeter:
      term = "ui/try_artifact_demeter";
      picture = &spriteDemeter;
      break;
    default:
      Log::Error("[Artifact] Not implement: " + TroopClothSetsName(suggest.troopClothType));
      break;
  }
  // A null term marks an unsupported set; picture is assigned together with term, so this one test
  // covers both.
  if (term) {
    if (engine::Text* t = textDescription.Get()) t->SetText(GameLocalize::GetText(term));
    if (engine::Image* image = imageScreen.Get()) image->SetSprite(*picture);
  }
  // Activated last, so the dialog first appears with its new content.
  gameObject()->SetActive(true);
}

void PopupTryFullArtifact::OnAgain() {
  // A copy: the dialog may be gone when the ad answers.
  PopupAds::InterstitialStep("defeat", true, [action = cbAgain] {
    if (action) action();
  });
}

void PopupTryFullArtifact::OnContinue() {
  // Runs from a local copy, because the action may replace cbContinue or destroy the dialog while
  // it is still executing.
  const std::function<void()> action = cbContinue;
  if (action) action();
}

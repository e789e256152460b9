/*
 * Replaces the immediate refresh of SyncTextBase with a coroutine that waits for the coin effect;
 * the refresh shortly after enabling is not delayed.
 */
#include "screens/common/CoinText.h"

#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/ComponentRegistry.h"
#include "screens/common/UIEffectContextRenderer.h"

ENGINE_REGISTER_COMPONENT(CoinText, "CoinText");

int CoinText::Value() const { return DataUtility::RoammingData().Money(); }

void CoinText::OnEvent(engine::Component*, const std::any&) { StartCoroutine(WaitForCoins()); }

engine::Routine CoinText::WaitForCoins() {
  if (!text) co_return;
  // The earn effect starts in the same frame as the change, after this event.
  co_await engine::NextFrame{};
  if (UIEffectContextRenderer::Current()) {
    co_await engine::WaitUntil([] {
      // Looked up again on each check, because the renderer may be destroyed during the wait; its
      // absence ends the wait.
      UIEffectContextRenderer* fx = UIEffectContextRenderer::Current();
      return !fx || !fx->IsCoinEarnPlaying();
    });
  }
  Refresh();
}

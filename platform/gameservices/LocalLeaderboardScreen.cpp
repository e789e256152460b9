/*
 * Builds the leaderboard window from code as a tree of UI objects: a canvas root, a dimming
 * overlay, and a panel holding the title, the rows and a close button. Nothing keeps a pointer to
 * the window; Show and the button both reach an open one through Close, which looks it up by name.
 * The rows are a snapshot of the scores passed in, so later changes appear only at the next Show.
 */
#include "platform/gameservices/LocalLeaderboardScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform {

namespace {

// Equal anchors pin the child to one point of its parent and make size its real size; anchors {0,
// 0} to {1, 1} with size zero stretch it over the whole parent.
engine::RectTransform* Child(engine::GameObject* parent, const char* name, engine::Vector2 anchorMin,
                             engine::Vector2 anchorMax, engine::Vector2 position, engine::Vector2 size) {
  engine::GameObject* go = engine::GameObject::Create(name);
  auto* rect = go->AddComponent<engine::RectTransform>();
  go->transform()->SetParent(parent->transform(), false);
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return rect;
}

// The box hangs from the middle of the parent's top edge, so a negative y moves it down. The
// component is returned so that a caller can restyle it, as the Player cell does with its colour.
engine::Text* Label(engine::GameObject* parent, const char* name, std::string text, float size, engine::TextAnchor align,
                    engine::Vector2 position, engine::Vector2 box) {
  engine::RectTransform* rect = Child(parent, name, {0.5f, 1.0f}, {0.5f, 1.0f}, position, box);
  auto* label = rect->gameObject()->AddComponent<engine::Text>();
  label->SetText(std::move(text));
  label->SetFontSize(size);
  label->SetAlignment(align);
  label->SetColor({0.95f, 0.95f, 0.97f, 1.0f});
  label->SetRaycastTarget(false);
  return label;
}

}  // namespace

void LocalLeaderboardScreen::Close() {
  if (!engine::Engine::HasCurrent()) return;
  // Found by name among the active scene's roots; every copy goes, so one stays at most.
  while (engine::GameObject* open = engine::GameObject::Find(kName)) {
    // The loop ends only when Find returns null, so each pass has to put the object out of its
    // reach; it is switched off before being destroyed.
    open->SetActive(false);
    engine::Destroy(open);
  }
}

engine::GameObject* LocalLeaderboardScreen::Show(const std::string& userName, const std::map<std::string, int64_t>& scores) {
  if (!engine::Engine::HasCurrent()) return nullptr;
  // Closing first keeps a repeated Show from stacking a second window on the first.
  Close();
  engine::GameObject* root = engine::GameObject::Create(kName);
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
  root->AddComponent<engine::CanvasScaler>();

  engine::RectTransform* overlay = Child(root, "Overlay", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  overlay->gameObject()->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.7f});  // takes the taps below

  engine::GameObject* panel = Child(root, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1100, 760})->gameObject();
  panel->AddComponent<engine::Image>()->SetColor({0.10f, 0.12f, 0.18f, 1.0f});
  Label(panel, "Title", "Leaderboards", 52, engine::TextAnchor::MiddleCenter, {0, -70}, {1000, 80});

  engine::GameObject* rows = Child(panel, "Rows", {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -400}, {1000, 500})->gameObject();
  if (scores.empty()) {
    Label(rows, "Empty", "No scores yet", 36, engine::TextAnchor::MiddleCenter, {0, -60}, {1000, 60});
  }
  size_t i = 0;
  for (const auto& [board, score] : scores) {
    // The map runs in order of board name, not of score, so when there are more than kMaxRows
    // boards the last names are the ones left out.
    if (i == kMaxRows) break;
    const std::string name = "Row" + std::to_string(i);
    // Rows are 60 high and 64 apart, leaving a gap of 4: row 0 sits at -40, row 1 at -104 and row
    // 3 at -232.
    engine::GameObject* row =
        Child(rows, name.c_str(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -40.0f - 64.0f * static_cast<float>(i)}, {1000, 60})
            ->gameObject();
    Label(row, "Board", board, 34, engine::TextAnchor::MiddleLeft, {-150, -30}, {700, 60});
    Label(row, "Player", userName, 30, engine::TextAnchor::MiddleRight, {300, -30}, {240, 60})
        ->SetColor({0.75f, 0.78f, 0.85f, 1.0f});
    Label(row, "Score", std::to_string(score), 34, engine::TextAnchor::MiddleRight, {440, -30}, {120, 60});
    ++i;
  }

  engine::GameObject* close = Child(panel, "Close", {0.5f, 0.0f}, {0.5f, 0.0f}, {0, 80}, {320, 96})->gameObject();
  close->AddComponent<engine::Image>()->SetColor({0.85f, 0.62f, 0.18f, 1.0f});
  // The handler captures nothing and finds the window by name, so it holds no pointer that could
  // outlive its object.
  close->AddComponent<engine::Button>()->onClick.AddListener([] { Close(); });
  auto* closeLabel = Child(close, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<engine::Text>();
  closeLabel->SetText("Close");
  closeLabel->SetFontSize(40);
  closeLabel->SetAlignment(engine::TextAnchor::MiddleCenter);
  closeLabel->SetColor({0.12f, 0.10f, 0.08f, 1.0f});
  // The text covers the whole button, so it is kept out of raycasts and a tap lands on the
  // button's own image.
  closeLabel->SetRaycastTarget(false);
  return root;
}

}  // namespace platform

/*
 * Builds the language rows and applies the player's choice. OnCreated builds the rows once,
 * OnActivated notes the language in use, OnToggle switches at once, and OnDeactivated compares
 * against the noted language to decide whether the menu must reload. Rows, toggles and
 * selectedIndex all use the index into the service's list of names.
 */
#include "screens/settings/PopupLanguage.h"

#include <vector>

#include "core/GameLocalize.h"
#include "core/Log.h"
#include "core/SceneNameConstants.h"
#include "core/screens/PanelController.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(PopupLanguage, "PopupLanguage");

void PopupLanguage::Fields(engine::FieldVisitor& v) {
  SimplePopUpBase::Fields(v);
  v("togglePrototype", togglePrototype);
  v("contentParent", contentParent);
}

void PopupLanguage::OnCreated() {
  SimplePopUpBase::OnCreated();
  BuildRows();
}

void PopupLanguage::BuildRows() {
  // The flag is set even when there is no prototype, so the rows are attempted just once.
  if (built_) return;
  built_ = true;
  engine::Toggle* proto = togglePrototype.Get();
  if (!proto) return;
  // The prototype is only a template and stays hidden; each copy gets its own active state at the
  // end of the loop.
  proto->gameObject()->SetActive(false);
  platform::Localization& service = GameLocalize::Service();
  const std::vector<std::string> names = service.languageNames();
  const std::vector<std::string> codes = service.languageCodes();
  // Without an assigned parent the rows go next to the prototype.
  engine::Transform* parent = contentParent.Get() ? contentParent.Get() : proto->transform()->parent();
  for (size_t i = 0; i < names.size(); ++i) {
    engine::GameObject* row = engine::Instantiate(proto->gameObject(), parent, false);
    row->name = "Language" + std::to_string(i);
    if (engine::Text* label = row->GetComponentInChildren<engine::Text>(true)) label->SetText(names[i]);
    auto* toggle = row->GetComponent<engine::Toggle>();
    // Set before the listener is added, so marking the current language does not count as a
    // choice.
    toggle->SetIsOn(names[i] == service.currentLanguage(), false);
    toggle->onValueChanged.AddListener([self = engine::Handle<PopupLanguage>(this), index = static_cast<int>(i)](bool on) {
      if (PopupLanguage* p = self.Get()) p->OnToggle(index, on);
    });
    // Right-to-left scripts are not laid out by the text renderer.
    const bool hidden = i < codes.size() && (codes[i] == "fa" || codes[i] == "ar");
    // A hidden row is still created, so the indexes of the rows after it keep matching the list of
    // names.
    row->SetActive(!hidden);
  }
}

void PopupLanguage::OnActivated() {
  SimplePopUpBase::OnActivated();
  // The language to compare with on closing; it is taken again at each activation.
  currentLanguage = GameLocalize::Service().currentLanguage();
}

void PopupLanguage::OnToggle(int index, bool isOn) {
  if (!isOn) return;
  const int previous = selectedIndex;
  selectedIndex = index;
  platform::Localization& service = GameLocalize::Service();
  const std::vector<std::string> names = service.languageNames();
  // selectedIndex already holds the new index here, even one that is turned down, so OnDeactivated
  // checks it again before using it.
  if (index < 0 || static_cast<size_t>(index) >= names.size() || !service.HasLanguage(names[index])) return;
  Log::Info("SWITCH LANGUAGE INTO: " + names[index]);
  service.SetCurrentLanguage(names[index]);
  // Row 0 goes through name 1 and row 3 through name 2, so at least two names are needed. Nothing
  // in this class sets selectedIndex back to −1, so a later choice on the same object skips this.
  if (previous < 0 && names.size() >= 2) {
    // The first choice of a dialog goes through a neighbour, so every label on screen is written twice.
    service.SetCurrentLanguage(names[index == 0 ? 1 : static_cast<size_t>(index) - 1]);
    service.SetCurrentLanguage(names[index]);
    Log::Info("This should be fix");
  }
}

void PopupLanguage::OnDeactivated() {
  SimplePopUpBase::OnDeactivated();
  platform::Localization& service = GameLocalize::Service();
  const std::vector<std::string> names = service.languageNames();
  if (selectedIndex >= 0 && static_cast<size_t>(selectedIndex) < names.size() && service.HasLanguage(names[selectedIndex]))
    service.SetCurrentLanguage(names[selectedIndex]);
  // Choosing another language and then returning to the first one ends here, without a reload.
  if (service.currentLanguage() == currentLanguage) return;
  currentLanguage = service.currentLanguage();
  if (PanelController* panels = PanelController::Instance())
    panels->OpenLoading(engine::Random::Cosmetic().value() * 0.5f + 0.5f, false);
  // Runs before the menu scene is requested, so the data is refreshed by the time the new screens
  // are built.
  if (DataUtility::IsValidRoamingData()) DataUtility::RoammingData().RefreshData();
  engine::SceneManager::LoadScene(SceneNameConstants::Menu);
}

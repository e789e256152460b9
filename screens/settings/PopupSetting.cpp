/*
 * Drives the settings dialog: graphics level, version label, language, sharing, backup, restore
 * and gift code. OnCreated hooks the buttons once, while UpdateUI redraws the state on each
 * activation and after a graphics change. Actions that need consent build a message with a
 * callback and hand it to ScreenMessage. Those callbacks can outlive the dialog, so they hold a
 * handle to it or use only static functions and shared services.
 */
#include "screens/settings/PopupSetting.h"

#include <cctype>

#include "core/GameLocalize.h"
#include "core/GameProviderType.h"
#include "core/GameSetup.h"
#include "core/GraphicUtility.h"
#include "core/Log.h"
#include "core/SceneNameConstants.h"
#include "core/screens/PanelController.h"
#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "data/SaveBinary.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "screens/common/ScreenMessage.h"
#include "screens/home/MenuUIController.h"
#include "services/GameServicesWrapper.h"
#include "tournament/TourV2Service.h"

ENGINE_REGISTER_COMPONENT(PopupSetting, "PopupSetting");

namespace {
std::string Lower(std::string s) {
  // The cast to unsigned char matters: std::tolower is undefined for negative values other than
  // EOF, which a plain char can hold for non-ASCII bytes.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Hooks a button to a member function without arguments. The handle is looked up at each click, so
// a click after the dialog is gone does nothing; a button that is not assigned is skipped.
void Bind(engine::Handle<engine::Button>& button, engine::Handle<PopupSetting> self, void (PopupSetting::*action)()) {
  if (engine::Button* b = button.Get())
    b->onClick.AddListener([self, action] {
      if (PopupSetting* p = self.Get()) (p->*action)();
    });
}
}  // namespace

void PopupSetting::Fields(engine::FieldVisitor& v) {
  SimplePopUpBase::Fields(v);
  v("graphics", graphics);
  v("versionLb", versionLb);
  v("panelGiftCode", panelGiftCode);
  v("buttonLanguage", buttonLanguage);
  v("buttonShare", buttonShare);
  v("buttonBackup", buttonBackup);
  v("buttonRestore", buttonRestore);
  v("buttonGiftCode", buttonGiftCode);
}

void PopupSetting::OnCreated() {
  SimplePopUpBase::OnCreated();
  engine::Handle<PopupSetting> self(this);
  for (size_t i = 0; i < graphics.size(); ++i) {
    GraphicSettingItemUI* item = graphics[i].Get();
    engine::Button* b = item ? item->gameObject()->GetComponent<engine::Button>() : nullptr;
    // Graphics buttons need the level as an argument, which Bind cannot pass, so they get their
    // own listener. The position in the list is the level.
    if (b)
      b->onClick.AddListener([self, level = static_cast<int>(i)] {
        if (PopupSetting* p = self.Get()) p->OnClickGraphicQuantityBtn(level);
      });
  }
  Bind(buttonLanguage, self, &PopupSetting::OnClickLanguageBtn);
  Bind(buttonShare, self, &PopupSetting::OnClickShareBtn);
  Bind(buttonBackup, self, &PopupSetting::OnClickBackupBtn);
  Bind(buttonRestore, self, &PopupSetting::OnClickRestoreBtn);
  Bind(buttonGiftCode, self, &PopupSetting::OnClickGiftCodeBtn);
}

void PopupSetting::OnActivated() {
  SimplePopUpBase::OnActivated();
  UpdateUI();
}

std::string PopupSetting::VersionText() {
  const GameSetup* setup = GameSetup::Instance();
  const int build = setup ? setup->GameVersion() : 0;
  const GameProviderType edition = setup ? setup->GameProviderType() : GameProviderType::ANDROID;
  // Version 1.2.0 with build 45 and the PC tag "Demo" reads "v1.2.0-b45-demo". Without a GameSetup
  // the build is 0 and the edition ANDROID.
  const std::string head = "v" + engine::Application::version() + "-b" + std::to_string(build) + "-";
  // The tag replaces the provider name only on PC and only when it is filled in.
  if (TourV2Service::IsOnPC() && setup && !setup->pcEditionTag.empty()) return head + Lower(setup->pcEditionTag);
  return head + Lower(GameProviderTypeName(edition));
}

void PopupSetting::UpdateUI() {
  // −1 matches no button, so without valid player data no level is marked.
  const int level = DataUtility::IsValidRoamingData() ? DataUtility::RoammingData().Setting().GraphicQuantity() : -1;
  for (size_t i = 0; i < graphics.size(); ++i)
    if (GraphicSettingItemUI* item = graphics[i].Get()) item->UpdateSelect(static_cast<int>(i) == level);
  if (engine::Text* t = versionLb.Get()) t->SetText(VersionText());
  // Every refresh closes the gift panel, so the dialog always opens without it.
  if (PanelGiftCode* gift = panelGiftCode.Get()) gift->Close();
}

void PopupSetting::OnClickGraphicQuantityBtn(int quantity) {
  SettingUserRoammingData& settings = DataUtility::RoammingData().Setting();
  // Choosing the level in use returns early, which avoids a needless save and scene reload.
  if (quantity == settings.GraphicQuantity()) return;
  settings.SetGraphicQuantity(quantity);
  settings.RequestSaveRoamingData(false);
  // Moves the mark to the new button before the reload starts.
  UpdateUI();
  StartCoroutine(ApplyGraphicsNextFrame(quantity));
}

engine::Routine PopupSetting::ApplyGraphicsNextFrame(int quantity) {
  // Waiting a frame gives the new mark a chance to be drawn before the loading screen covers it.
  co_await engine::NextFrame{};
  if (PanelController* panels = PanelController::Instance()) panels->OpenLoading(kLoadingSeconds, false);
  // The resolution is set before the menu scene loads, so the new scene starts with it. The cast
  // relies on the button order matching the values of GraphicSetingType.
  GraphicUtility::SetGraphicResolution(static_cast<GraphicSetingType>(quantity));
  engine::SceneManager::LoadScene(SceneNameConstants::Menu);
}

void PopupSetting::OnClickLanguageBtn() { MenuUIController::OpenScreen(MenuType::Menu, PanelType::Language); }

void PopupSetting::ShareGame() {
  // The desktop has no share sheet: the store page opens in the browser instead.
  const GameSetup* setup = GameSetup::Instance();
  const PanelController* panels = PanelController::Instance();
  // Does nothing unless both the setup and a store identifier are present.
  if (setup && panels && !panels->appIdentifier.empty()) setup->OpenStore(panels->appIdentifier);
}

void PopupSetting::OnClickShareBtn() {
  // Once the reward has been given, the button shares directly without asking.
  if (DataUtility::RoammingData().isFirstTimeRewarded) {
    ShareGame();
    return;
  }
  PopupMessageData ask(PopupMessageType::YesNo, GameLocalize::GetText("HELLO"), GameLocalize::GetText("MSG_ASKFORSHARE"),
                       GameLocalize::GetText("SHARE"), GameLocalize::GetText("LATER"));
  ask.onClickYes = [self = engine::Handle<PopupSetting>(this)] {
    ShareGame();
    // The share itself needs no dialog, but the delayed reward is scheduled on it, so that step is
    // skipped when the dialog is gone. The handle is checked again when the delay ends.
    if (PopupSetting* p = self.Get())
      p->Invoke("GiveFirstReward", [self] {
        if (PopupSetting* q = self.Get()) q->GiveFirstRewardIfNeeded();
      }, kShareRewardDelay);
  };
  ScreenMessage::Show(std::move(ask));
}

void PopupSetting::GiveFirstRewardIfNeeded() {
  // Checked again because the reward may have been given during the delay.
  if (DataUtility::RoammingData().isFirstTimeRewarded) return;
  PopupMessageData thanks(PopupMessageType::Notice, GameLocalize::GetText("THANKYOU"),
                          GameLocalize::GetText("MSG_THANKFORSHARE"), {}, {}, GameLocalize::GetText("CLAIM"));
  // The chest is added when the notice closes, not when it opens. The callback fetches the save
  // afresh and does not use the dialog, which may be gone by then.
  thanks.onClose = [] {
    PlayerRoammingData& save = DataUtility::RoammingData();
    if (save.isFirstTimeRewarded) return;  // a second notice closing must not pay twice
    // Set together with the chest and before the save request, so the flag and the reward are
    // stored in one go.
    save.isFirstTimeRewarded = true;
    DataUtility::Source = "home";
    save.SetTreasureChest(save.TreasureChest() + 1);
    DataUtility::RequestSaveRoamingData(true);
  };
  ScreenMessage::Show(std::move(thanks));
}

// Static, so the backup and restore callbacks can use it without a dialog. Without a
// PanelController it does nothing.
void PopupSetting::ShowSpinner(bool shown) {
  PanelController* panels = PanelController::Instance();
  if (!panels) return;
  if (shown) panels->OpenLoading(0.0f, true);
  else panels->HideLoading();
}

void PopupSetting::OnClickBackupBtn() {
  PopupMessageData ask(PopupMessageType::YesNo, GameLocalize::GetText("ui/backup"), GameLocalize::GetText("ui/ask_backup"),
                       GameLocalize::GetText("ui/backup"));
  // The spinner goes up before the request because the answer may come at once; shown afterwards,
  // it would stay on screen with nothing left to hide it.
  ask.onClickYes = [] {
    ShowSpinner(true);
    auto report = [](bool ok) {
      ShowSpinner(false);
      ScreenMessage::Notice(GameLocalize::GetText("ui/notice"),
                            GameLocalize::GetText(ok ? "ui/backup_success" : "ui/notife_error"));
    };
    // Answers false at once without the saved-game service, so the spinner cannot hang.
    GameServicesWrapper::Instance().Backup(report);
  };
  ScreenMessage::Show(std::move(ask));
}

void PopupSetting::OnClickRestoreBtn() {
  PopupMessageData ask(PopupMessageType::YesNo, GameLocalize::GetText("ui/restore"), GameLocalize::GetText("ui/ask_backup"),
                       GameLocalize::GetText("ui/restore"));
  ask.onClickYes = [] {
    ShowSpinner(true);
    // Hides the spinner on either result but shows a notice only on failure, unlike the backup,
    // which reports both.
    GameServicesWrapper::Instance().Restore([](bool ok) {
      ShowSpinner(false);
      if (!ok) ScreenMessage::Notice(GameLocalize::GetText("ui/notice"), GameLocalize::GetText("ui/notife_error"));
    });
  };
  ScreenMessage::Show(std::move(ask));
}

void PopupSetting::OnClickGiftCodeBtn() {
  // The panel clears its field on opening, so nothing has to be reset here.
  if (PanelGiftCode* gift = panelGiftCode.Get()) gift->Open();
}

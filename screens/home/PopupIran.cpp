/*
 * Starts the notice with its toggle off and, on OK, turns the notice off in the settings if the
 * toggle was switched on.
 */
#include "screens/home/PopupIran.h"

#include "data/DataUtility.h"
#include "data/PlayerRoammingData.h"
#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(PopupIran, "PopupIran");

void PopupIran::Fields(engine::FieldVisitor& v) {
  SimplePopUpBase::Fields(v);
  v("textTitle", textTitle);
  v("textContent", textContent);
  v("toggleShowPopup", toggleShowPopup);
  v("buttonOK", buttonOK);
}

void PopupIran::OnCreated() {
  SimplePopUpBase::OnCreated();
  if (engine::Toggle* toggle = toggleShowPopup.Get()) toggle->SetIsOn(false, false);
  // The listener holds a handle, not a bare pointer, and does nothing if the popup no longer
  // resolves.
  if (engine::Button* ok = buttonOK.Get())
    ok->onClick.AddListener([self = engine::Handle<PopupIran>(this)] {
      if (PopupIran* p = self.Get()) p->OnClickOK();
    });
}

void PopupIran::OnClickOK() {
  const engine::Toggle* toggle = toggleShowPopup.Get();
  // Whatever this test gives, the popup still closes.
  if (toggle && toggle->isOn() && DataUtility::IsValidRoamingData())
    DataUtility::RoammingData().Setting().SetIsShowPopupIran(false);
  Close();
}

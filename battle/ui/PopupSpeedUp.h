#pragma once
// The speed-up dialog: says at which stage the fast battle speed unlocks and sells the unlock as the
// store product "Speed Up". The battle's units stand still while it is open.
#include <any>

#include "core/screens/SimplePopUpBase.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class PopupSpeedUp : public SimplePopUpBase<PopupSpeedUp> {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  void OnClickPurchase();

  // Scene values.
  engine::Handle<engine::Text> textDescription;
  engine::Handle<engine::Text> textState;
  engine::Handle<engine::Button> purchaseBtn;
  engine::Handle<engine::Text> textPrice;  // the purchase button's caption

 private:
  void OnPurchased(engine::Component* sender, const std::any& param);
};

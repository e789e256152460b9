#pragma once
// A buy button's price labels: the store's current price, the struck-through previous price and the
// sale-off tag. Without a price from the store the button hides.
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Text;
}  // namespace engine

class ButtonBuyIAP : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;

  // The current product's price, and as the previous price that of `fakeProductName`.
  void SetData(std::string_view currentProductName, std::string_view fakeProductName);
  // The product's price, the previous price that price raised by the percentage, and the sale-off tag.
  void SetData(std::string_view productName, float saleOffPercent);
  void SetActive(bool value);

  engine::Handle<engine::Text> m_textSaleOff;
  engine::Handle<engine::Text> m_textPreviousPrice;
  engine::Handle<engine::Text> m_textPrice;
};

#pragma once
// One troop's spawn button: its name, food cost, queued-order badge, preparation fill, portrait and the
// cancel button shown while orders are queued.
#include <climits>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class SpawnButton : public engine::Behaviour {
 public:
  // The cost text's colour when the Demeter set cuts the troop's cost.
  static constexpr engine::Color kDemeterCostColor{0.0f, 0.44f, 0.32f, 1.0f};

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void Fill(const std::string& name, int cost, bool demeter, std::function<void()> onClick,
            const std::string& avatar, std::function<void()> onCancel);
  // The fill shows the reduced-cooldown sprite when true.
  void UpdateFillColor(bool isReduce);

  bool Enable() const;
  void SetEnable(bool value);
  float Value() const;
  void SetValue(float value);
  void SetCost(int cost);
  int Order() const { return order_; }
  // Writes the count; the badge shows exactly when it is above 0.
  void SetOrder(int count);
  bool IsCancelable() const;
  void SetIsCancelable(bool value);

  // Scene values.
  engine::Handle<engine::Text> textName;
  engine::Handle<engine::Text> textCost;
  engine::Handle<engine::Text> textOrders;  // its parent is the count badge
  engine::Handle<engine::Image> imageFill;
  engine::Handle<engine::Button> button;
  engine::Handle<engine::Image> imageAvatar;
  engine::Handle<engine::Button> buttonCancel;
  std::string spriteCooldownNormal;
  std::string spriteCooldownReduce;

  std::function<void()> cbOnClick;
  std::function<void()> cbOnCancel;

 private:
  int order_ = 0;
  int orderShown_ = INT_MIN;  // the count the badge was last written with (INT_MIN: never)
};

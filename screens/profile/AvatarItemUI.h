#pragma once
// One cell of the avatar grid: the picture, the selection mark and the click that reports its index.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

class AvatarItemUI : public engine::Behaviour {
 public:
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  void SetData(bool isSelect, int index, std::function<void(int)> onClick);
  void OnClickBtn();
  bool IsSelected() const;
  const std::string& Sprite() const;

  engine::Handle<engine::Image> img;
  engine::Handle<engine::GameObject> selectedGo;
  int index = 0;
  std::function<void(int)> onClick;
};

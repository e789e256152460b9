#pragma once
// The menu base every menu screen derives from: the managers' Show opens the live copy and then hands
// it the payload; Hide closes it with its animation.
#include "core/screens/MenuBase.h"

template <class T>
class SimpleMenuBase : public MenuBase<T> {
 public:
  void Hide() override {
    if (T* copy = MenuBase<T>::Instance()) copy->Close();
  }
  void Show(const std::any& data) override {
    this->Open();
    if (T* copy = MenuBase<T>::Instance()) copy->SetData(data);
  }
};

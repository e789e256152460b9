#pragma once
// The dialog base every dialog screen derives from: the managers' Show opens the live copy (with or
// without a payload) and Hide closes it with its animation.
#include "core/screens/PopUpBase.h"

template <class T>
class SimplePopUpBase : public PopUpBase<T> {
 public:
  void Show() override { this->Open(); }
  void Hide() override {
    if (T* copy = PopUpBase<T>::Instance()) copy->Close();
  }
  void Show(const std::any& data) override { this->Open(data); }
};

#pragma once
// Makes a list of interface items hold exactly `count` entries: missing ones are copies of the first
// item, made next to it; surplus ones have their objects destroyed and leave the list.
#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

template <class T>
std::vector<T*> SyncItems(const std::vector<T*>& list, int count) {
  const size_t want = count > 0 ? static_cast<size_t>(count) : 0;
  std::vector<T*> out(list);
  if (out.size() < want) {
    T* first = out.empty() ? nullptr : out.front();
    if (!first) return out;  // nothing to copy from
    engine::Transform* parent = first->gameObject()->transform()->parent();
    while (out.size() < want) {
      engine::GameObject* copy = engine::Instantiate(first->gameObject(), parent);
      T* item = copy ? copy->template GetComponent<T>() : nullptr;
      if (!item) break;
      out.push_back(item);
    }
  } else if (out.size() > want) {
    for (size_t i = out.size(); i-- > want;)
      if (out[i]) engine::Destroy(out[i]->gameObject());
    out.resize(want);
  }
  return out;
}

#pragma once
// Clips everything below it to its rectangle, for drawing and for hit tests (scroll views, lists).
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Behaviour {};

}  // namespace engine

/*
 * Hands over the queued events by swapping buffers, without copying them.
 */
#include "engine/input/InputQueue.h"

#include <utility>

namespace engine {

std::vector<InputEvent> InputQueue::TakeAll() {
  std::vector<InputEvent> out;
  out.swap(events_);
  return out;
}

}  // namespace engine

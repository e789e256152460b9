#pragma once
// Changes on every Resources::Unload, UnloadAll and Reset: a keeper of pointers borrowed from the
// resource cache loads them again when it moved. Apart from Resources.h so few files depend on it.
#include <cstdint>

namespace engine {
uint64_t ResourceUnloadSerial();
}  // namespace engine

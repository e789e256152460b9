#pragma once
#include <string_view>

#include "engine/core/Object.h"

class Troop;
class ProjectileFXBehaviour;

// One shot of a falling rain aimed at `pick`: it drops from above the troop and, on landing, takes
// minPercent..maxPercent of the troop's base hit points; a hunter dodges with chance `hunterAnti`.
// Every draw comes from the simulation stream, in a fixed order.
ProjectileFXBehaviour* SpawnRainShot(std::string_view projectile, engine::Handle<Troop> pick, float minPercent,
                                     float maxPercent, float hunterAnti);

#pragma once
// Body material of a moving unit; chooses the sound of a hit on it.
enum class DynamicUnitMaterial { Organic = 0, Wood = 1, Stone = 2, Metal = 3 };

#pragma once
// JSON forms of the math types: vectors as arrays [x, y(, z(, w))], colours as [r, g, b, a] or "#RRGGBB(AA)".
// Floats are written by their shortest text so 0.3f reads back as 0.3 in the file.
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

using Json = nlohmann::json;

// The double whose shortest text equals the float's shortest text.
double JsonFloat(float f);

void to_json(Json& j, const Vector2& v);
void from_json(const Json& j, Vector2& v);
void to_json(Json& j, const Vector3& v);
void from_json(const Json& j, Vector3& v);
void to_json(Json& j, const Quaternion& q);
void from_json(const Json& j, Quaternion& q);  // [x,y,z,w] or {"euler":[x,y,z]}
void to_json(Json& j, const Color& c);
void from_json(const Json& j, Color& c);
void to_json(Json& j, const Rect& r);
void from_json(const Json& j, Rect& r);

}  // namespace engine

/*
 * Gives the math types the to_json and from_json functions that nlohmann::json finds by argument
 * type. Writers emit arrays whose numbers go through JsonFloat; readers take each component
 * through At, by index from an array or by key from an object, so missing or non-numeric parts
 * become defaults instead of errors.
 */
#include "engine/core/JsonMath.h"

#include <charconv>
#include <cstdlib>

namespace engine {

// Widening 0.3f directly would put 0.30000001192092896 in the file; printing it as "0.3" and
// parsing that text gives the double 0.3.
double JsonFloat(float f) {
  char buf[32];
  // The last byte is held back for the terminator that strtod needs.
  auto res = std::to_chars(buf, buf + sizeof(buf) - 1, f);
  *res.ptr = '\0';
  return std::strtod(buf, nullptr);
}

namespace {
float At(const Json& j, size_t i, const char* key, float def = 0.0f) {
  if (j.is_array()) return i < j.size() && j[i].is_number() ? j[i].get<float>() : def;
  if (j.is_object()) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : def;
  }
  return def;
}
}  // namespace

void to_json(Json& j, const Vector2& v) { j = Json::array({JsonFloat(v.x), JsonFloat(v.y)}); }
void from_json(const Json& j, Vector2& v) { v = {At(j, 0, "x"), At(j, 1, "y")}; }
void to_json(Json& j, const Vector3& v) { j = Json::array({JsonFloat(v.x), JsonFloat(v.y), JsonFloat(v.z)}); }
void from_json(const Json& j, Vector3& v) { v = {At(j, 0, "x"), At(j, 1, "y"), At(j, 2, "z")}; }
void to_json(Json& j, const Quaternion& q) {
  j = Json::array({JsonFloat(q.x), JsonFloat(q.y), JsonFloat(q.z), JsonFloat(q.w)});
}
void from_json(const Json& j, Quaternion& q) {
  if (j.is_object() && j.contains("euler")) {
    q = Quaternion::Euler(j["euler"].get<Vector3>());
    return;
  }
  // w defaults to 1, and normalized() turns an all-zero value into identity.
  q = Quaternion{At(j, 0, "x"), At(j, 1, "y"), At(j, 2, "z"), At(j, 3, "w", 1.0f)}.normalized();
}
void to_json(Json& j, const Color& c) {
  j = Json::array({JsonFloat(c.r), JsonFloat(c.g), JsonFloat(c.b), JsonFloat(c.a)});
}
void from_json(const Json& j, Color& c) {
  if (j.is_string()) {
    Color parsed;
    // Text that does not parse gives opaque white.
    c = Color::TryParseHtml(j.get<std::string>().c_str(), parsed) ? parsed : Color::white();
    return;
  }
  c = {At(j, 0, "r", 1.0f), At(j, 1, "g", 1.0f), At(j, 2, "b", 1.0f), At(j, 3, "a", 1.0f)};
}
void to_json(Json& j, const Rect& r) {
  j = Json::array({JsonFloat(r.x), JsonFloat(r.y), JsonFloat(r.width), JsonFloat(r.height)});
}
void from_json(const Json& j, Rect& r) { r = {At(j, 0, "x"), At(j, 1, "y"), At(j, 2, "width"), At(j, 3, "height")}; }

}  // namespace engine

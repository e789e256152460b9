/*
 * Provides the scalar helpers and the small value types for positions, rotations, colours and
 * boxes that the engine computes with. The types are plain aggregates of floats, passed mostly by
 * value and returning new values from their operators; short operations are inline here and longer
 * ones are defined in the source file. The vector types build on Mathf, Quaternion builds on
 * Vector3, and Rect and Bounds use the vectors for points and corners. Rotation code expects unit
 * quaternions, which normalized() restores after arithmetic has let the length drift.
 */
#pragma once
// Vector math for a left-handed world (x right, y up, z forward), angles in degrees.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest normal float, not the rounding step near 1: adding it to 1.0f changes nothing. It
// serves as a threshold for values that are practically zero.
inline constexpr float Epsilon = 1.17549435e-38f;
inline constexpr float Infinity = INFINITY;

// NaN fails both comparisons and passes through unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 rather than a division by zero. The ends may run downwards: a = 10, b = 0, v =
// 2.5 gives -7.5 / -10 = 0.75.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// Lands exactly on target once it is within maxDelta, so repeated calls cannot oscillate around
// it. A negative maxDelta moves away from target.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
// floor rather than truncation wraps negative values upwards: t = -30 with length 360 gives -30 +
// 360 = 330. The clamp absorbs rounding, so the result can equal length itself; length must not be
// zero.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Folds a sawtooth of twice the length into a triangle wave: t = 5 with length 3 stays 5 within
// 0..6 and gives 3 - |5 - 3| = 1.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
// The shortest signed turn, above -180 and up to 180: from 350 to 10 the difference -340 wraps to
// 20, and from 10 to 350 it is 340, giving -20. An exact half turn stays positive.
inline float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}
// The tolerance grows with the larger operand, about 0.001 at 1000. The Epsilon term keeps it
// above zero, so that two zeros pass the strict comparison.
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
// lround takes halves away from zero: 2.5 gives 3 and -2.5 gives -3. As in the two functions
// below, the result must fit in an int.
inline int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
// Differs from a plain cast below zero: -0.5 gives -1, where a cast would give 0.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// Critically damped spring toward target; velocity is carried by the caller between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
}  // namespace Mathf

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 right() { return {1, 0}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Equality within 1e-5 on the squared distance, as game code compares positions.
  bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 9.99999944e-11f; }
  bool operator!=(Vector2 o) const { return !(*this == o); }

  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // A vector of length 1e-5 or less has no dependable direction and becomes exactly zero, so
  // callers can test for that instead of meeting NaN.
  Vector2 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
  }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
  }
  // t outside 0..1 extrapolates beyond the ends.
  static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  static Vector2 MoveTowards(Vector2 cur, Vector2 target, float maxDelta);
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
  static Vector2 Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
};
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // A Vector2 can be passed wherever a Vector3 is expected and lies in the z = 0 plane.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the 2-D/3-D mix in game code

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  // The same tolerance as Vector2. Being approximate, it is not transitive: a == b and b == c do
  // not imply a == c, so it does not suit hashed or sorted keys.
  bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 9.99999944e-11f; }
  bool operator!=(Vector3 o) const { return !(*this == o); }
  // Explicit because z is lost.
  explicit operator Vector2() const { return {x, y}; }

  // Enough for comparing lengths, and spares the square root.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
  }
  void Normalize() { *this = normalized(); }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters, as swapping the operands flips the sign: right × up is forward. Parallel inputs
  // give zero, which LookRotation and Slerp test for.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
  }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta);
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
  static Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
  static Vector3 Project(Vector3 v, Vector3 onNormal);
  // Removes the part along planeNormal, which need not be unit. A zero normal leaves v unchanged,
  // because Project then returns zero.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
  static Vector3 ClampMagnitude(Vector3 v, float maxLength);
  // Unsigned angle in degrees, 0..180.
  static float Angle(Vector3 from, Vector3 to);
  // Angle from `from` to `to` in degrees, signed by the rotation's sense around `axis`.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);
  static Vector3 Slerp(Vector3 a, Vector3 b, float t);
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);
};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
};

// A rotation with the vector part in x, y, z and the cosine of half the angle in w. The default w
// = 1 makes a default-constructed value the identity rather than an invalid all-zero one.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  // Rotates z degrees around z, then x around x, then y around y.
  static Quaternion Euler(float ex, float ey, float ez);
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
  // Negating the vector part inverts a unit quaternion only; for other lengths the result is also
  // scaled.
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees between two rotations.
  static float Angle(Quaternion a, Quaternion b);

  Vector3 eulerAngles() const;  // each in 0..360
  Quaternion normalized() const;

  // a * b applies b first and then a, which is why Euler multiplies qy * qx * qz to turn around z
  // first. The product is not commutative.
  Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Applies the rotation matrix written out from the components, which assumes unit length. For 90
  // degrees around up (y = w = 0.7071), num5 and num11 are both 1, so forward (0, 0, 1) becomes
  // right (1, 0, 0).
  Vector3 operator*(Vector3 v) const {
    float num = x * 2.f, num2 = y * 2.f, num3 = z * 2.f;
    float num4 = x * num, num5 = y * num2, num6 = z * num3;
    float num7 = x * num2, num8 = x * num3, num9 = y * num3;
    float num10 = w * num, num11 = w * num2, num12 = w * num3;
    return {(1.f - (num5 + num6)) * v.x + (num7 - num12) * v.y + (num8 + num11) * v.z,
            (num7 + num12) * v.x + (1.f - (num4 + num6)) * v.y + (num9 - num10) * v.z,
            (num8 - num11) * v.x + (num9 + num10) * v.y + (1.f - (num4 + num5)) * v.z};
  }
  // The threshold assumes unit quaternions. The dot keeps its sign, so q and -q compare unequal
  // here, while Angle() gives 0 for them.
  bool operator==(Quaternion o) const { return Dot(*this, o) > 0.999999f; }
  bool operator!=(Quaternion o) const { return !(*this == o); }
};

// Components are nominally 0..1 but are not clamped by the arithmetic, so values above 1 survive
// until ToRGBA8 clamps them.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static Color Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  // Multiplies component by component, as for a tint: white leaves the other colour unchanged and
  // black keeps only its alpha.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Scales alpha along with the colour channels.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  // Compares exactly, unlike the vectors, so a computed colour may differ from a literal one by
  // rounding.
  bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  // "#RRGGBB" or "#RRGGBBAA"; false for anything else.
  static bool TryParseHtml(const char* text, Color& out);
  uint32_t ToRGBA8() const;
};

// Stored as a minimum corner and a size; the maximum edges are derived, so moving x or y moves the
// whole rectangle.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 size() const { return {width, height}; }
  // The minimum edges are inside and the maximum edges outside, so a point on the border of two
  // adjoining rectangles belongs to just one. For x = 0 and width = 10, 0 is inside and 10 is not.
  // A zero or negative size contains nothing.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  // Strict comparisons: rectangles that only share an edge do not overlap.
  constexpr bool Overlaps(const Rect& o) const {
    return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
  }
  bool operator==(const Rect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

// An axis-aligned box held as its centre and half its size, so extents of 1 make a box 2 wide.
// Extents are expected to be non-negative; otherwise min() exceeds max().
struct Bounds {
  Vector3 center, extents;
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  // Both faces count as inside, unlike Rect::Contains, so a box with zero extents still contains
  // its centre.
  bool Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // A point already inside comes back unchanged.
  Vector3 ClosestPoint(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
  }
  // Grows the box just enough to hold p. A default Bounds is a point at the origin, so the origin
  // stays included unless the centre is first set to a real point.
  void Encapsulate(Vector3 p) {
    // Both corners are taken before center changes, since min() and max() read it. On x, a box
    // from -1 to 1 with p at 3 spans -1 to 3, giving centre 1 and extent 2.
    Vector3 lo = Vector3::Min(min(), p), hi = Vector3::Max(max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
};

}  // namespace engine

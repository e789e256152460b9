/*
 * Holds the longer vector, quaternion and colour routines declared in the header. Degenerate
 * input, such as a zero-length vector or parallel directions, is caught before the division or
 * acos it would spoil and gets a plain result such as zero or identity. The rotation builders rest
 * on AngleAxis and normalized(), and the turning functions on SlerpUnclamped, so a change to one
 * of these reaches most of the others.
 */
#include "engine/core/Math.h"

#include <cstdio>
#include <cstring>

namespace engine {

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  // The lower bound keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates e^-x without calling exp: x = 1 gives 1 / 2.715 = 0.3683, against 0.3679.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original = target;
  float maxChange = maxSpeed * smoothTime;
  // Limiting the distance limits the speed: with maxSpeed 10 and smoothTime 0.5, a gap of 20 is
  // treated as 5. target then moves to match, while original keeps the real goal for the overshoot
  // test.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the original target.
  if ((original - current > 0.0f) == (output > original)) {
    output = original;
    velocity = deltaTime > 0 ? (output - original) / deltaTime : 0.0f;
  }
  return output;
}

Vector2 Vector2::MoveTowards(Vector2 cur, Vector2 target, float maxDelta) {
  Vector2 d = target - cur;
  float dist = d.magnitude();
  // Returning target itself makes the arrival exact. The zero test matters when maxDelta is
  // negative, where the first test fails and d / dist would divide by zero.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return cur + d / dist * maxDelta;
}

Vector3 Vector3::MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
  Vector3 d = target - cur;
  float dist = d.magnitude();
  if (dist <= maxDelta || dist == 0.0f) return target;
  return cur + d / dist * maxDelta;
}

// Dividing by n's squared length means n need not be unit: v = (2, 3, 0) on n = (0, 2, 0) gives n
// * (6 / 4) = (0, 3, 0).
Vector3 Vector3::Project(Vector3 v, Vector3 n) {
  float sq = Dot(n, n);
  if (sq < Mathf::Epsilon) return zero();
  return n * (Dot(v, n) / sq);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
  float sq = v.sqrMagnitude();
  // Squares are compared so that the root is taken only for vectors that are too long.
  if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
  return v;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine slightly past 1, where acos returns NaN.
  float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

// Around up, forward to right is +90 and right to forward is -90. When the cross product has no
// part along axis, the angle stays positive.
float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
  float a = Angle(from, to);
  float s = Dot(axis, Cross(from, to));
  return s < 0.0f ? -a : a;
}

// Direction and length are interpolated separately: the direction turns by t of the angle while
// the length runs linearly from ma to mb. A vector too short to have a direction falls back to
// Lerp.
Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
  t = Mathf::Clamp01(t);
  float ma = a.magnitude(), mb = b.magnitude();
  if (ma < 1e-6f || mb < 1e-6f) return Lerp(a, b, t);
  Vector3 na = a / ma, nb = b / mb;
  float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(dot) * t;
  // The part of nb perpendicular to na; once normalized, it spans the plane of the turn together
  // with na.
  Vector3 rel = nb - na * dot;
  if (rel.sqrMagnitude() < 1e-12f) {
    // Parallel or opposite: pick any perpendicular axis for the turn.
    Vector3 axis = Cross(na, std::fabs(na.x) < 0.9f ? right() : up()).normalized();
    rel = axis;
  } else {
    rel = rel.normalized();
  }
  Vector3 dir = na * std::cos(theta) + rel * std::sin(theta);
  return dir * Mathf::LerpUnclamped(ma, mb, t);
}

// The axes are damped independently, so maxSpeed limits each component rather than the vector's
// length.
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
  return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, maxSpeed, deltaTime),
          Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, maxSpeed, deltaTime),
          Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, maxSpeed, deltaTime)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  // normalized() returns exactly zero for a very short axis, so an exact comparison is enough.
  if (n.sqrMagnitude() == 0.0f) return identity();
  // Quaternions store half the angle: 90 degrees around up gives y = w = 0.7071.
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  // Applied z, then x, then y: q = qy * qx * qz.
  Quaternion qx = AngleAxis(ex, Vector3::right());
  Quaternion qy = AngleAxis(ey, Vector3::up());
  Quaternion qz = AngleAxis(ez, Vector3::forward());
  return qy * qx * qz;
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(Dot(*this, *this));
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

// Builds three perpendicular unit axes, then converts that rotation matrix to a quaternion.
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-12f) {
    // forward parallel to up: any right axis will do.
    r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::up() : Vector3::right(), f);
  }
  r = r.normalized();
  Vector3 u = Vector3::Cross(f, r);
  // Columns are right, up, forward.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  // In each branch s is four times the component set to 0.25 * s, and the others are divided by s.
  // The branches choose a component that is not near zero, which keeps the division accurate. For
  // the identity matrix, trace = 3, s = 4 and w = 1.
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q.w = 0.25f * s;
    q.x = (m21 - m12) / s;
    q.y = (m02 - m20) / s;
    q.z = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q.w = (m21 - m12) / s;
    q.x = 0.25f * s;
    q.y = (m01 + m10) / s;
    q.z = (m02 + m20) / s;
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q.w = (m02 - m20) / s;
    q.x = (m01 + m10) / s;
    q.y = 0.25f * s;
    q.z = (m12 + m21) / s;
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q.w = (m10 - m01) / s;
    q.x = (m02 + m20) / s;
    q.y = (m12 + m21) / s;
    q.z = 0.25f * s;
  }
  return q.normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return identity();
  // For opposite vectors both the cross product and 1 + d vanish, so a half turn around some axis
  // perpendicular to a is used instead.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // Adding 1 to the cosine halves the angle once normalized: right to up gives (0, 0, 1, 1), which
  // becomes 90 degrees around forward.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Dot(a, b);
  // q and -q are the same rotation; flipping b takes the shorter way round.
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Close to each other, sin(theta) nears zero, so a normalized linear blend replaces the division
  // by it.
  if (d > 0.9995f) {
    Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  // Same flip as in SlerpUnclamped, but the blend is linear, so the turning speed varies slightly
  // along the way.
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value makes q and -q count as equal. The dot is the cosine of half the angle,
  // hence the doubling below.
  float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
  // Angles below about 0.16 degrees read as 0, which lets RotateTowards finish exactly on its
  // goal.
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees left and maxDegrees 30, t is 1/3; the cap at 1 prevents turning past `to`.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::eulerAngles() const {
  // Inverse of Euler(): q = qy * qx * qz.
  Quaternion q = normalized();
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  float m02 = 2.0f * (q.w * q.y + q.x * q.z), m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  // cos(x) from the matrix rather than asin(sinX): asin loses most precision next to ±90.
  float cosX = std::sqrt(m02 * m02 + m22 * m22);
  float ex = std::atan2(sinX, cosX) * Mathf::Rad2Deg, ey, ez;
  // cosX below 3e-4 means x is within about 0.02 degrees of ±90.
  if (cosX < 3e-4f) {
    // x at ±90: y and z turn about the same axis; put it all in y.
    ey = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * Mathf::Rad2Deg;
    ez = 0.0f;
  } else {
    ey = std::atan2(m02, m22) * Mathf::Rad2Deg;
    ez = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * Mathf::Rad2Deg;
  }
  // Brings -30 to 330. Repeat can return 360 itself for a tiny negative angle, which becomes 0
  // here.
  auto wrap = [](float a) { return Mathf::Repeat(a, 360.0f) >= 360.0f ? 0.0f : Mathf::Repeat(a, 360.0f); };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

// out is written only on success, so a caller's value survives bad text. Null is accepted and
// gives false.
bool Color::TryParseHtml(const char* text, Color& out) {
  if (!text || text[0] != '#') return false;
  size_t n = std::strlen(text + 1);
  if (n != 6 && n != 8) return false;
  // Six digits leave alpha at 255, fully opaque.
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < n / 2; ++i) {
    unsigned byte = 0;
    for (int k = 0; k < 2; ++k) {
      char c = text[1 + i * 2 + k];
      unsigned d;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (c >= 'a' && c <= 'f') d = 10 + c - 'a';
      else if (c >= 'A' && c <= 'F') d = 10 + c - 'A';
      else return false;
      // The first digit is the high one: "8F" gives 8 * 16 + 15 = 143.
      byte = byte * 16 + d;
    }
    v[i] = byte;
  }
  out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
  return true;
}

uint32_t Color::ToRGBA8() const {
  // Adding 0.5 before the cast rounds to nearest: 0.5 becomes 128. Red takes the top byte and
  // alpha the lowest, so opaque red is 0xFF0000FF.
  auto c = [](float f) { return static_cast<uint32_t>(Mathf::Clamp01(f) * 255.0f + 0.5f); };
  return (c(r) << 24) | (c(g) << 16) | (c(b) << 8) | c(a);
}

}  // namespace engine

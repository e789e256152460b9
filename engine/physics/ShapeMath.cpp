/*
 * Answers geometric queries about spheres, boxes and capsules in world space: nearest point,
 * bounds, ray entry and overlap with a sphere. A box query is rotated into the box's own axes,
 * where the box is centred and axis-aligned, and its result is rotated back. A capsule is treated
 * as all points within a radius of a segment, so its queries lean on ClosestPointOnSegment.
 * Nothing is kept between calls, and Raycast and SpherePenetration write their outputs only when
 * they return true.
 */
#include "engine/physics/ShapeMath.h"

#include <cmath>
#include <limits>

namespace engine::shape {
namespace {

// Lengths at or below this count as zero, so they are never used as divisors.
constexpr float kTiny = 1e-6f;

float Component(const Vector3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
void SetComponent(Vector3& v, int i, float value) { (i == 0 ? v.x : (i == 1 ? v.y : v.z)) = value; }
Vector3 Axis(int i) { return i == 0 ? Vector3::right() : (i == 1 ? Vector3::up() : Vector3::forward()); }

// Rotation keeps lengths, so distances measured in box space compare directly with world radii and
// ray distances.
Vector3 ToLocal(const WorldShape& s, Vector3 p) { return Quaternion::Inverse(s.rotation) * (p - s.center); }

// Entry of a ray into a sphere from outside; the caller has already ruled out a start inside.
bool RaySphere(Vector3 center, float radius, Vector3 origin, Vector3 dir, float& t) {
  // With a unit dir, the hit solves t*t + 2bt + c = 0. From (0,0,-5) along +z at a unit sphere on
  // the origin, b = -5, c = 24, disc = 1 and t = 4.
  Vector3 m = origin - center;
  float b = Vector3::Dot(m, dir);
  float c = Vector3::Dot(m, m) - radius * radius;
  // Outside the sphere and heading away from it, so both roots lie behind the origin.
  if (c > 0.0f && b > 0.0f) return false;
  float disc = b * b - c;
  if (disc < 0.0f) return false;
  t = -b - std::sqrt(disc);
  return t >= 0.0f;
}

}  // namespace

Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  Vector3 ab = b - a;
  float len2 = ab.sqrMagnitude();
  // Both ends coincide, so dividing by len2 would blow up. The squared length is compared with the
  // squared tolerance.
  if (len2 < kTiny * kTiny) return a;
  // Clamping keeps the result between the ends: for a = (0,0,0), b = (4,0,0) and p = (6,3,0), 24 /
  // 16 = 1.5 becomes 1, which gives b.
  float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
  return a + ab * t;
}

Vector3 ClosestPoint(const WorldShape& s, Vector3 p) {
  switch (s.kind) {
    case WorldShape::Kind::Sphere: {
      Vector3 d = p - s.center;
      float dist = d.magnitude();
      // The inside test also catches dist = 0, which keeps the division finite.
      return dist <= s.radius ? p : s.center + d * (s.radius / dist);
    }
    case WorldShape::Kind::Box: {
      Vector3 local = ToLocal(s, p);
      Vector3 clamped{Mathf::Clamp(local.x, -s.halfExtents.x, s.halfExtents.x),
                      Mathf::Clamp(local.y, -s.halfExtents.y, s.halfExtents.y),
                      Mathf::Clamp(local.z, -s.halfExtents.z, s.halfExtents.z)};
      // An inside point is returned exactly as given, without rounding from a trip through box
      // space.
      if (clamped.x == local.x && clamped.y == local.y && clamped.z == local.z) return p;
      return s.center + s.rotation * clamped;
    }
    case WorldShape::Kind::Capsule: {
      Vector3 q = ClosestPointOnSegment(s.segmentA, s.segmentB, p);
      Vector3 d = p - q;
      float dist = d.magnitude();
      return dist <= s.radius ? p : q + d * (s.radius / dist);
    }
  }
  return p;
}

Bounds AabbOf(const WorldShape& s) {
  Bounds b;
  switch (s.kind) {
    case WorldShape::Kind::Sphere:
      b.center = s.center;
      b.extents = Vector3::one() * s.radius;
      break;
    case WorldShape::Kind::Box: {
      Vector3 ax = s.rotation * Vector3::right(), ay = s.rotation * Vector3::up(), az = s.rotation * Vector3::forward();
      const Vector3& h = s.halfExtents;
      b.center = s.center;
      // Each world extent adds up the reach of the three box axes; absolute values pick the
      // farthest corner. Half extents (2,1,1) turned 90 degrees about y give (1,1,2).
      b.extents = {std::fabs(ax.x) * h.x + std::fabs(ay.x) * h.y + std::fabs(az.x) * h.z,
                   std::fabs(ax.y) * h.x + std::fabs(ay.y) * h.y + std::fabs(az.y) * h.z,
                   std::fabs(ax.z) * h.x + std::fabs(ay.z) * h.y + std::fabs(az.z) * h.z};
      break;
    }
    case WorldShape::Kind::Capsule: {
      Vector3 r = Vector3::one() * s.radius;
      // Min and Max make the result independent of which end is segmentA.
      Vector3 lo = Vector3::Min(s.segmentA, s.segmentB) - r, hi = Vector3::Max(s.segmentA, s.segmentB) + r;
      b.center = (lo + hi) * 0.5f;
      b.extents = (hi - lo) * 0.5f;
      break;
    }
  }
  return b;
}

// For a capsule the radius is measured from the middle of its segment. A box reaches to its
// corner: half extents (1,2,2) give 3.
float BoundingRadius(const WorldShape& s) {
  switch (s.kind) {
    case WorldShape::Kind::Sphere: return s.radius;
    case WorldShape::Kind::Box: return s.halfExtents.magnitude();
    case WorldShape::Kind::Capsule: return (s.segmentB - s.segmentA).magnitude() * 0.5f + s.radius;
  }
  return 0.0f;
}

bool Raycast(const WorldShape& s, Vector3 origin, Vector3 dir, float maxDistance, float& distance, Vector3& normal) {
  switch (s.kind) {
    case WorldShape::Kind::Sphere: {
      if ((origin - s.center).sqrMagnitude() <= s.radius * s.radius) return false;
      float t;
      if (!RaySphere(s.center, s.radius, origin, dir, t) || t > maxDistance) return false;
      distance = t;
      normal = (origin + dir * t - s.center).normalized();
      return true;
    }
    case WorldShape::Kind::Box: {
      Vector3 lo = ToLocal(s, origin);
      Vector3 ld = Quaternion::Inverse(s.rotation) * dir;
      // Slab test: tmin is the latest entry and tmax the earliest exit over the axes so far, and
      // the ray is inside the box only between them.
      float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
      int axis = -1;
      float sign = 0;
      for (int i = 0; i < 3; ++i) {
        float o = Component(lo, i), d = Component(ld, i), h = Component(s.halfExtents, i);
        // Parallel to this pair of faces, so there is no crossing to divide for: the ray either
        // misses or is unconstrained by this axis.
        if (std::fabs(d) < 1e-12f) {
          if (std::fabs(o) > h) return false;
          continue;
        }
        float t1 = (-h - o) / d, t2 = (h - o) / d;
        // t1 starts as the crossing of the -h face, whose outward normal is negative. A ray
        // travelling towards negative enters through +h instead, hence the swap and the flipped
        // sign.
        float entrySign = -1.0f;
        if (t1 > t2) {
          std::swap(t1, t2);
          entrySign = 1.0f;
        }
        // The face entered last is the one actually hit, so its axis and sign give the normal.
        if (t1 > tmin) {
          tmin = t1;
          axis = i;
          sign = entrySign;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
      }
      // tmin < 0 means the origin is inside (or the box is behind).
      if (axis < 0 || tmin < 0.0f || tmin > maxDistance) return false;
      distance = tmin;
      Vector3 n;
      SetComponent(n, axis, sign);
      normal = s.rotation * n;
      return true;
    }
    case WorldShape::Kind::Capsule: {
      const Vector3 a = s.segmentA, b = s.segmentB;
      if ((origin - ClosestPointOnSegment(a, b, origin)).sqrMagnitude() <= s.radius * s.radius) return false;
      float best = std::numeric_limits<float>::infinity();
      Vector3 bestNormal;
      float t;
      // The inner halves of the end spheres lie within the cylinder, so taking the smallest t
      // across caps and side leaves the true entry.
      for (Vector3 c : {a, b}) {
        if (RaySphere(c, s.radius, origin, dir, t) && t < best) {
          best = t;
          bestNormal = (origin + dir * t - c).normalized();
        }
      }
      Vector3 ab = b - a;
      float len = ab.magnitude();
      // A shorter segment has no usable direction, and the end spheres alone describe the shape.
      if (len > kTiny) {
        Vector3 u = ab / len;
        Vector3 m = origin - a;
        // Removing the parts along the axis leaves a ray against a circle. dp is not unit length
        // for a slanted ray, so the quadratic keeps its A term.
        Vector3 dp = dir - u * Vector3::Dot(dir, u), mp = m - u * Vector3::Dot(m, u);
        float A = Vector3::Dot(dp, dp), B = Vector3::Dot(mp, dp), C = Vector3::Dot(mp, mp) - s.radius * s.radius;
        float disc = B * B - A * C;
        // A near zero means the ray runs along the axis and can enter only through a cap.
        if (A > 1e-12f && disc >= 0.0f) {
          t = (-B - std::sqrt(disc)) / A;
          float along = Vector3::Dot(m + dir * t, u);
          // The quadratic describes an endless cylinder, so hits beyond either end are dropped.
          // With the axis from (0,0,0) to (0,4,0), radius 1 and a ray from (-5,2,0) along +x, t =
          // 4 and along = 2, which counts.
          if (t >= 0.0f && t < best && along >= 0.0f && along <= len) {
            best = t;
            bestNormal = (origin + dir * t - (a + u * along)).normalized();
          }
        }
      }
      // A miss leaves best infinite, which an unlimited ray would otherwise take as a hit.
      if (best == std::numeric_limits<float>::infinity() || best > maxDistance) return false;
      distance = best;
      normal = bestNormal;
      return true;
    }
  }
  return false;
}

bool SpherePenetration(const WorldShape& s, Vector3 center, float radius, Vector3& normal, float& depth) {
  auto againstPoint = [&](Vector3 q, float r) {
    Vector3 d = center - q;
    float dist = d.magnitude();
    // Exact touching is not an overlap.
    if (dist >= radius + r) return false;
    // With the centres together no direction is defined, so up is chosen.
    normal = dist > kTiny ? d / dist : Vector3::up();
    depth = radius + r - dist;
    return true;
  };
  switch (s.kind) {
    case WorldShape::Kind::Sphere: return againstPoint(s.center, s.radius);
    case WorldShape::Kind::Capsule:
      return againstPoint(ClosestPointOnSegment(s.segmentA, s.segmentB, center), s.radius);
    case WorldShape::Kind::Box: {
      Vector3 local = ToLocal(s, center);
      const Vector3& h = s.halfExtents;
      Vector3 clamped{Mathf::Clamp(local.x, -h.x, h.x), Mathf::Clamp(local.y, -h.y, h.y),
                      Mathf::Clamp(local.z, -h.z, h.z)};
      Vector3 diff = local - clamped;
      float dist = diff.magnitude();
      // A zero distance means clamping changed nothing: the centre is in the box, and diff gives
      // no direction.
      if (dist > kTiny) {
        if (dist >= radius) return false;
        normal = s.rotation * (diff / dist);
        depth = radius - dist;
        return true;
      }
      // Centre inside: leave through the nearest face.
      int axis = 0;
      float least = std::numeric_limits<float>::infinity();
      for (int i = 0; i < 3; ++i) {
        float gap = Component(h, i) - std::fabs(Component(local, i));
        if (gap < least) {
          least = gap;
          axis = i;
        }
      }
      normal = s.rotation * (Axis(axis) * Mathf::Sign(Component(local, axis)));
      // The centre must reach the face and then go one radius further. With h = (2,1,3), local
      // (0.5,0.8,0) and radius 0.5, the gaps are 1.5, 0.2 and 3, so it leaves along y with depth
      // 0.7.
      depth = least + radius;
      return true;
    }
  }
  return false;
}

}  // namespace engine::shape

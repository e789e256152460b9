#pragma once
// World-space shapes and the geometry the queries, the character controller and rigid bodies share.
#include "engine/core/Math.h"

namespace engine {

struct WorldShape {
  enum class Kind { Sphere, Box, Capsule };
  Kind kind = Kind::Sphere;
  Vector3 center;
  float radius = 0;           // sphere, capsule
  Vector3 halfExtents;        // box, along its own axes
  Quaternion rotation;        // box
  Vector3 segmentA, segmentB; // capsule: centres of the two end spheres
};

namespace shape {

// The point of the shape nearest to p; p itself when p is inside.
Vector3 ClosestPoint(const WorldShape& s, Vector3 p);
// The world-aligned box around the shape.
Bounds AabbOf(const WorldShape& s);
// A sphere around the whole shape, for cheap rejection.
float BoundingRadius(const WorldShape& s);

// Ray (unit direction) entering the shape from outside within maxDistance; a ray that starts inside
// does not hit. Writes the distance along the ray and the surface normal.
bool Raycast(const WorldShape& s, Vector3 origin, Vector3 direction, float maxDistance, float& distance,
             Vector3& normal);

// How far a sphere overlaps the shape: false when it does not. `normal` points from the shape
// towards the sphere's centre and `depth` is how far the sphere must move along it to touch only.
bool SpherePenetration(const WorldShape& s, Vector3 center, float radius, Vector3& normal, float& depth);

Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 p);

}  // namespace shape
}  // namespace engine

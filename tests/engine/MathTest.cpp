// Vector and rotation math of the left-handed world (x right, y up, z forward, degrees).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Math.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
namespace Mathf = engine::Mathf;

// Absolute tolerance, suited to vectors of about unit length; checks on angles in degrees pass a
// looser one.
constexpr float kTol = 1e-4f;

// Compares by component, so a failure names the axis that is off.
void ExpectNear(Vector3 a, Vector3 b, float tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// How far apart two rotations put the basis vectors (about radians for small gaps). Finer than
// Quaternion::Angle, which reads 0 below about 0.16 degrees.
float RotationGap(Quaternion a, Quaternion b) {
  // The largest gap wins, because a rotation leaves its own axis in place: a turn about y does not
  // move up at all, but shows in right and forward. Negating all four quaternion components
  // changes nothing here, as vectors are rotated rather than components compared.
  float gap = 0;
  for (Vector3 v : {Vector3::right(), Vector3::up(), Vector3::forward()}) gap = std::max(gap, Vector3::Distance(a * v, b * v));
  return gap;
}

TEST(MathQuaternion, EulerAppliesZThenXThenY) {
  struct Row {
    Vector3 euler, v, expected;
  };
  // The two-angle rows tell the orders apart. For {90, 90, 0}, x first takes forward to down,
  // which the y turn leaves alone; y first would give right, which the x turn leaves alone.
  const Row rows[] = {
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},
      {{0, -90, 0}, Vector3::forward(), Vector3::left()},
      {{90, 0, 0}, Vector3::forward(), Vector3::down()},
      {{0, 0, 90}, Vector3::right(), Vector3::up()},
      {{90, 90, 0}, Vector3::forward(), Vector3::down()},  // x first, then y
      {{0, 90, 90}, Vector3::right(), Vector3::up()},      // z first, then y
      {{90, 0, 90}, Vector3::right(), Vector3::forward()},  // z: right→up; x: up→forward
      {{0, 180, 0}, {1, 2, 3}, {-1, 2, -3}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.euler.x << "," << r.euler.y << "," << r.euler.z);
    ExpectNear(Quaternion::Euler(r.euler) * r.v, r.expected);
  }
}

TEST(MathQuaternion, EulerAnglesRoundTrip) {
  // Many rows crowd around x = 90 and 270, where y and z turn about the same line and the angles
  // can't be recovered uniquely.
  const Vector3 rows[] = {{0, 0, 0},      {30, 45, 60},     {10, 200, 350}, {330, 0, 0},
                          {45, 0, 0},     {0, 359.5f, 0},   {80, 10, 20},   {280, 300, 100},
                          {89, 10, 20},   {89.5f, 30, 20},  {270.5f, 30, 20}, {90, 30, 0},
                          {270, 123, 0},  {89.9f, 45, 45},  {89.97f, 45, 45}, {0, 0, 180}};
  for (const Vector3& e : rows) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
    Quaternion q = Quaternion::Euler(e);
    Vector3 back = q.eulerAngles();
    // Each angle must come back in [0, 360), so a pitch of -30 has to read 330.
    for (float c : {back.x, back.y, back.z}) {
      EXPECT_GE(c, 0.0f);
      EXPECT_LT(c, 360.0f);
    }
    // The angles may differ (near x = ±90 several triples name one rotation); the rotation may not.
    EXPECT_LT(RotationGap(q, Quaternion::Euler(back)), 2.5e-3f);
    // DeltaAngle folds x to a signed pitch, so 330 counts as -30 and is compared, while 80 and 280
    // (-80) are left to the rotation check above.
    if (std::fabs(Mathf::DeltaAngle(0, e.x)) < 80.0f) {
      // The difference is taken around the circle, so 359.9999 still matches 0.
      EXPECT_NEAR(Mathf::DeltaAngle(back.x, e.x), 0.0f, 1e-3f);
      EXPECT_NEAR(Mathf::DeltaAngle(back.y, e.y), 0.0f, 1e-3f);
      EXPECT_NEAR(Mathf::DeltaAngle(back.z, e.z), 0.0f, 1e-3f);
    }
  }
}

TEST(MathQuaternion, LookRotationFacesTheDirectionWithUpKeptUp) {
  // Mostly not of unit length, hence the normalized() below. Straight up and down are included
  // because there the direction is parallel to the world's up and can't fix the roll.
  const Vector3 dirs[] = {Vector3::forward(), Vector3::right(), Vector3::back(), {1, 1, 1},
                          {0.3f, -0.2f, 0.9f}, {-4, 0, 0.001f}, Vector3::up(), Vector3::down()};
  for (Vector3 d : dirs) {
    SCOPED_TRACE(testing::Message() << d.x << "," << d.y << "," << d.z);
    Quaternion q = Quaternion::LookRotation(d);
    ExpectNear(q * Vector3::forward(), d.normalized());
    Vector3 up = q * Vector3::up();
    EXPECT_NEAR(Vector3::Dot(up, d.normalized()), 0.0f, kTol);
    EXPECT_NEAR(up.magnitude(), 1.0f, kTol);
    // Looking straight up or down leaves no upward part to check, so those two only have to give a
    // perpendicular unit up vector.
    if (std::fabs(d.normalized().y) < 0.99f) {
      EXPECT_GT(up.y, 0.0f);
      EXPECT_NEAR((q * Vector3::right()).y, 0.0f, kTol);  // no roll
    }
  }
  ExpectNear(Quaternion::LookRotation(Vector3::right()).eulerAngles(), {0, 90, 0}, 1e-3f);
  // A zero vector names no direction; the result must be identity and not NaN.
  EXPECT_LT(Quaternion::Angle(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()), 1e-3f);
}

TEST(MathQuaternion, AngleAxisAndAngle) {
  ExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
  ExpectNear(Quaternion::AngleAxis(90, {0, 5, 0}) * Vector3::forward(), Vector3::right());  // axis normalised
  EXPECT_LT(Quaternion::Angle(Quaternion::AngleAxis(40, Vector3::zero()), Quaternion::identity()), 1e-3f);
  for (float deg : {0.0f, 1.0f, 45.0f, 90.0f, 179.0f, -60.0f}) {
    SCOPED_TRACE(deg);
    Quaternion q = Quaternion::AngleAxis(deg, Vector3(1, 2, -1));
    // Angle has no sign: the -60 row must read 60.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), std::fabs(deg), 0.02f);
    // All four components negated give the same rotation, so an Angle that ignored this would
    // report up to 360 degrees between the two.
    Quaternion minus{-q.x, -q.y, -q.z, -q.w};  // the same rotation
    EXPECT_NEAR(Quaternion::Angle(q, minus), 0.0f, 0.02f);
  }
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 30, 0), Quaternion::Euler(0, 100, 0)), 70.0f, 0.02f);
}

TEST(MathQuaternion, SlerpHitsBothEndsAndTheMiddle) {
  struct Row {
    Quaternion a, b;
  };
  Quaternion far = Quaternion::Euler(10, 170, -30);
  const Row rows[] = {
      {Quaternion::identity(), Quaternion::Euler(0, 90, 0)},
      {Quaternion::Euler(20, 30, 40), far},
      {Quaternion::identity(), Quaternion{-far.x, -far.y, -far.z, -far.w}},  // takes the short way
      {Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 10.01f, 0)},         // nearly equal
  };
  for (const Row& r : rows) {
    // The ends are measured with RotationGap because the nearly equal pair is only 0.01 degrees
    // apart, which Angle reads as 0. That gap is about 1.7e-4 radians, so returning the wrong end
    // would still exceed 1e-4.
    EXPECT_LT(RotationGap(Quaternion::Slerp(r.a, r.b, 0), r.a), 1e-4f);
    EXPECT_LT(RotationGap(Quaternion::Slerp(r.a, r.b, 1), r.b), 1e-4f);
    EXPECT_LT(RotationGap(Quaternion::Slerp(r.a, r.b, 2), r.b), 1e-4f);  // clamped
    EXPECT_LT(RotationGap(Quaternion::Slerp(r.a, r.b, -1), r.a), 1e-4f);
    Quaternion mid = Quaternion::Slerp(r.a, r.b, 0.5f);
    float whole = Quaternion::Angle(r.a, r.b);
    // Both halves are checked, since a point off the arc could be the right distance from one end
    // only.
    EXPECT_NEAR(Quaternion::Angle(r.a, mid), whole / 2, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(mid, r.b), whole / 2, 0.05f);
  }
}

TEST(MathVector3, AngleAndSignedAngle) {
  struct Row {
    Vector3 from, to;
    float angle;   // unsigned
    float signedY;  // around +y
  };
  const Row rows[] = {
      {Vector3::forward(), Vector3::right(), 90, 90},  // +z toward +x around +y is positive
      {Vector3::forward(), Vector3::left(), 90, -90},
      {Vector3::right(), Vector3::forward(), 90, -90},
      {Vector3::forward(), {1, 0, 1}, 45, 45},
      {Vector3::forward(), Vector3::back(), 180, 180},
      {Vector3::forward(), {0, 0, 3}, 0, 0},
      {Vector3::forward(), Vector3::zero(), 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.to.x << "," << r.to.y << "," << r.to.z);
    EXPECT_NEAR(Vector3::Angle(r.from, r.to), r.angle, 0.01f);
    // At 180 degrees either sign is right, as both ways round are equally long, so the size is
    // compared for all rows and the sign only below 179.
    EXPECT_NEAR(std::fabs(Vector3::SignedAngle(r.from, r.to, Vector3::up())), std::fabs(r.signedY), 0.01f);
    if (std::fabs(r.signedY) < 179.0f) {
      EXPECT_NEAR(Vector3::SignedAngle(r.from, r.to, Vector3::up()), r.signedY, 0.01f);
    }
  }
  // The sign agrees with the rotation that takes one to the other.
  for (float deg : {-170.0f, -90.0f, -20.0f, 5.0f, 60.0f, 135.0f}) {
    // Starting 33 degrees off the axes keeps the sign check from resting on zero components.
    Vector3 a = Quaternion::Euler(0, 33, 0) * Vector3::forward();
    Vector3 b = Quaternion::AngleAxis(deg, Vector3::up()) * a;
    EXPECT_NEAR(Vector3::SignedAngle(a, b, Vector3::up()), deg, 0.02f) << deg;
  }
}

TEST(MathMoveTowards, StepsByAtMostMaxDelta) {
  struct Row {
    float cur, target, maxDelta, expected;
  };
  // Covers a partial step, a step longer than the distance (stops at 10), both directions, a start
  // on the target and a zero step that must stay put.
  const Row rows[] = {{0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {-2, -1, 0.25f, -1.75f},
                      {0, 10, 0, 0}};
  for (const Row& r : rows) EXPECT_FLOAT_EQ(Mathf::MoveTowards(r.cur, r.target, r.maxDelta), r.expected);

  // The distance is 5, so one unit along it is (3/5, 4/5, 0): the limit applies to the length, not
  // to each axis.
  ExpectNear(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 1), {0.6f, 0.8f, 0});
  ExpectNear(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 5), {3, 4, 0});
  ExpectNear(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 50), {3, 4, 0});
  // The distance is zero here, so the direction must not come from dividing by it.
  ExpectNear(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 1), {1, 1, 1});
  Vector3 p{0, 0, 0};
  int steps = 0;
  // Thirteen full steps reach 9.75 and the fourteenth covers the last 0.25. The limit of 100 ends
  // the loop if the target is never hit.
  while (p != Vector3(0, 0, 10) && steps < 100) {
    p = Vector3::MoveTowards(p, {0, 0, 10}, 0.75f);
    ++steps;
  }
  EXPECT_EQ(steps, 14);
  EXPECT_EQ(p.z, 10.0f);  // lands exactly, never past
}

TEST(MathSmoothDamp, ConvergesWithoutOvershoot) {
  struct Row {
    float from, to, smoothTime, maxSpeed, dt;
  };
  const Row rows[] = {{0, 10, 0.3f, Mathf::Infinity, 1.0f / 60},
                      {10, -5, 0.1f, Mathf::Infinity, 1.0f / 64},
                      {0, 1, 1.0f, Mathf::Infinity, 0.25f},  // coarse steps
                      {0, 100, 0.2f, 5.0f, 1.0f / 60},       // speed-limited
                      {3, 3, 0.5f, Mathf::Infinity, 1.0f / 60},
                      {0, 1, 0.0f, Mathf::Infinity, 1.0f / 60}};  // zero smooth time
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.from << "->" << r.to << " t" << r.smoothTime << " max" << r.maxSpeed);
    // v lives outside the frame loop, so each call goes on from the velocity the last one left;
    // resetting it would restart the motion every frame.
    float x = r.from, v = 0;
    // Lets one pair of checks serve both directions. Going from 10 to -5 the sign is -1, so a next
    // of -5.1 gives (-0.1) * -1 = 0.1 and fails as an overshoot.
    float sign = r.to >= r.from ? 1.0f : -1.0f;
    float maxStep = 0;
    // Thirty simulated seconds whatever the step. The speed-limited row needs at least 20 of them,
    // covering 100 units at 5 per second.
    int frames = static_cast<int>(30.0f / r.dt);
    for (int i = 0; i < frames; ++i) {
      float next = Mathf::SmoothDamp(x, r.to, v, r.smoothTime, r.maxSpeed, r.dt);
      ASSERT_LE((next - r.to) * sign, 1e-5f) << "overshoot at step " << i;
      ASSERT_GE((next - x) * sign, -1e-6f) << "moved away at step " << i;
      maxStep = std::max(maxStep, std::fabs(next - x));
      x = next;
    }
    EXPECT_NEAR(x, r.to, 1e-3f);
    if (std::isfinite(r.maxSpeed)) {
      // For that row the limit is 5 / 60, about 0.083 per frame, with 1% left for rounding.
      EXPECT_LE(maxStep, r.maxSpeed * r.dt * 1.01f);
    }
  }

  Vector3 pos{0, 0, 0}, vel{0, 0, 0};
  const Vector3 goal{4, -2, 8};
  // 600 frames are 10 seconds, or 40 smooth times, ample to settle. The distance to the goal may
  // not grow on the way, beyond rounding.
  for (int i = 0; i < 600; ++i) {
    Vector3 next = Vector3::SmoothDamp(pos, goal, vel, 0.25f, Mathf::Infinity, 1.0f / 60);
    ASSERT_LE(Vector3::Distance(next, goal), Vector3::Distance(pos, goal) + 1e-5f);
    pos = next;
  }
  ExpectNear(pos, goal, 1e-3f);
}

TEST(MathAngles, DeltaAngleAndRepeat) {
  // The short way from 10 to 350 is 20 degrees backwards, through 0.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
  // Half a turn is a tie and must come out as +180; 540 is a full turn more and has to agree.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180);
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, -90), -90);
  // Unlike fmod, which would keep the sign and give -30, the result lies within [0, 360).
  EXPECT_FLOAT_EQ(Mathf::Repeat(-30, 360), 330);
  EXPECT_FLOAT_EQ(Mathf::Repeat(725, 360), 5);
  // Runs up to 2 and then back by the remaining 1.
  EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
}

}  // namespace

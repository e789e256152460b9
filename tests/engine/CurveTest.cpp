// AnimationCurve evaluation and its JSON forms.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace {

using engine::AnimationCurve;
using engine::Json;
using engine::Keyframe;

TEST(CurveTest, EvaluatesHermiteSegmentsAndHoldsTheEnds) {
  // The slope is 2, so 0.5 gives 1 and 1.5 gives 3. Times -1 and 9 lie outside the keys and must
  // return the end values 0 and 4, not an extrapolated line.
  const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // A rise and fall over 0..1 like a projectile's extra height, with a peak tangent of 0.
  const AnimationCurve arc({{0, 0, 0, 2}, {0.5f, 0.5f, 0, 0}, {1, 0, -2, 0}});
  // An infinite outgoing tangent makes the segment hold its left value until the next key's own
  // time: 0.99 still gives 1, and 1.0 gives 3.
  const AnimationCurve step({{0, 1, 0, INFINITY}, {1, 3, 0, 0}});
  // Many keys along y = 2t: every segment is found.
  std::vector<Keyframe> lineKeys;
  for (int i = 0; i < 13; ++i) lineKeys.push_back({static_cast<float>(i), 2.0f * static_cast<float>(i), 2, 2});
  const AnimationCurve line(lineKeys);
  // Tangents are scaled by the segment's length. For the arc at 0.25, s is 0.5 in a segment 0.5
  // long, so half of the peak adds 0.25 and the tangent adds 0.125 * 0.5 * 2 = 0.125, which makes
  // 0.375.
  struct Case {
    const AnimationCurve* curve;
    float t, expected;
  } cases[] = {
      {&linear, -1.0f, 0.0f}, {&linear, 0.5f, 1.0f}, {&linear, 1.5f, 3.0f}, {&linear, 9.0f, 4.0f},
      {&ease, 0.5f, 0.5f},    {&ease, 0.25f, 0.15625f},  // 3s^2 - 2s^3
      {&arc, 0.25f, 0.375f}, {&arc, 0.5f, 0.5f},  {&arc, 0.75f, 0.375f}, {&arc, 1.0f, 0.0f},
      {&step, 0.99f, 1.0f},   {&step, 1.0f, 3.0f},
      {&line, 0.5f, 1.0f},    {&line, 4.0f, 8.0f},   {&line, 6.75f, 13.5f}, {&line, 11.5f, 23.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5f) << "t=" << c.t;

  EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
  EXPECT_EQ(AnimationCurve({{0.4f, 7, 0, 0}}).Evaluate(-3.0f), 7.0f);
  EXPECT_EQ(AnimationCurve::Constant(0, 1, 2.5f).Evaluate(0.7f), 2.5f);
}

TEST(CurveTest, KeysStaySortedAndUnique) {
  AnimationCurve c;
  EXPECT_EQ(c.AddKey(1.0f, 10.0f), 0);
  // AddKey returns the index at which the key lands, not the count, so a key placed before the
  // first one gives 0 again.
  EXPECT_EQ(c.AddKey(0.0f, 0.0f), 0);
  EXPECT_EQ(c.AddKey(0.5f, 5.0f), 1);
  EXPECT_EQ(c.AddKey(0.5f, 99.0f), -1) << "one key per time";
  EXPECT_EQ(c.length(), 3);
  EXPECT_EQ(c.keys()[1].value, 5.0f);
  c.RemoveKey(1);
  EXPECT_EQ(c.length(), 2);
  // An index past the end is ignored and leaves the keys as they were.
  c.RemoveKey(7);
  EXPECT_EQ(c.length(), 2);

  // Copies start equal and part at the first edit, whichever side makes it.
  AnimationCurve copy = c;
  EXPECT_EQ(copy, c);
  copy.AddKey(0.25f, 1.0f);
  c.RemoveKey(0);
  EXPECT_EQ(copy.length(), 3);
  EXPECT_EQ(copy.Evaluate(0.0f), 0.0f);
  EXPECT_EQ(c.length(), 1);
  EXPECT_EQ(c.Evaluate(0.0f), 10.0f);
  c.RemoveKey(0);
  EXPECT_EQ(c, AnimationCurve()) << "the last key removed leaves an empty curve";
  EXPECT_EQ(c.Evaluate(0.5f), 0.0f);
  copy.SetKeys({});
  EXPECT_EQ(copy.length(), 0);
}

TEST(CurveTest, JsonFormsReadAndRoundTrip) {
  const Json forms[] = {
      Json::parse(R"({"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":2},{"time":1,"value":2,"inTangent":2}]})"),
      Json::parse(R"([[0, 0, 0, 2], [1, 2, 2, 0]])"),
  };
  for (const Json& j : forms) {
    // The object form leaves out the second key's outTangent and still has to load as two keys.
    AnimationCurve c = j.get<AnimationCurve>();
    ASSERT_EQ(c.length(), 2);
    EXPECT_NEAR(c.Evaluate(0.5f), 1.0f, 1e-6f);
    EXPECT_EQ(Json(c).get<AnimationCurve>(), c);
  }
  AnimationCurve constant = Json(0.75).get<AnimationCurve>();
  EXPECT_EQ(constant.Evaluate(0.3f), 0.75f);
  AnimationCurve stepped({{0, 1, 0, INFINITY}, {1, 3, 0, 0}});
  // JSON has no literal for infinity, so the writer and the reader must agree on a form of their
  // own for step tangents.
  EXPECT_EQ(Json(stepped).get<AnimationCurve>(), stepped) << "infinite tangents survive the text form";
  EXPECT_EQ(Json::parse(R"({"keys": "nonsense"})").get<AnimationCurve>().length(), 0);
}

}  // namespace

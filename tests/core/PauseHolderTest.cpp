/*
 * Checks how overlapping pauses share one time scale: the first hold remembers the scale it found
 * and asks for 0, and the last release hands that scale back. An empty optional means that the
 * caller has nothing to write. Direct writes of 0 count together as a single hold.
 */
#include "core/PauseHolder.h"

#include <gtest/gtest.h>

namespace {

TEST(PauseHolderTest, FirstHoldKeepsTheScaleItFound) {
  PauseHolder h;
  std::optional<float> write;
  const PauseHolder::Id a = h.Hold(1.5f, write);
  EXPECT_EQ(write, 0.0f);
  const PauseHolder::Id b = h.Hold(0.0f, write);  // already paused: nothing to write, 1.5 kept
  EXPECT_EQ(write, std::nullopt);
  EXPECT_NE(a, b);
  EXPECT_EQ(h.Release(b), std::nullopt);
  EXPECT_EQ(h.Release(a), 1.5f);
  EXPECT_FALSE(h.IsHeld());
}

TEST(PauseHolderTest, UnknownReleasesChangeNothing) {
  PauseHolder h;
  std::optional<float> write;
  const PauseHolder::Id a = h.Hold(1.0f, write);
  EXPECT_EQ(h.Release(0), std::nullopt);
  // An id that was never handed out must not end the real hold, and neither may releasing the same
  // id twice.
  EXPECT_EQ(h.Release(a + 100), std::nullopt);
  EXPECT_TRUE(h.IsHeld());
  EXPECT_EQ(h.Release(a), 1.0f);
  EXPECT_EQ(h.Release(a), std::nullopt);
}

TEST(PauseHolderTest, DirectWritesAreOneHolder) {
  PauseHolder h;
  EXPECT_EQ(h.Write(1.75f, 1.0f), 1.75f);  // not held: applied at once
  EXPECT_EQ(h.Write(0.0f, 1.75f), 0.0f);
  EXPECT_EQ(h.Write(0.0f, 0.0f), std::nullopt);  // a second 0 is the same hold
  EXPECT_EQ(h.HoldCount(), 1);
  EXPECT_EQ(h.Write(1.0f, 0.0f), 1.0f);  // ends it
  EXPECT_FALSE(h.IsHeld());
  EXPECT_FLOAT_EQ(h.RestoreScale(), 1.0f);
}

}  // namespace

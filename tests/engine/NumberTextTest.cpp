#include "engine/core/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

TEST(NumberTextTest, TheShortestTextThatReadsBackAsTheSameValue) {
  struct Case {
    double value;
    const char* text;
  };
  const Case doubles[] = {
      {1800.0, "1800"},  {0.0, "0"},       {-0.0, "-0"},      {2.5, "2.5"},   {0.1, "0.1"},
      {-7.25, "-7.25"},  {1e21, "1e+21"},  {1.0 / 3, "0.3333333333333333"},
      {0.1 + 0.2, "0.30000000000000004"},  // a different double from 0.3: its digits stay
      {std::numeric_limits<double>::infinity(), "inf"}, {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const Case& c : doubles) {
    EXPECT_EQ(engine::NumberText(c.value), c.text);
    if (std::isfinite(c.value)) {
      EXPECT_EQ(std::strtod(engine::NumberText(c.value).c_str(), nullptr), c.value) << c.text;
    }
  }
  // A float prints its own digits, not those of the double it widens to (0.30000001192092896).
  EXPECT_EQ(engine::NumberText(0.3f), "0.3");
  EXPECT_EQ(engine::NumberText(1.0f / 60), "0.016666668");
  EXPECT_EQ(engine::NumberText(static_cast<double>(0.3f)), "0.30000001192092896");
}

}  // namespace

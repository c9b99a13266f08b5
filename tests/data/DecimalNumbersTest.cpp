/*
 * Checks the two functions that hide binary rounding errors: one moves a computed double to the
 * decimal it stands for, the other prints a double as plain decimal text. Both are driven by
 * tables of values.
 */
#include "data/DecimalNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(DecimalNumbers, ResultsSnapToTheDecimalOfTheirLargestOperand) {
  struct Case {
    double value, magnitude, expected;
  };
  // The magnitude tells how much of the value can be noise: 20877.21 - 20877.2 is not quite 0.01
  // as a double, but next to operands of about 20877 the difference counts as error.
  const Case cases[] = {
      {-14 + 12.34 + 1.5 + 0.16, 14, 0},
      {0.1 + 0.2, 0.2, 0.3},
      {20877.21 - 20877.2, 20877.21, 0.01},
      {1e-20 + 2e-20, 2e-20, 3e-20},   // far below 10^-8: through the exact decimal text
      {3e-25 - 1e-10, 1e-10, -1e-10},  // noise under a small magnitude
      {3e300, 1e300, 3e300},           // beyond 10^37: left as it is
      {-0.0, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(data::snapToDecimal(c.value, c.magnitude), c.expected) << c.value;
    // -0.0 compares equal to 0, so the line above cannot see a negative zero; the sign bit has to
    // be tested separately.
    EXPECT_FALSE(std::signbit(data::snapToDecimal(c.value, c.magnitude)) && c.expected == 0);
  }
  EXPECT_TRUE(std::isinf(data::snapToDecimal(std::numeric_limits<double>::infinity(), 1)));
}

TEST(DecimalNumbers, TextHasAtMostFifteenSignificantDigits) {
  // 999999999999999.9 has 16 digits, so cutting it to 15 carries all the way up to
  // 1000000000000000.
  const std::pair<double, const char*> cases[] = {
      {0.1 + 0.2, "0.3"},
      {-1.3877787807814457e-16, "-0.000000000000000138777878078145"},
      {20877.200549999998, "20877.20055"},
      {1e20, "100000000000000000000"},
      {-12.34, "-12.34"},
      {1.0 / 3, "0.333333333333333"},
      {999999999999999.9, "1000000000000000"},
      {0, "0"},
      {-0.0, "0"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {std::nan(""), "nan"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(data::decimalText(value), text) << value;
}

}  // namespace

/*
 * Formats numbers through display masks and compares the text under two separator conventions,
 * decimal comma and decimal point. In the mask itself a comma asks for thousands grouping and a
 * point marks the decimals; the NumberFormat passed in picks the characters that come out. A table
 * of masks drives the first test, and plain unmasked output is tested apart.
 */
#include "report/DisplayMask.h"

#include <gtest/gtest.h>

namespace {

struct MaskCase {
  const char* mask;
  double value;
  const char* commaDecimal;  // decimal ",", thousands "."
  const char* pointDecimal;  // decimal ".", thousands ","
};

// Sections split at ";" serve positive, negative and zero values, and the choice follows the
// rounded value: -5 takes the second section, whose parentheses stand in for the minus, while
// -0.001 rounds to 0.00 and takes the third.
const MaskCase kCases[] = {
    {"#,0.000;-#,0.000", 1234.5, "1.234,500", "1,234.500"},
    {"#,0.000;-#,0.000", -1234.5, "-1.234,500", "-1,234.500"},
    {"#,0;-#,0", 1234567, "1.234.567", "1,234,567"},
    {"#,0;-#,0", -0.4, "0", "0"},               // rounds to zero: no sign
    {"#,0.00;-#,0.00", 2.675, "2,68", "2.68"},  // decimal rounding, half away from zero
    {"#,0.00;-#,0.00", -2.675, "-2,68", "-2.68"},
    {"#,##0.000", 0, "0,000", "0.000"},
    {"#,##0.000", -1234.5, "-1.234,500", "-1,234.500"},  // no negative section: a leading minus
    {"#,###0.000", 1234.5678, "1.234,568", "1,234.568"},
    {"#,##0", 999.5, "1.000", "1,000"},
    {"#,##0.00", 0.125, "0,13", "0.13"},
    {"0.00 %", 12.345, "12,35 %", "12.35 %"},  // "%" is text, the value is not scaled
    {"0.00 %", -3.5, "-3,50 %", "-3.50 %"},
    {"000000", 42, "000042", "000042"},
    {"#.##", 1.5, "1,5", "1.5"},
    {"#", 0, "", ""},
    {"#,0.00;(#,0.00);zero", -5, "(5,00)", "(5.00)"},
    {"#,0.00;(#,0.00);zero", -0.001, "zero", "zero"},
    {"\"R$ \"#,0.00", 1000, "R$ 1.000,00", "R$ 1,000.00"},
    {"#,0.000", 1e9, "1.000.000.000,000", "1,000,000,000.000"},
    {"0.000", 0.0004, "0,000", "0.000"},
};

TEST(DisplayMask, FormatsEachMaskWithBothSeparatorConventions) {
  // The decimal character comes first, the thousands character second.
  const report::NumberFormat comma{QLatin1Char(','), QLatin1Char('.')};
  const report::NumberFormat point{QLatin1Char('.'), QLatin1Char(',')};
  for (const MaskCase& c : kCases) {
    SCOPED_TRACE(std::string(c.mask) + " with " + std::to_string(c.value));
    EXPECT_EQ(report::formatMasked(c.value, QString::fromUtf8(c.mask), comma),
              QString::fromUtf8(c.commaDecimal));
    EXPECT_EQ(report::formatMasked(c.value, QString::fromUtf8(c.mask), point),
              QString::fromUtf8(c.pointDecimal));
  }
}

TEST(DisplayMask, PlainNumbersUseTheDecimalSeparatorWithoutGrouping) {
  const report::NumberFormat comma{QLatin1Char(','), QLatin1Char('.')};
  EXPECT_EQ(report::formatPlain(1234.5, comma), QStringLiteral("1234,5"));
  EXPECT_EQ(report::formatPlain(30, comma), QStringLiteral("30"));
  EXPECT_EQ(report::formatPlain(-0.1, comma), QStringLiteral("-0,1"));
}

}  // namespace

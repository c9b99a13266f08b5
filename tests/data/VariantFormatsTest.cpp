/*
 * Checks how data::Variant keeps its kind and how data::Formats turns numbers and dates to and
 * from text. The number separators are shared state that Variant's own conversions also use, so a
 * test that changes them has to put them back.
 */
#include "data/Formats.h"
#include "data/Variant.h"

#include <gtest/gtest.h>

namespace {

using data::Formats;
using data::Variant;

TEST(Variant, KeepsItsKind) {
  EXPECT_TRUE(Variant().isEmpty());
  EXPECT_FALSE(Variant().isNull());
  EXPECT_TRUE(Variant::null().isNull());
  // Equality compares the kind as well as the value.
  EXPECT_NE(Variant::int32(5), Variant::int64(5));
  EXPECT_EQ(Variant::int64(5).type(), Variant::Type::Int64);
  EXPECT_TRUE(Variant::currency(1.5).isNumeric());
  EXPECT_FALSE(Variant::boolean(true).isNumeric());
}

TEST(Formats, NumbersUseTheModuleSeparators) {
  // The decimal separator comes first, then the thousands separator.
  Formats::setNumber({QLatin1Char(','), QLatin1Char('.')});
  EXPECT_EQ(Variant::real(1234.5).toString(), "1234,5");
  EXPECT_EQ(Formats::parseNumber("1.234,56"), 1234.56);
  EXPECT_EQ(Variant::text("12,5").toDouble(), 12.5);
  EXPECT_THROW(Variant::text("abc").toDouble(), std::runtime_error);
  Formats::setNumber({QLatin1Char('.'), QLatin1Char(',')});
  EXPECT_EQ(Variant::real(1234.5).toString(), "1234.5");
  EXPECT_EQ(Formats::parseNumber("1,234.56"), 1234.56);
  // Leaves the comma as decimal separator for whatever runs next in this process.
  Formats::setNumber({QLatin1Char(','), QLatin1Char('.')});
}

TEST(Formats, DayNumbersFollowTheErpEpoch) {
  struct Case {
    const char* text;
    double days;
  };
  const Case cases[] = {{"30/12/1899", 0}, {"31/12/1899", 1}, {"01/01/1800", -36522}, {"15/12/2026", 46371},
                        {"15/12/2026 12:00", 46371.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(Formats::parseDate(c.text).has_value());
    EXPECT_DOUBLE_EQ(*Formats::parseDate(c.text), c.days);
  }
  EXPECT_EQ(Formats::formatDate(46371.75), "15/12/2026");
  // The fraction is the part of the day: 0.75 of 24 hours is 18:00. formatDate above drops it.
  EXPECT_EQ(Formats::formatDateTime(46371.75), "15/12/2026 18:00:00");
  EXPECT_EQ(Variant::date(46371).toString(), "15/12/2026");
  EXPECT_FALSE(Formats::parseDate("31/02/2026").has_value());
  EXPECT_FALSE(Formats::parseDate("2026-12-15").has_value());
}

}  // namespace

// The rank-based sort the billing analytic rows use gives the order of the plain ORDER BY sort:
// nulls after the values ascending and before them descending, numbers before text, text by its
// UTF-8 bytes, and rows that tie on every key in the order they came.
#include "statements/common/aggregation/RowOrder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using data::Variant;
using statements::common::aggregation::SortKey;

// Three key columns and a fourth that tells the rows apart.
const std::vector<std::vector<Variant>> kRows = {
    {Variant::text(QStringLiteral("Zebu")), Variant::real(2), Variant::null(), Variant::real(0)},
    {Variant::text(QStringLiteral("Éguas")), Variant::real(2), Variant::real(1), Variant::real(1)},
    {Variant::null(), Variant::real(-1), Variant::real(1), Variant::real(2)},
    {Variant::text(QStringLiteral("Zebu")), Variant::real(2.5), Variant::text(QStringLiteral("a")),
     Variant::real(3)},
    {Variant::real(7), Variant::real(2), Variant::real(1), Variant::real(4)},
    {Variant::text(QStringLiteral("Zebu")), Variant::real(2), Variant::null(), Variant::real(5)},
    {Variant::text(QStringLiteral("Zebu")), Variant::null(), Variant::real(0), Variant::real(6)},
    {Variant::text(QStringLiteral("Abc")), Variant::real(2), Variant::real(1), Variant::real(7)},
};

struct OrderCase {
  const char* name;
  std::vector<SortKey> keys;
};

class RowsByRank : public testing::TestWithParam<OrderCase> {};

TEST_P(RowsByRank, ComeInTheOrderOfThePlainSort) {
  const std::vector<SortKey>& keys = GetParam().keys;
  auto cell = [](std::size_t row, int column) { return kRows[row][static_cast<std::size_t>(column)]; };
  const std::vector<std::size_t> expected =
      statements::common::aggregation::sortedRows(kRows.size(), keys, cell);
  EXPECT_EQ(statements::common::aggregation::sortedRowsByRank(kRows.size(), keys, cell), expected);
}

const OrderCase kOrderCases[] = {
    {"Ascending", {{0}, {1}, {2}}},
    {"Descending", {{0, true}, {1, true}, {2, true}}},
    {"Mixed", {{1}, {0, true}, {2}}},
    {"TiesKeepTheirOrder", {{1}}},
    {"NoKeys", {}},
};

INSTANTIATE_TEST_SUITE_P(Orders, RowsByRank, testing::ValuesIn(kOrderCases),
                         [](const testing::TestParamInfo<OrderCase>& c) { return c.param.name; });

}  // namespace

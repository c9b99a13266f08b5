#pragma once

#include "data/Variant.h"
#include "statements/common/aggregation/DialectNumbers.h"
#include "statements/common/aggregation/Total.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace statements::common::aggregation {

// What a grouped statement computes, as tables rather than a loop per query: each aggregate is a
// term summed over the rows of a group, each figure of a group a formula over those sums, and each
// output column a formula over the figures its row can see.

// One SUM (and COUNT) over a group's rows of `term` of each row.
template <typename Row>
struct SumColumn {
  Number (*term)(const Row& row);
};

// The totals of one group, one per SumColumn of a table of N.
template <std::size_t N>
using Totals = std::array<Total, N>;

template <typename Row, std::size_t N>
void accumulate(Totals<N>& totals, const std::array<SumColumn<Row>, N>& columns, const Row& row) {
  for (std::size_t c = 0; c < N; ++c) totals[c].add(columns[c].term(row));
}

// N figures of a group held compactly (a year holds them for a hundred thousand groups): a double
// each, and a bit for each that is null.
template <std::size_t N>
class Figures {
  static_assert(N <= 64);

 public:
  Number operator[](std::size_t i) const { return nulls_ >> i & 1U ? std::nullopt : Number(values_[i]); }
  void set(std::size_t i, Number value) {
    values_[i] = value.value_or(0);
    if (!value) nulls_ |= std::uint64_t{1} << i;
  }

 private:
  std::array<double, N> values_{};
  std::uint64_t nulls_ = 0;
};

// A value worked out from the totals (or from other figures) of a group.
template <typename Source>
struct FigureColumn {
  Number (*value)(const Source& source);
};

template <std::size_t N, typename Source>
Figures<N> figures(const std::array<FigureColumn<Source>, N>& columns, const Source& source) {
  Figures<N> out;
  for (std::size_t c = 0; c < N; ++c) out.set(c, columns[c].value(source));
  return out;
}

// A column of the statement's rows: its name as the SQL's, and its value for one row.
template <typename Row>
struct OutputColumn {
  const char* name;
  data::Variant (*value)(const Row& row);
};

}  // namespace statements::common::aggregation

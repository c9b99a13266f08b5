#pragma once

#include "data/Variant.h"
#include "statements/common/aggregation/DialectNumbers.h"
#include "statements/common/aggregation/Total.h"

#include <array>
#include <cstddef>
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

// A value worked out from the totals (or from other figures) of a group.
template <typename Source>
struct FigureColumn {
  Number (*value)(const Source& source);
};

template <std::size_t N, typename Source>
std::array<Number, N> figures(const std::array<FigureColumn<Source>, N>& columns, const Source& source) {
  std::array<Number, N> out;
  for (std::size_t c = 0; c < N; ++c) out[c] = columns[c].value(source);
  return out;
}

// A column of the statement's rows: its name as the SQL's, and its value for one row.
template <typename Row>
struct OutputColumn {
  const char* name;
  data::Variant (*value)(const Row& row);
};

}  // namespace statements::common::aggregation

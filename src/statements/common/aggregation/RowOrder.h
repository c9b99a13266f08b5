#pragma once

#include "data/Variant.h"

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

namespace statements::common::aggregation {

// One key of an ORDER BY: the index of a column of the rows, and its direction.
struct SortKey {
  int column;
  bool descending = false;
};

// The order of `rowCount` rows under `keys`, as the dialect's ORDER BY sorts on both databases:
// nulls after the values ascending and before them descending, numbers (and days) by value before
// any text, text by its UTF-8 bytes. Rows that tie on every key keep the order they came in.
// `cell(row, column)` gives a row's value of a key column.
std::vector<std::size_t> sortedRows(std::size_t rowCount, std::span<const SortKey> keys,
                                    const std::function<data::Variant(std::size_t, int)>& cell);

}  // namespace statements::common::aggregation

namespace statements::common::aggregation {

// The same order as sortedRows, for many rows under many keys: each key's values are ranked once,
// a key at a time, so the comparisons hold four bytes a key and row instead of every key's values.
std::vector<std::size_t> sortedRowsByRank(std::size_t rowCount, std::span<const SortKey> keys,
                                          const std::function<data::Variant(std::size_t, int)>& cell);

}  // namespace statements::common::aggregation

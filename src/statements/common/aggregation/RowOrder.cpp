/*
 * Sorts row numbers, not rows, by first turning key cells into comparable SortCells and then
 * ordering the indices 0 to rowCount - 1. sortedRows keeps the cells of all keys and compares them
 * directly; sortedRowsByRank replaces each key's cells with integer ranks and compares those. Both
 * share sortCell and compare, so they agree on where nulls, numbers and texts go, and both end in
 * a stable sort that leaves ties in their incoming order.
 */
#include "statements/common/aggregation/RowOrder.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>

namespace statements::common::aggregation {

namespace {

// A key value made ready to compare: the text converted once, not at each comparison.
struct SortCell {
  enum class Kind { Number, Text, Null } kind;  // the order the kinds sort in, ascending
  double number = 0;
  std::string text;
};

SortCell sortCell(const data::Variant& value) {
  if (value.isNull() || value.isEmpty()) return {SortCell::Kind::Null, 0, {}};
  if (value.isText()) return {SortCell::Kind::Text, 0, value.toString().toStdString()};
  return {SortCell::Kind::Number, value.toDouble(), {}};
}

int compare(const SortCell& a, const SortCell& b) {
  if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
  if (a.kind == SortCell::Kind::Number) return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
  if (a.kind == SortCell::Kind::Text) return a.text.compare(b.text);  // bytes, as unsigned chars
  return 0;
}

}  // namespace

std::vector<std::size_t> sortedRows(std::size_t rowCount, std::span<const SortKey> keys,
                                    const std::function<data::Variant(std::size_t, int)>& cell) {
  // Laid out row after row: with 3 keys, key 1 of row 2 is at 2 * 3 + 1 = 7, and the sort below
  // finds it by the same sum.
  std::vector<SortCell> cells;
  cells.reserve(rowCount * keys.size());
  for (std::size_t row = 0; row < rowCount; ++row)
    for (const SortKey& key : keys) cells.push_back(sortCell(cell(row, key.column)));
  std::vector<std::size_t> order(rowCount);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const int c = compare(cells[a * keys.size() + k], cells[b * keys.size() + k]);
      // Descending turns the whole order round, nulls included: first, as Oracle puts them.
      if (c != 0) return keys[k].descending ? c > 0 : c < 0;
    }
    // Equal on every key, so neither row goes first; with no keys at all the incoming order
    // stands.
    return false;
  });
  return order;
}

}  // namespace statements::common::aggregation

namespace statements::common::aggregation {

std::vector<std::size_t> sortedRowsByRank(std::size_t rowCount, std::span<const SortKey> keys,
                                          const std::function<data::Variant(std::size_t, int)>& cell) {
  const std::size_t keyCount = keys.size();
  std::vector<std::uint32_t> ranks(rowCount * keyCount);
  std::vector<std::size_t> order(rowCount);
  for (std::size_t k = 0; k < keyCount; ++k) {
    // Declared inside the loop so that one key's values are freed before the next key's are read.
    std::vector<SortCell> values;
    values.reserve(rowCount);
    for (std::size_t row = 0; row < rowCount; ++row) values.push_back(sortCell(cell(row, keys[k].column)));
    std::iota(order.begin(), order.end(), 0);
    // This sort need not be stable: equal values get the same rank whatever their order here.
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return compare(values[a], values[b]) < 0; });
    // Ranks rise only where the value changes: 7, null, 3, 7 sort as 3, 7, 7, null, so the rows
    // get 1, 2, 0, 1.
    std::uint32_t rank = 0;
    for (std::size_t i = 0; i < rowCount; ++i) {
      if (i > 0 && compare(values[order[i - 1]], values[order[i]]) != 0) ++rank;
      // Descending turns the ranks round, nulls included, as sortedRows does.
      ranks[order[i] * keyCount + k] = keys[k].descending ? UINT32_MAX - rank : rank;
    }
  }
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    // Compares the two rows' slices of keyCount ranks, so an earlier key outweighs the later ones.
    return std::lexicographical_compare(ranks.begin() + static_cast<std::ptrdiff_t>(a * keyCount),
                                        ranks.begin() + static_cast<std::ptrdiff_t>((a + 1) * keyCount),
                                        ranks.begin() + static_cast<std::ptrdiff_t>(b * keyCount),
                                        ranks.begin() + static_cast<std::ptrdiff_t>((b + 1) * keyCount));
  });
  return order;
}

}  // namespace statements::common::aggregation

#pragma once

#include "data/Driver.h"
#include "statements/common/aggregation/ColumnTable.h"
#include "statements/common/aggregation/RowOrder.h"

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace statements::common::aggregation {

// A statement's rows made from its column table: `rowCount` rows, row i seen as `rowOf(i)`, sorted
// by the columns named in `order` (ascending; ties keep the order they came in), each followed by
// the cells of the one-row `echo` when given (its columns follow the table's).
template <typename Row, typename RowOf>
data::ResultSet outputRows(std::span<const OutputColumn<Row>> columns, std::span<const char* const> order,
                           std::size_t rowCount, const RowOf& rowOf, const data::ResultSet* echo = nullptr) {
  std::vector<SortKey> keys;
  for (const char* name : order) {
    std::size_t c = 0;
    while (c < columns.size() && qstrcmp(columns[c].name, name) != 0) ++c;
    if (c == columns.size()) throw std::logic_error(std::string("no output column ") + name);
    keys.push_back({static_cast<int>(c)});
  }
  const std::vector<std::size_t> sorted = sortedRows(rowCount, keys, [&](std::size_t r, int column) {
    return columns[static_cast<std::size_t>(column)].value(rowOf(r));
  });

  data::ResultSet result;
  for (const OutputColumn<Row>& column : columns) result.columns << QString::fromLatin1(column.name);
  data::Row echoCells;
  if (echo) {
    result.columns += echo->columns;
    echoCells = echo->rows.at(0);
  }
  for (std::size_t r : sorted) {
    const Row row = rowOf(r);
    result.rows.beginRow();
    for (const OutputColumn<Row>& column : columns) result.rows.appendCell(column.value(row));
    for (const data::Variant& value : echoCells) result.rows.appendCell(value);
    result.rows.endRow();
  }
  return result;
}

}  // namespace statements::common::aggregation

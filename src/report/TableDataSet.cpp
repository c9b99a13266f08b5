/*
 * Walks rows through a list of visible row indices, which append() extends and setFilter()
 * rebuilds. The cursor is a position in that list, not a row number, and equals the list's size at
 * the end.
 */
#include "report/TableDataSet.h"

#include <algorithm>
#include <stdexcept>

namespace report {

TableDataSet::TableDataSet(QStringList columns, std::vector<Row> rows) : columns_(std::move(columns)) {
  for (Row& row : rows) append(std::move(row));
}

void TableDataSet::append(Row row) {
  if (row.size() != static_cast<size_t>(columns_.size()))
    throw std::invalid_argument("row width differs from the dataset's columns");
  rows_.push_back(std::move(row));
  visible_.push_back(static_cast<int>(rows_.size()) - 1);
}

void TableDataSet::setFilter(const QString& column, const QVariant& value) {
  visible_.clear();
  // -1 stands for no filter and lets every row through.
  const int index = column.isEmpty() ? -1 : columnIndex(column);
  if (!column.isEmpty() && index < 0)
    throw std::invalid_argument("report dataset has no column " + column.toStdString());
  for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
    if (index < 0 || rows_[i][index] == value) visible_.push_back(i);
  cursor_ = 0;
}

void TableDataSet::next() {
  if (!eof()) ++cursor_;
}

void TableDataSet::moveTo(int position) {
  // The size itself is allowed, as the end position: with 3 visible rows, moveTo(9) gives 3.
  cursor_ = std::clamp(position, 0, static_cast<int>(visible_.size()));
}

int TableDataSet::columnIndex(const QString& column) const {
  for (int i = 0; i < columns_.size(); ++i)
    if (columns_[i].compare(column, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QVariant TableDataSet::value(int column) const {
  // An unknown column's -1 can be passed straight in and yields an invalid QVariant.
  if (eof() || column < 0 || column >= columns_.size()) return {};
  return rows_[visible_[cursor_]][column];
}

}  // namespace report

/*
 * Reads a column by name; a missing name throws instead of passing for a null value.
 */
#include "report/DataSet.h"

#include <stdexcept>

namespace report {

QVariant DataSet::value(const QString& column) const {
  const int index = columnIndex(column);
  if (index < 0) throw std::invalid_argument("report dataset has no column " + column.toStdString());
  return value(index);
}

}  // namespace report

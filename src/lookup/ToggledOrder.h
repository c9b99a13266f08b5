#pragma once

#include <QString>

namespace lookup {

// The statement ordered by one column, for a lookup whose statement carries no marker lines: the
// head before the first "where" (or "order by") is kept, then the filter, then the new order. A
// second click on the same column orders descending, a third ascending again; another column
// starts ascending.
QString toggledOrder(const QString& statement, const QString& column);

}  // namespace lookup

#include "lookup/ToggledOrder.h"

#include "forms/StatementLines.h"

#include <algorithm>

namespace lookup {
namespace {

const QString kAscending = QStringLiteral(" ASC /* ORDER ASC */");
const QString kDescending = QStringLiteral(" DESC /* ORDER DESC */");
const QString kOrderBy = QStringLiteral(" order by ");

}  // namespace

QString toggledOrder(const QString& statement, const QString& column) {
  const QString lower = statement.toLower();
  const auto where = lower.indexOf(QLatin1String("where"));
  const auto orderBy = lower.indexOf(QLatin1String("order by"));
  const auto headEnd = where >= 0 ? where : (orderBy >= 0 ? orderBy : statement.size());
  // Without its trailing blanks, so repeated clicks do not pile them up.
  QString result = statement.left(headEnd);
  while (!result.isEmpty() && result.back().isSpace()) result.chop(1);
  if (where >= 0) {
    // The filter runs from one character after "where" up to the order part.
    const auto filterStart = where + 6;
    const auto filterEnd = orderBy > where ? orderBy : statement.size();
    const QString filter =
        statement.mid(filterStart, std::max<qsizetype>(0, filterEnd - filterStart)).trimmed();
    if (!filter.isEmpty()) result += QStringLiteral(" where ") + filter;
  }
  const QString quoted = forms::quotedIdentifier(column);
  const bool ascendingNow = statement.contains(kOrderBy + quoted + kAscending);
  return result + kOrderBy + quoted + (ascendingNow ? kDescending : kAscending);
}

}  // namespace lookup

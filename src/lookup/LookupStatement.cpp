/*
 * Builds a lookup statement as a list of lines and swaps the WHERE part between its two markers.
 */
#include "lookup/LookupStatement.h"

#include "forms/StatementLines.h"

namespace lookup {

QStringList wrappedStatement(const QString& head, const QString& sql, const QString& tail) {
  return {head, sql, tail, forms::kWhereMarker, forms::kOrderByMarker};
}

void replaceWhereLine(QStringList& lines, const QString& whereLine) {
  int where = forms::lastLineContaining(lines, forms::kWhereMarker);
  const int orderBy = forms::lastLineContaining(lines, forms::kOrderByMarker);
  if (where >= 0 && orderBy > where) {
    lines.erase(lines.begin() + where, lines.begin() + orderBy);
  } else {
    where = orderBy >= 0 ? orderBy : static_cast<int>(lines.size());
  }
  lines.insert(where, whereLine);
  lines.insert(where, forms::kWhereMarker);
}

}  // namespace lookup

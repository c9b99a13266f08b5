/*
 * Edits a statement held as a list of lines, finding its clauses by marker comments instead of
 * parsing SQL.
 */
#include "forms/StatementLines.h"

namespace forms {

int lastLineContaining(const QStringList& lines, const QString& marker, int from) {
  for (int i = static_cast<int>(lines.size()) - 1; i >= from; --i) {
    if (lines[i].contains(marker)) return i;
  }
  return -1;
}

QString quotedIdentifier(const QString& name) {
  QString inner = name;
  // Total "A" becomes "Total ""A""".
  inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + inner + QLatin1Char('"');
}

void orderByColumn(QStringList& lines, const QString& column) {
  // The first line is the statement's own head, never a marker.
  const int marker = lastLineContaining(lines, kOrderByMarker, 1);
  if (marker >= 0) {
    // With the marker at index 5 of 8 lines, 5 to 7 go and two are appended, so repeated sorting
    // adds no lines.
    lines.erase(lines.begin() + marker, lines.end());
  } else {
    lines.append(kWhereMarker);
  }
  lines.append(kOrderByMarker);
  lines.append(QStringLiteral("ORDER BY ") + quotedIdentifier(column));
}

}  // namespace forms

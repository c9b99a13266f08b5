#pragma once

#include <QString>
#include <QStringList>

namespace forms {

// Marker comments that let a window rewrite the filter and the order of a statement line by line.
inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// Index of the last line at or after `from` that contains `marker`; -1 when none.
int lastLineContaining(const QStringList& lines, const QString& marker, int from = 0);

// A column name as a double-quoted identifier (inner quotes doubled), so aliases with accents,
// blanks or quotes can never end the identifier.
QString quotedIdentifier(const QString& name);

// Orders the statement by one column, ascending: everything from the ORDER BY marker on is
// replaced; a statement without the marker gets the WHERE marker first.
void orderByColumn(QStringList& lines, const QString& column);

}  // namespace forms

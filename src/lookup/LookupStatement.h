#pragma once

#include <QString>
#include <QStringList>

namespace lookup {

// The caller's statement wrapped as an inline view, followed by the WHERE and ORDER BY markers.
QStringList wrappedStatement(const QString& head, const QString& sql, const QString& tail);

// Replaces the WHERE part (marker and any earlier WHERE line) by the marker and `whereLine`,
// keeping the ORDER BY marker and what follows it.
void replaceWhereLine(QStringList& lines, const QString& whereLine);

}  // namespace lookup

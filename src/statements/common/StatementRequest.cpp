/*
 * Turns a typed date into a day number; the full pattern must match first, so a half-filled mask
 * gives none without being parsed.
 */
#include "statements/common/StatementRequest.h"

#include "data/Formats.h"

#include <QRegularExpression>

namespace statements::common {

std::optional<double> StatementRequest::dayOf(const QString& text) {
  static const QRegularExpression complete(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d\\d\\d$"));
  if (!complete.match(text).hasMatch()) return std::nullopt;
  return data::Formats::parseDate(text);
}

}  // namespace statements::common

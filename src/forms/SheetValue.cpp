#include "forms/SheetValue.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace forms {

bool isLabel(const report::PrintedCell& cell) { return cell.element->kind == report::ElementKind::Label; }

namespace {

double dayNumber(const QDateTime& dt) {
  static const QDate kDayZero(1899, 12, 30);
  return static_cast<double>(kDayZero.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

// The figure as printed: read back from the text, so the sheet holds what the page shows, rounded
// as the mask rounded it.
bool readPrintedNumber(const QString& text, const report::NumberFormat& format, SheetValue& into) {
  QString digits;
  int decimals = -1;
  for (const QChar c : text) {
    if (c.isDigit()) {
      digits += c;
      if (decimals >= 0) ++decimals;
    } else if (c == format.decimal && decimals < 0) {
      digits += QLatin1Char('.');
      decimals = 0;
    } else if (c == QLatin1Char('-') && digits.isEmpty()) {
      digits += c;
    }
  }
  bool ok = false;
  const double number = digits.toDouble(&ok);
  if (!ok || !std::isfinite(number)) return false;
  into.kind = SheetValue::Kind::Number;
  into.percent = text.contains(QLatin1Char('%'));
  into.number = into.percent ? number / 100 : number;
  into.decimals = std::max(decimals, 0);
  const QString integer = digits.section(QLatin1Char('.'), 0, 0).remove(QLatin1Char('-'));
  if (integer.size() > 1 && integer.startsWith(QLatin1Char('0')))
    into.zeroPadded = static_cast<int>(integer.size());
  return true;
}

}  // namespace

SheetValue sheetValueOf(const report::PrintedCell& cell, const report::NumberFormat& format) {
  SheetValue value;
  value.text = cell.text;
  if (isLabel(cell) || !cell.value.isValid() || cell.value.isNull()) return value;
  switch (cell.value.typeId()) {
    case QMetaType::QDate:
      value.kind = SheetValue::Kind::Date;
      value.number = dayNumber(QDateTime(cell.value.toDate(), QTime(0, 0)));
      return value;
    case QMetaType::QDateTime:
      value.kind = SheetValue::Kind::Date;
      value.number = dayNumber(cell.value.toDateTime());
      value.timed = cell.value.toDateTime().time() != QTime(0, 0);
      return value;
    case QMetaType::QString:
    case QMetaType::QByteArray:
      return value;
    default:
      if (cell.value.canConvert<double>()) readPrintedNumber(cell.text, format, value);
      return value;
  }
}

}  // namespace forms

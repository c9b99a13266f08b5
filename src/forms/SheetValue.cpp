#include "forms/SheetValue.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace forms {

bool isLabel(const report::PrintedCell& cell) { return cell.element->kind == report::ElementKind::Label; }

namespace {

double dayNumber(const QDateTime& dt) {
  static const QDate kDayZero(1899, 12, 30);
  return static_cast<double>(kDayZero.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

// The figure as printed: read back from the text, so the sheet holds what the page shows, rounded
// as the mask rounded it. The digits are gathered as bytes and read with from_chars: a workbook
// reads back millions of figures.
bool readPrintedNumber(const QString& text, const report::NumberFormat& format, SheetValue& into) {
  char digits[64];
  size_t length = 0;
  size_t integerStart = 0;
  int decimals = -1;
  bool percent = false, grouped = false;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (length == sizeof digits) return false;
    if (u >= u'0' && u <= u'9') {
      digits[length++] = static_cast<char>(u);
      if (decimals >= 0) ++decimals;
    } else if (c == format.decimal && decimals < 0) {
      digits[length++] = '.';
      decimals = 0;
    } else if (u == u'-' && length == 0) {
      digits[length++] = '-';
      integerStart = 1;
    } else if (u == u'%') {
      percent = true;
    } else if (c == format.thousands) {
      grouped = true;
    }
  }
  const size_t parsed = length > 0 && digits[length - 1] == '.' ? length - 1 : length;  // "12," reads 12
  double number = 0;
  const auto [end, error] = std::from_chars(digits, digits + parsed, number);
  if (error != std::errc() || end != digits + parsed || !std::isfinite(number)) return false;
  into.kind = SheetValue::Kind::Number;
  into.percent = percent;
  into.number = percent ? number / 100 : number;
  into.decimals = std::max(decimals, 0);
  const std::string_view integer(
      digits + integerStart,
      static_cast<size_t>(std::find(digits + integerStart, digits + length, '.') - (digits + integerStart)));
  if (integer.size() > 1 && integer.front() == '0') into.zeroPadded = static_cast<int>(integer.size());
  into.ungrouped = !grouped && integer.size() > 3;
  return true;
}

// A text of digits alone, without leading zeros: a code the page shows as a number.
bool printsAsNumber(const QString& text) {
  constexpr qsizetype kExactDigits = 15;  // beyond this a double would not hold the code
  return !text.isEmpty() && text.size() <= kExactDigits &&
         (text.size() == 1 || !text.startsWith(QLatin1Char('0'))) &&
         std::all_of(text.begin(), text.end(),
                     [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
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
      if (printsAsNumber(cell.text)) readPrintedNumber(cell.text, format, value);
      return value;
    default:
      if (cell.value.canConvert<double>()) readPrintedNumber(cell.text, format, value);
      return value;
  }
}

}  // namespace forms

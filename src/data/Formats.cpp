/*
 * Converts numbers and dates between text and doubles, a date being a count of days with the time
 * of day as its fraction. Number text depends on one process-wide pair of separators, read at each
 * call, so setNumber or useSystemSeparators must run before any text that should follow it. Date
 * text uses fixed patterns and ignores the separators. The parsers answer nullopt for text they
 * reject.
 */
#include "data/Formats.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace data {

namespace {

NumberFormat& current() {
  static NumberFormat format;
  return format;
}

const QDate& dayZero() {
  static const QDate zero(1899, 12, 30);
  return zero;
}

}  // namespace

const NumberFormat& Formats::number() { return current(); }

void Formats::setNumber(const NumberFormat& format) { current() = format; }

void Formats::useSystemSeparators() {
  const QLocale system = QLocale::system();
  NumberFormat format;
  // Only the first character is kept, since NumberFormat holds one character per separator; an
  // empty system value falls back to the default.
  format.decimal = system.decimalPoint().isEmpty() ? QLatin1Char(',') : system.decimalPoint().at(0);
  format.thousands = system.groupSeparator().isEmpty() ? QLatin1Char('.') : system.groupSeparator().at(0);
  setNumber(format);
}

QString Formats::formatNumber(double value) {
  // Shortest text that reads back as the same double, like the ERP's FloatToStr.
  QString text = QString::number(value, 'g', 15);
  // Exponent form appears from 1e15 up and below 0.0001. Fixed notation replaces it and loses its
  // trailing zeros: 0.00001 goes from "1e-05" to "0.000010000000000" to "0.00001". A whole number
  // is left with a bare point, which the next step removes.
  if (text.contains(QLatin1Char('e'))) text = QString::number(value, 'f', 15).remove(QRegularExpression("0+$"));
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  text.replace(QLatin1Char('.'), number().decimal);
  return text;
}

std::optional<double> Formats::parseNumber(const QString& input) {
  QString text = input.trimmed();
  if (text.isEmpty()) return std::nullopt;
  const QChar decimal = number().decimal;
  const QChar thousands = number().thousands;
  // Thousands separators only count when the module's decimal separator is also the one used.
  if (text.contains(decimal)) {
    // Grouping goes before the decimal becomes ".", or a "." grouping would take the new point
    // with it: "1.234,5" becomes "1234,5", then "1234.5".
    text.remove(thousands);
    text.replace(decimal, QLatin1Char('.'));
  } else if (thousands != QLatin1Char('.')) {
    text.remove(thousands);
  }
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

double Formats::fromYmd(int year, int month, int day) {
  // 01/01/1900 gives 2. An impossible date gives 0, because daysTo answers 0 for an invalid date.
  return static_cast<double>(dayZero().daysTo(QDate(year, month, day)));
}

QString Formats::formatDate(double days) {
  return dayZero().addDays(static_cast<qint64>(std::floor(days))).toString(QStringLiteral("dd/MM/yyyy"));
}

namespace {

// Floor makes the fraction count forward from midnight even before day zero: -0.25 is day -1 plus
// 0.75, so 29/12/1899 18:00. A fraction that rounds up to a full day rolls into the next date
// through addMSecs.
QDateTime toDateTime(double days) {
  const double whole = std::floor(days);
  const auto msecs = static_cast<qint64>(std::llround((days - whole) * 86400000.0));
  return QDateTime(dayZero().addDays(static_cast<qint64>(whole)), QTime(0, 0)).addMSecs(msecs);
}

}  // namespace

QString Formats::formatDateTime(double days) {
  return toDateTime(days).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString Formats::formatDateTimeShort(double days) {
  return toDateTime(days).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

std::optional<double> Formats::parseDate(const QString& input) {
  static const QRegularExpression pattern(
      QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
  const auto match = pattern.match(input.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
  // The pattern only checks digits, so 31/02/2024 is refused here.
  if (!date.isValid()) return std::nullopt;
  double days = static_cast<double>(dayZero().daysTo(date));
  if (!match.captured(4).isEmpty()) {
    // Absent seconds are captured as empty text, which toInt turns into 0.
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!time.isValid()) return std::nullopt;
    days += time.msecsSinceStartOfDay() / 86400000.0;
  }
  return days;
}

namespace {

double (*replacementClock)() = nullptr;

}  // namespace

void Formats::setClock(double (*clock)()) { replacementClock = clock; }

double Formats::now() {
  if (replacementClock != nullptr) return replacementClock();
  // Date and time come from one reading, so midnight cannot fall between them.
  const QDateTime local = QDateTime::currentDateTime();
  return static_cast<double>(dayZero().daysTo(local.date())) + local.time().msecsSinceStartOfDay() / 86400000.0;
}

}  // namespace data

/*
 * Converts single values between the module's Variant and the text form PostgreSQL exchanges
 * through libpq, keeping no state between calls. Going out, boundValue picks the server type and
 * writes the bytes, using isoDateTime for dates. Coming back, columnValue picks a parser by the
 * column's type: numbers are range-checked before wholeOrReal chooses integer or real, and dates
 * go through dayNumber and its Oracle year check. Text passed in must end in a NUL even where a
 * length comes with it, because strtod reads without one.
 */
#include "data/postgres/PostgresValues.h"

#include "data/DatabaseError.h"
#include "data/DecimalNumbers.h"
#include "data/sqlite/OracleDates.h"

#include <QDate>

#include <libpq-fe.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace data::postgres {

namespace {

// Both directions count from this one date, so 1 is 31/12/1899 whether it is read or written.
const QDate kDayZero(1899, 12, 30);
constexpr double kSecondsPerDay = 86400.0;

// Checks nothing itself: the caller must know that these positions exist and hold digits.
int digits(const char* text, int from, int count) {
  int value = 0;
  for (int i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

// 0.1 goes out as 0.1, not as the long expansion the double really holds. to_chars writes no
// terminator, so the length comes from result.ptr.
QByteArray shortestDecimal(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return QByteArray(buffer, static_cast<int>(result.ptr - buffer));
}

// A number of the server's text form. NUMERIC knows NaN, Infinity and magnitudes far beyond Oracle's
// NUMBER, and a float Infinity: none is an amount, and each fails the statement as on Oracle.
double checkedNumber(const char* text) {
  const double value = std::strtod(text, nullptr);
  if (!isOracleNumber(value)) throw DatabaseError(numberError(value));
  return value;
}

Variant wholeOrReal(double value, const char* text, int length) {
  const std::string_view written(text, static_cast<size_t>(length));
  // Tests the value, not its spelling, so a NUMERIC written 5.00 still becomes the integer 5.
  if (value == std::trunc(value) && value >= std::numeric_limits<int32_t>::min() &&
      value <= std::numeric_limits<int32_t>::max()) {
    return Variant::int32(static_cast<int32_t>(value));
  }
  // Parsed again from the text because a double is exact only up to 2^53: 9007199254740993 would
  // come back ending in 2. A number past 64 bits fails from_chars and stays a real.
  if (written.find_first_of(".eE") == std::string_view::npos) {
    int64_t whole = 0;
    const auto result = std::from_chars(text, text + length, whole);
    if (result.ec == std::errc() && result.ptr == text + length) return Variant::int64(whole);
  }
  return Variant::real(value);
}

// Oracle's years only: the server's dates go further (to 294276 and 4713 BC, and +-infinity), and
// those fail as they do on Oracle.
double oracleDay(double days) {
  // A refused day arrives as invalid_argument and leaves with the same message as a DatabaseError,
  // the type checkedNumber throws too.
  try {
    return sqlite::checkedDayNumber(days);
  } catch (const std::invalid_argument& outside) {
    throw DatabaseError(outside.what());
  }
}

}  // namespace

// `null` starts true and is cleared only after the switch, so the early returns bind a NULL of
// unknown type.
BoundValue boundValue(const Variant& value, uint32_t oracleDate) {
  BoundValue bound;
  switch (value.type()) {
    case Variant::Type::Empty:
    case Variant::Type::Null:
      return bound;
    case Variant::Type::Int16:
    case Variant::Type::Int32:
    case Variant::Type::Int64:
    case Variant::Type::Byte:
    case Variant::Type::Word:
    case Variant::Type::Boolean:
      bound.bytes = QByteArray::number(static_cast<qlonglong>(value.toInt64()));
      bound.type = oid::Numeric;
      break;
    case Variant::Type::Single:
    case Variant::Type::Double:
    case Variant::Type::Currency:
      bound.bytes = shortestDecimal(value.toDouble());
      bound.type = oid::Numeric;
      break;
    case Variant::Type::Date:
      bound.bytes = isoDateTime(value.toDouble());
      bound.type = oracleDate;
      break;
    case Variant::Type::Text:
      bound.bytes = value.toString().toUtf8();
      if (bound.bytes.isEmpty()) return bound;
      break;
    case Variant::Type::Blob:
      bound.bytes = value.toBytes();
      bound.type = oid::Bytea;
      // Sent raw, without bytea's text escapes, so zero bytes inside the blob need no special
      // form.
      bound.binary = true;
      break;
  }
  bound.null = false;
  return bound;
}

Variant columnValue(const char* text, int length, uint32_t type, uint32_t oracleDate) {
  // The number of orafce's DATE differs between databases, so it cannot be a case label below.
  if (type == oracleDate) return Variant::date(dayNumber(text, length));
  switch (type) {
    case oid::Bool:
      return Variant::boolean(text[0] == 't');
    case oid::Int2:
    case oid::Int4:
    case oid::Int8:
    case oid::Oid:
    case oid::Numeric:
      return wholeOrReal(checkedNumber(text), text, length);
    case oid::Float4:
    case oid::Float8:
      // Floats stay real even when whole, unlike NUMERIC.
      return Variant::real(checkedNumber(text));
    case oid::Date:
    case oid::Timestamp:
    case oid::TimestampTz:
      return Variant::date(dayNumber(text, length));
    case oid::Interval:
      // An interval has no number text to parse again; the "." makes wholeOrReal skip its 64-bit
      // step. 3 days gives the integer 3, 1.5 days a real.
      return wholeOrReal(intervalDays(text), ".", 1);
    case oid::Bytea: {
      size_t size = 0;
      unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
      // Copies the bytes, so libpq's buffer can be freed before returning.
      const QByteArray result(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
      PQfreemem(bytes);
      return Variant::bytes(result);
    }
    default:
      return Variant::text(QString::fromUtf8(text, length));
  }
}

double dayNumber(const char* text, int length) {
  const std::string_view written(text, static_cast<size_t>(length));
  int yearDigits = 0;
  while (yearDigits < length && text[yearDigits] >= '0' && text[yearDigits] <= '9') ++yearDigits;
  if (written == "-infinity") return oracleDay(-std::numeric_limits<double>::infinity());
  // A year such as 10000 would shift the fixed positions read below, so it is refused like
  // infinity.
  if (written == "infinity" || yearDigits > 4) return oracleDay(std::numeric_limits<double>::infinity());
  // Text without a four-digit year and full date gives day 0, not an error.
  if (yearDigits < 4 || length < 10) return 0;
  // "0044-03-15 BC" is 44 BC, which QDate calls year -44.
  const int year = digits(text, 0, 4) * (written.ends_with(" BC") ? -1 : 1);
  const QDate day(year, digits(text, 5, 2), digits(text, 8, 2));
  double seconds = 0;
  if (length >= 19 && text[10] == ' ' && text[13] == ':') {
    seconds = digits(text, 11, 2) * 3600.0 + digits(text, 14, 2) * 60.0 + digits(text, 17, 2);
    // Starts at the dot, so ".25" reads as a quarter second.
    if (length > 20 && text[19] == '.') seconds += std::strtod(text + 19, nullptr);
  }
  // 1900-01-01 12:00:00 is 2 + 43200/86400 = 2.5. Time counts forward before day 0 too: 1899-12-28
  // 06:00:00 is -2 + 0.25 = -1.75.
  return oracleDay(static_cast<double>(kDayZero.daysTo(day)) + seconds / kSecondsPerDay);
}

// Adds up the parts from left to right: "1 day 12:00:00" is 1 + 0.5 = 1.5.
double intervalDays(const char* text) {
  double days = 0;
  const char* at = text;
  while (*at) {
    char* end = nullptr;
    const double number = std::strtod(at, &end);
    // Nothing numeric was read; without this stop the loop would never advance.
    if (end == at) break;
    if (*end == ':') {  // [-]hh:mm:ss[.ffffff]
      // The sign covers the whole time, and "-00:30:00" parses to minus zero, which is not below
      // 0, so the character is checked as well.
      const bool negative = number < 0 || (number == 0 && *at == '-');
      const double minutes = std::strtod(end + 1, &end);
      const double seconds = *end == ':' ? std::strtod(end + 1, &end) : 0;
      const double time = (std::fabs(number) * 3600 + minutes * 60 + seconds) / kSecondsPerDay;
      days += negative ? -time : time;
    } else {  // N day[s]
      days += number;
      while (*end == ' ') ++end;
      while (*end && *end != ' ') ++end;
    }
    at = end;
    while (*at == ' ') ++at;
  }
  return days;
}

QByteArray isoDateTime(double days) {
  // floor, not truncation, keeps the time of day positive before day 0: -1.75 is day -2 at
  // 06:00:00.
  const double whole = std::floor(days);
  // Rounding can reach a full 86400 seconds, which the next line carries into the date: 1.999999
  // becomes day 2 at 00:00:00, never 24:00:00.
  long long seconds = std::llround((days - whole) * kSecondsPerDay);
  const QDate day = kDayZero.addDays(static_cast<qint64>(whole) + seconds / 86400);
  seconds %= 86400;
  return day.toString(Qt::ISODate).toLatin1() + QByteArray(" ") +
         QByteArray::number(seconds / 3600).rightJustified(2, '0') + ":" +
         QByteArray::number(seconds / 60 % 60).rightJustified(2, '0') + ":" +
         QByteArray::number(seconds % 60).rightJustified(2, '0');
}

}  // namespace data::postgres

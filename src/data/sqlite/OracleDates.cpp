/*
 * Converts between a QDateTime, the day number stored in the database and text under an Oracle
 * format. parseFormat turns a format into a list of elements, and parseOracleDate and
 * formatOracleDate both walk that list, one using up the text and the other building it, so a new
 * element needs a case in both switches as well as an entry in the table. Day numbers become
 * calendar dates through fromDayNumber, which first has checkedDayNumber refuse a day out of
 * range. Nothing is kept between calls, but parsing reads today's date to fill in missing fields.
 */
#include "data/sqlite/OracleDates.h"

#include "data/sqlite/OracleTokenizer.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace data::sqlite {

namespace {

constexpr qint64 kJulianDayZero = 2415019;  // QDate(1899, 12, 30).toJulianDay()
constexpr double kMsPerDay = 86400000.0;

enum class Field { Year4, Year2, Month, Day, Hour24, Hour12, Minute, Second, Literal };

struct Element {
  Field field;
  std::string literal;  // Literal only
};

struct FieldName {
  const char* name;
  Field field;
};

// Longest names first so that HH24 is not read as HH.
const FieldName kFields[] = {{"YYYY", Field::Year4},  {"RRRR", Field::Year4}, {"HH24", Field::Hour24},
                             {"HH12", Field::Hour12}, {"YY", Field::Year2},   {"RR", Field::Year2},
                             {"MM", Field::Month},    {"DD", Field::Day},     {"HH", Field::Hour12},
                             {"MI", Field::Minute},   {"SS", Field::Second}};

// Serves both as the most digits parseOracleDate reads for a field and as the width
// formatOracleDate pads it to.
int width(Field field) { return field == Field::Year4 ? 4 : 2; }

// Splits the format from left to right into fields and literals. Names are matched on the
// upper-cased copy and literals are taken from the original at the same index, so the two strings
// must have the same length. Quoted text becomes one literal and other punctuation one literal per
// character.
std::vector<Element> parseFormat(const std::string& format) {
  const std::string upper = toUpperAscii(format);
  std::vector<Element> elements;
  size_t i = 0;
  while (i < upper.size()) {
    const char c = upper[i];
    if (c == '"') {
      const size_t close = upper.find('"', i + 1);
      if (close == std::string::npos) throw std::invalid_argument("ORA-01821: date format not recognized");
      elements.push_back({Field::Literal, format.substr(i + 1, close - i - 1)});
      i = close + 1;
      continue;
    }
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      elements.push_back({Field::Literal, std::string(1, format[i])});
      ++i;
      continue;
    }
    if (upper.compare(i, 2, "FX") == 0) {  // exact matching: we always read leniently
      i += 2;
      continue;
    }
    bool found = false;
    for (const FieldName& f : kFields) {
      const size_t len = std::char_traits<char>::length(f.name);
      if (upper.compare(i, len, f.name) == 0) {
        elements.push_back({f.field, {}});
        i += len;
        found = true;
        break;
      }
    }
    if (!found) throw std::invalid_argument("ORA-01821: date format not recognized: " + format);
  }
  return elements;
}

}  // namespace

// Date and time are taken as they stand, without a time-zone conversion: 01/01/1900 06:00 is day 2
// and a quarter, 2.25.
double toDayNumber(const QDateTime& dateTime) {
  return static_cast<double>(dateTime.date().toJulianDay() - kJulianDayZero) +
         dateTime.time().msecsSinceStartOfDay() / kMsPerDay;
}

double checkedDayNumber(double days) {
  static const double kFirstDay = static_cast<double>(QDate(-4712, 1, 1).toJulianDay() - kJulianDayZero);
  static const double kDayAfterLast =
      static_cast<double>(QDate(9999, 12, 31).toJulianDay() - kJulianDayZero + 1);
  // The condition is negated so that NaN, for which both comparisons are false, is refused too.
  // The upper bound is the excluded next day, so 31/12/9999 23:59 still passes.
  if (!(days >= kFirstDay && days < kDayAfterLast)) {
    throw std::invalid_argument("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
  }
  return days;
}

QDateTime fromDayNumber(double days) {
  checkedDayNumber(days);
  // floor rather than a cast keeps the time positive before day 0: -0.25 is day -1 plus 0.75, that
  // is 29/12/1899 18:00.
  const double day = std::floor(days);
  // Rounding to the millisecond absorbs the binary error of the fraction, which could otherwise
  // show a whole second as the one before. A fraction just below 1 may round to a full 86400000
  // ms; added to midnight, that carries into the next day.
  const int ms = static_cast<int>(std::lround((days - day) * kMsPerDay));
  // In UTC: a day number has no time zone, and a local midnight may not exist (a daylight-saving
  // change at 00:00) or cost a time-zone lookup on every call.
  QDateTime result(QDate::fromJulianDay(static_cast<qint64>(day) + kJulianDayZero), QTime(0, 0), Qt::UTC);
  return result.addMSecs(ms);
}

double parseOracleDate(const std::string& text, const std::string& format) {
  if (format.empty()) return parseOracleDate(text, "dd/mm/yyyy hh24:mi:ss");
  const QDate today = QDate::currentDate();
  // Fields that the format or the text leaves out keep these values, so '03/2024' under MM/YYYY is
  // 01/03/2024 at midnight.
  int year = today.year(), month = today.month(), day = 1, hour = 0, minute = 0, second = 0;
  size_t pos = 0;
  auto skipBlanks = [&] {
    while (pos < text.size() && text[pos] == ' ') ++pos;
  };
  const std::vector<Element> elements = parseFormat(format);
  size_t fieldsRead = 0;
  for (const Element& e : elements) {
    // A literal uses up one character of the text at most and may be absent there: '15032024'
    // under dd/mm/yyyy reads as 15, 03 and 2024, because each field stops at its width.
    if (e.field == Field::Literal) {
      // Oracle accepts any punctuation where the format has punctuation.
      if (pos < text.size() && !std::isalnum(static_cast<unsigned char>(text[pos]))) ++pos;
      continue;
    }
    skipBlanks();
    if (pos >= text.size()) break;  // trailing time elements may be left out
    int value = 0, digits = 0;
    while (pos < text.size() && digits < width(e.field) &&
           std::isdigit(static_cast<unsigned char>(text[pos]))) {
      value = value * 10 + (text[pos++] - '0');
      ++digits;
    }
    if (digits == 0)
      throw std::invalid_argument(
          "ORA-01858: a non-numeric character was found where a numeric was expected");
    ++fieldsRead;
    switch (e.field) {
      case Field::Year4:
        // One or two digits count from 2000: '24' is 2024, while '0024' is the year 24.
        year = digits <= 2 ? 2000 + value : value;
        break;
      case Field::Year2:
        // The century turns at 50: 49 is 2049 and 50 is 1950.
        year = value < 50 ? 2000 + value : 1900 + value;
        break;
      case Field::Month:
        month = value;
        break;
      case Field::Day:
        day = value;
        break;
      case Field::Hour24:
        hour = value;
        break;
      case Field::Hour12:
        // On the 12-hour clock 12 stands for hour 0.
        hour = value % 12;
        break;
      case Field::Minute:
        minute = value;
        break;
      case Field::Second:
        second = value;
        break;
      case Field::Literal:
        break;
    }
  }
  skipBlanks();
  // Blank text fills no field and must fail here, or it would pass as the first of the current
  // month.
  if (pos < text.size() || fieldsRead == 0) {
    throw std::invalid_argument("ORA-01830: date format picture ends before converting entire input string");
  }
  const QDate date(year, month, day);
  // QDate knows the length of each month, so 31/02 fails here. The time needs its own check, since
  // two digits can reach 99.
  if (!date.isValid()) throw std::invalid_argument("ORA-01847: not a valid date: " + text);
  if (hour > 23 || minute > 59 || second > 59)
    throw std::invalid_argument("ORA-01850: not a valid time: " + text);
  return toDayNumber(QDateTime(date, QTime(hour, minute, second), Qt::UTC));
}

std::string formatOracleDate(double days, const std::string& format) {
  const QDateTime dt = fromDayNumber(days);
  std::string out;
  char buf[16];
  for (const Element& e : parseFormat(format.empty() ? std::string("dd/mm/yyyy") : format)) {
    int value = 0;
    switch (e.field) {
      case Field::Literal:
        out += e.literal;
        // Goes on to the next element of the loop, past the number formatting below the switch.
        continue;
      case Field::Year4:
        value = dt.date().year();
        break;
      case Field::Year2:
        value = dt.date().year() % 100;
        break;
      case Field::Month:
        value = dt.date().month();
        break;
      case Field::Day:
        value = dt.date().day();
        break;
      case Field::Hour24:
        value = dt.time().hour();
        break;
      case Field::Hour12:
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        value = dt.time().hour() % 12 == 0 ? 12 : dt.time().hour() % 12;
        break;
      case Field::Minute:
        value = dt.time().minute();
        break;
      case Field::Second:
        value = dt.time().second();
        break;
    }
    std::snprintf(buf, sizeof buf, "%0*d", width(e.field), value);
    out += buf;
  }
  return out;
}

// FM comes off first because its M would count as a date letter. Without DD, a letter other than
// D, G and S decides: '999D99' and 'S9G999' are number masks, 'HH24:MI' is a date format. An empty
// format gives false.
bool isDateFormat(const std::string& format) {
  std::string upper = toUpperAscii(format);
  if (upper.rfind("FM", 0) == 0) upper.erase(0, 2);
  if (upper.find("DD") != std::string::npos) return true;
  for (char c : upper) {
    if (std::isalpha(static_cast<unsigned char>(c)) && c != 'D' && c != 'G' && c != 'S') return true;
  }
  return false;
}

}  // namespace data::sqlite

/*
 * Converts trimmed text to doubles, giving nullopt for whatever does not fit the format
 * completely. parseNumber rewrites its input into one fixed notation before converting it.
 * parseDate walks the text with readInt and expect, which advance a shared position, then checks
 * the ranges and adds the time as a fraction to dayNumber.
 */
#include "routines/NlsText.h"

#include <charconv>
#include <string>

namespace erp {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads 1 to maxDigits digits at pos; false when there is none.
bool readInt(std::string_view text, size_t& pos, size_t maxDigits, int& value) {
  // Digits beyond maxDigits stay unread and make the caller's next check fail: in "123/01/2024"
  // the day reads 12 and '/' then meets '3'.
  size_t start = pos;
  value = 0;
  while (pos < text.size() && isDigit(text[pos]) && pos - start < maxDigits)
    value = value * 10 + (text[pos++] - '0');
  return pos > start;
}

// The position moves only on a match, so an optional separator can be tried without losing the
// place.
bool expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

int daysInMonth(int year, int month) {
  // The month must already be within 1 to 12, since it indexes the table.
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
long long daysFromCivil(long long y, long long m, long long d) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  // Day of the March-based year: 1 March gives 0, 1 April (153 + 2) / 5 = 31.
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

std::optional<double> parseNumber(std::string_view text) {
  text = trimmed(text);
  // Normalised to "-123.45" and converted without the C locale's say (a Qt program sets it).
  std::string normal;
  // Only digits are counted, so a lone sign or separator is rejected below.
  size_t pos = 0, digits = 0;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
    if (text[pos] == '-') normal += '-';
    ++pos;
  }
  // One separator is allowed and there is no thousands grouping: "1234,5" becomes "1234.5", but
  // "1.234,5" fails at the comma.
  for (bool separatorSeen = false; pos < text.size(); ++pos) {
    char c = text[pos];
    if (isDigit(c)) {
      normal += c;
      ++digits;
    } else if ((c == ',' || c == '.') && !separatorSeen) {
      normal += '.';
      separatorSeen = true;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  if (normal.back() == '.') normal += '0';
  double value = 0;
  const char* first = normal.data();
  if (normal.size() > 1 && normal[0] == '-') ++first;
  auto [end, error] = std::from_chars(first, normal.data() + normal.size(), value);
  // A number too large for a double ends here as well.
  if (error != std::errc() || end != normal.data() + normal.size()) return std::nullopt;
  return normal[0] == '-' ? -value : value;
}

std::optional<double> parseDate(std::string_view text) {
  text = trimmed(text);
  size_t pos = 0;
  int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (!readInt(text, pos, 2, day) || !expect(text, pos, '/') || !readInt(text, pos, 2, month) ||
      !expect(text, pos, '/') || !readInt(text, pos, 4, year))
    return std::nullopt;
  if (pos < text.size()) {
    if (!expect(text, pos, ' ')) return std::nullopt;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (!readInt(text, pos, 2, hour) || !expect(text, pos, ':') || !readInt(text, pos, 2, minute))
      return std::nullopt;
    // Seconds may be missing, but a second colon must be followed by digits.
    if (expect(text, pos, ':') && !readInt(text, pos, 2, second)) return std::nullopt;
    if (pos != text.size()) return std::nullopt;
  }
  // The month is tested before daysInMonth uses it; readInt takes no sign, so the time needs upper
  // limits only.
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 ||
      second > 59)
    return std::nullopt;
  // "01/01/1900 12:00" gives 2 + 43200 / 86400 = 2.5.
  return dayNumber(year, month, day) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

double dayNumber(int year, int month, int day) {
  return static_cast<double>(daysFromCivil(year, month, day) - daysFromCivil(1899, 12, 30));
}

}  // namespace erp

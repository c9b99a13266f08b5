#include "data/sqlite/OracleNumbers.h"

#include "data/DecimalNumbers.h"
#include "data/sqlite/OracleTokenizer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace data::sqlite {

namespace {

// Places beyond any double's digits: ROUND(x, 400) keeps x whole, ROUND(x, -400) gives 0.
constexpr int kPlacesLimit = 400;

// The powers of ten up to the 15 digits a value keeps, each exact.
constexpr double kWholePowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Keeps `places` decimals of the value's 15-significant-digit decimal (2.675 is 2.67500000000000,
// 20877.200549999998 is 20877.2005500000); rounds half away from zero when asked, otherwise cuts.
double cutDecimal(double value, int places, bool round) {
  // A value of at most 15 digits that already has no more than `places` decimals stays as it is
  // (its 15-digit decimal is those digits): the usual case of sums of amounts, decided without
  // working the decimal out.
  if (places >= 0 && places < static_cast<int>(std::size(kWholePowers)) && value != 0) {
    const double scaled = value * kWholePowers[places];
    if (std::fabs(scaled) < 1e15 && std::nearbyint(scaled) / kWholePowers[places] == value) return value;
  }
  const std::optional<Decimal15> d = toDecimal15(value);
  if (!d) return value;
  places = std::clamp(places, -kPlacesLimit, kPlacesLimit);
  Decimal15 kept = *d;
  const int dropped = -places - d->exponent;  // low digits below 10^-places
  if (dropped > kSignificantDigits) {
    kept.digits = 0;
  } else if (dropped > 0) {
    std::int64_t unit = 1;
    for (int i = 0; i < dropped; ++i) unit *= 10;
    const std::int64_t rest = kept.digits % unit;
    kept.digits /= unit;
    if (round && rest * 2 >= unit) ++kept.digits;
    kept.exponent = -places;
  }
  return toDouble(kept);
}

}  // namespace

double roundDecimal(double value, int places) { return cutDecimal(value, places, true); }

double truncateDecimal(double value, int places) { return cutDecimal(value, places, false); }

std::string formatNumber(double value) {
  std::string text = decimalText(value);
  // Oracle writes no zero before the decimal point: .5 and -.5.
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  return text;
}

std::optional<std::string> formatNumberMask(double value, const std::string& maskText) {
  std::string mask = toUpperAscii(maskText);
  const bool fillMode = mask.rfind("FM", 0) == 0;
  if (fillMode) mask.erase(0, 2);
  const size_t point = mask.find_first_of(".D");
  const std::string intMask = mask.substr(0, point);
  const std::string fracMask = point == std::string::npos ? std::string() : mask.substr(point + 1);
  if (mask.empty() || intMask.find_first_not_of("90,G") != std::string::npos ||
      fracMask.find_first_not_of("90") != std::string::npos) {
    return std::nullopt;
  }
  const int fracDigits = static_cast<int>(fracMask.size());
  const double rounded = roundDecimal(std::fabs(value), fracDigits);
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, fracDigits);
  const std::string digits(buf, res.ptr);
  const size_t dot = digits.find('.');
  std::string intDigits = digits.substr(0, dot);
  const std::string fracText = dot == std::string::npos ? std::string() : digits.substr(dot + 1);
  // A zero integer part shows only when the mask has no decimals (to_char(0.5,'99.99') is "   .50").
  if (intDigits == "0" && !fracMask.empty()) intDigits.clear();

  size_t positions = 0;
  for (char c : intMask) positions += (c == '9' || c == '0');
  if (intDigits.size() > positions) return std::string(mask.size() + 1, '#');

  const size_t firstZero = intMask.find('0');
  std::string body;
  size_t digitIndex = 0;                                   // mask digit positions seen
  const size_t firstDigit = positions - intDigits.size();  // where the value's digits begin
  bool started = false;
  for (size_t i = 0; i < intMask.size(); ++i) {
    const char c = intMask[i];
    if (c == ',' || c == 'G') {
      body += started ? ',' : ' ';
      continue;
    }
    if (digitIndex >= firstDigit) {
      body += intDigits[digitIndex - firstDigit];
      started = true;
    } else if (firstZero != std::string::npos && i >= firstZero) {
      body += '0';
      started = true;
    } else {
      body += ' ';
    }
    ++digitIndex;
  }
  if (!fracMask.empty()) body += "." + fracText;
  std::string text = " " + body;
  const size_t firstShown = text.find_first_not_of(' ');
  if (value < 0 && rounded != 0) text[(firstShown == std::string::npos ? text.size() : firstShown) - 1] = '-';
  if (fillMode) text.erase(0, text.find_first_not_of(' '));
  return text;
}

std::optional<double> parseNumber(const std::string& input) {
  const size_t begin = input.find_first_not_of(' ');
  if (begin == std::string::npos) return std::nullopt;
  std::string text = input.substr(begin, input.find_last_not_of(' ') - begin + 1);
  if (text[0] == '+') text.erase(0, 1);
  if (text.find('.') == std::string::npos) {
    const size_t comma = text.find(',');
    if (comma != std::string::npos && text.find(',', comma + 1) == std::string::npos) text[comma] = '.';
  }
  double value = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  // "inf" and "nan" are no numbers on Oracle.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace data::sqlite

#include "data/DecimalNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace data {

namespace {

// The powers of ten a double holds exactly; scaling by them rounds once.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
constexpr std::int64_t kLowestDigits = 100000000000000;   // 10^14
constexpr std::int64_t kBeyondDigits = 1000000000000000;  // 10^15

// The power of ten of the leading digit: 1234.5 gives 3, 0.05 gives -2. The argument must be above
// 0.
int decimalExponent(double magnitude) { return static_cast<int>(std::floor(std::log10(magnitude))); }

// value x 10^shift rounded to a whole number, when one rounding of the product is enough.
std::optional<double> scaledWhole(double value, int shift) {
  // Negative shifts divide by an exact power rather than multiply by an inexact one such as 0.1,
  // which would round twice.
  if (shift >= 0 && shift <= kLargestExactPower) return std::nearbyint(value * kExactPowers[shift]);
  if (shift < 0 && -shift <= kLargestExactPower) return std::nearbyint(value / kExactPowers[-shift]);
  return std::nullopt;
}

// The 15 digits of a value too small or too large for scaledWhole, from its exact decimal text.
Decimal15 decimal15FromText(double magnitude) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                                 kSignificantDigits - 1);  // d.dddddddddddddde[+-]xx
  const std::string text(buf, res.ptr);
  const size_t e = text.find('e');
  Decimal15 d;
  // Joins the digits around the point: 1.23e-30 gives digits 123000000000000 and exponent -30 - 14
  // = -44.
  d.digits = std::atoll((text.substr(0, 1) + text.substr(2, e - 2)).c_str());
  d.exponent = std::atoi(text.c_str() + e + 1) - (kSignificantDigits - 1);
  return d;
}

}  // namespace

std::string numberError(double value) {
  // The shortest text that reads back as the same double has at most 24 characters, so it fits.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(std::isnan(value) ? "ORA-01722: invalid number (" : "ORA-01426: numeric overflow (") +
         std::string(text, written.ptr) + ")";
}

std::optional<Decimal15> toDecimal15(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  if (value == 0) return Decimal15{};
  const double magnitude = std::fabs(value);
  int exponent = decimalExponent(magnitude);
  std::optional<double> digits = scaledWhole(magnitude, kSignificantDigits - 1 - exponent);
  // log10 can miss by one next to a power of ten, and rounding can carry into a 16th digit.
  if (digits && *digits >= static_cast<double>(kBeyondDigits)) {
    // Both corrections scale the original magnitude again, not the rounded digits, so the result
    // is still rounded once. Digits that carried to 10^15 become 10^14 with the exponent one
    // higher.
    digits = scaledWhole(magnitude, kSignificantDigits - 1 - ++exponent);
  } else if (digits && *digits < static_cast<double>(kLowestDigits)) {
    digits = scaledWhole(magnitude, kSignificantDigits - 1 - --exponent);
  }
  Decimal15 d;
  if (digits && *digits >= static_cast<double>(kLowestDigits) &&
      *digits < static_cast<double>(kBeyondDigits)) {
    d.digits = static_cast<std::int64_t>(*digits);
    d.exponent = exponent - (kSignificantDigits - 1);
  } else {
    // Taken when the shift is beyond 22 either way, that is for exponents below -8 or above 36.
    d = decimal15FromText(magnitude);
  }
  d.negative = value < 0;
  return d;
}

double toDouble(const Decimal15& decimal) {
  if (decimal.digits == 0) return 0.0;
  const auto digits = static_cast<double>(decimal.digits);
  const int exponent = decimal.exponent;
  double result = 0;
  if (exponent >= 0 && exponent <= kLargestExactPower) {
    // Digits up to 10^15 and the power are both exact doubles, so the single operation gives the
    // nearest double.
    result = digits * kExactPowers[exponent];
  } else if (exponent < 0 && -exponent <= kLargestExactPower) {
    result = digits / kExactPowers[-exponent];
  } else {
    const std::string text = std::to_string(decimal.digits) + "e" + std::to_string(exponent);
    // from_chars leaves result unchanged when out of range, so the exponent's sign tells overflow
    // from underflow.
    if (std::from_chars(text.data(), text.data() + text.size(), result).ec == std::errc::result_out_of_range)
      result = exponent > 0 ? HUGE_VAL : 0.0;
  }
  return decimal.negative ? -result : result;
}

double snapToDecimal(double value, double magnitude) {
  if (!std::isfinite(value) || value == 0) return value == 0 ? 0.0 : value;
  const double scale = std::max(std::fabs(value), std::isfinite(magnitude) ? std::fabs(magnitude) : 0.0);
  // Places after the point that the scale allows. For value -2.2e-16 and magnitude 14 the exponent
  // is 1, so 13 places: the value scales to -0.0022, rounds to zero and comes back as 0.
  const int decimals = kSignificantDigits - 1 - decimalExponent(scale);
  double snapped = value;
  if (const auto whole = scaledWhole(value, decimals)) {
    snapped = decimals >= 0 ? *whole / kExactPowers[decimals] : *whole * kExactPowers[-decimals];
  } else if (decimals > 0) {
    // A magnitude below 10^-8: the exact decimal text at that many places, read back.
    char buf[512];
    // The smallest double, about 4.9e-324, asks for 338 places, which the buffer holds.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    std::from_chars(buf, res.ptr, snapped);
  }  // beyond 10^37 no amount goes: left as it is
  // Also turns -0 into +0.
  return snapped == 0 ? 0.0 : snapped;
}

std::string decimalText(double value) {
  if (std::isnan(value)) return "nan";
  const std::optional<Decimal15> d = toDecimal15(value);
  if (!d) return value < 0 ? "-inf" : "inf";
  if (d->digits == 0) return "0";
  std::string digits = std::to_string(d->digits);
  int exponent = d->exponent;
  // Ends because zero has already returned, so a nonzero digit remains.
  while (digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  std::string text;
  // With the zeros stripped, 1500 is 15 with exponent 2 and gets two zeros back; 0.05 is 5 with
  // exponent -2 and takes one zero after "0."; 20877.2006 is 208772006 with exponent -4, so the
  // point goes in after 9 - 4 = 5 digits.
  if (exponent >= 0) {
    text = digits + std::string(static_cast<size_t>(exponent), '0');
  } else if (static_cast<size_t>(-exponent) >= digits.size()) {
    text = "0." + std::string(static_cast<size_t>(-exponent) - digits.size(), '0') + digits;
  } else {
    text = digits.insert(digits.size() - static_cast<size_t>(-exponent), ".");
  }
  return d->negative ? "-" + text : text;
}

}  // namespace data

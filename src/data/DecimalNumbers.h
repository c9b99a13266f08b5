#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace data {

// The ERP's amounts are decimal numbers (Oracle's NUMBER) carried here in doubles. A double holds
// 15 significant decimal digits faithfully; whatever binary arithmetic leaves below them is noise
// (0.1 + 0.2 = 0.30000000000000004, -14 + 12.34 + 1.66 = -2.2e-16). These helpers read a double as
// the decimal it stands for.
constexpr int kSignificantDigits = 15;

// Oracle's NUMBER holds magnitudes below 10^126. A value beyond, an infinity or NaN is no amount: a
// statement meeting one fails, as on Oracle, rather than print a figure made of it.
constexpr double kNumberLimit = 1e126;
inline bool isOracleNumber(double value) { return std::fabs(value) < kNumberLimit; }  // false for NaN
// Oracle's error for a value that is not one, naming it: "ORA-01426: numeric overflow (inf)",
// "ORA-01722: invalid number (nan)".
std::string numberError(double value);

// A decimal of at most 15 significant digits: digits x 10^exponent, 10^14 <= digits < 10^15
// (digits 0 for zero). The sign is kept apart.
struct Decimal15 {
  bool negative = false;
  std::int64_t digits = 0;
  int exponent = 0;
};

// The value rounded to 15 significant digits; nullopt for infinities and NaN.
std::optional<Decimal15> toDecimal15(double value);
// The double nearest digits x 10^exponent (any digits up to 10^15); 0 is +0, too large is infinite.
double toDouble(const Decimal15& decimal);

// The value rounded to the 15th significant digit of `magnitude` (the largest operand it came
// from): a sum whose operands cancel below their own precision becomes exactly 0, and any other
// result the double nearest its decimal figure. Infinities and NaN pass unchanged.
double snapToDecimal(double value, double magnitude);

// Fixed-notation text of the value's 15-significant-digit decimal, without trailing zeros or an
// exponent: "0.3", "-12.34", "20877.2006", "0". Infinities and NaN as "inf", "-inf", "nan".
std::string decimalText(double value);

}  // namespace data

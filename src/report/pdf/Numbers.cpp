/*
 * Formats a number by rounding it to whole hundredths and writing integer digits.
 */
#include "report/pdf/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace report::pdf {

void appendNumber(std::string& out, double value) {
  // -0.25 becomes -25 and prints as "-0.25", while -0.004 rounds to 0 and so gets no minus sign.
  int64_t hundredths = std::llround(value * 100);
  if (hundredths < 0) out += '-', hundredths = -hundredths;
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, hundredths / 100).ptr;
  if (const int64_t fraction = hundredths % 100; fraction != 0) {
    *end++ = '.';
    *end++ = static_cast<char>('0' + fraction / 10);
    if (fraction % 10) *end++ = static_cast<char>('0' + fraction % 10);
  }
  out.append(digits, end);
}

}  // namespace report::pdf

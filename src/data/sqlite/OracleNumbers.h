#pragma once

#include <optional>
#include <string>

namespace data::sqlite {

// Oracle number semantics on doubles, done on the value's 15-significant-digit decimal so that the
// decimal halves round as on Oracle: 2.675 to 2.68, 21281.55 * 0.981 (20877.200549999998 in binary)
// to 20877.2006. Places beyond a double's digits keep the value whole (positive) or give 0.
double roundDecimal(double value, int places);     // half away from zero
double truncateDecimal(double value, int places);  // toward zero

// TO_CHAR(number) without a mask, at most 15 significant digits: "5", "2.5", "-.5".
std::string formatNumber(double value);
// TO_CHAR(number, mask) for masks of 9, 0, '.', 'D', ',', 'G' with an optional FM prefix; a leading
// position holds the sign (blank when positive): ('09', 5) -> " 05". nullopt for other masks.
std::optional<std::string> formatNumberMask(double value, const std::string& mask);
// Text to number: optional sign, '.' or ',' as the decimal separator, optional exponent, blanks
// around. nullopt when it is not a number.
std::optional<double> parseNumber(const std::string& text);

}  // namespace data::sqlite

#pragma once

#include <optional>
#include <string>

namespace data::sqlite {

// Oracle number semantics on doubles, done on the shortest decimal text of the value so that
// 2.675 rounds to 2.68 as it does on Oracle's decimal numbers.
double roundDecimal(double value, int places);     // half away from zero
double truncateDecimal(double value, int places);  // toward zero

// TO_CHAR(number) without a mask: "5", "2.5", "-.5".
std::string formatNumber(double value);
// TO_CHAR(number, mask) for masks of 9, 0, '.', 'D', ',', 'G' with an optional FM prefix; a leading
// position holds the sign (blank when positive): ('09', 5) -> " 05". nullopt for other masks.
std::optional<std::string> formatNumberMask(double value, const std::string& mask);
// Text to number: optional sign, '.' or ',' as the decimal separator, optional exponent, blanks
// around. nullopt when it is not a number.
std::optional<double> parseNumber(const std::string& text);

}  // namespace data::sqlite

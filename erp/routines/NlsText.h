#pragma once

#include <optional>
#include <string_view>

namespace erp {

// Text as the session's national-language settings read it: numbers with ',' or '.' as the
// decimal separator ("1234,5", "-0.25"), dates as "dd/mm/yyyy" with an optional "hh:mm[:ss]".
std::optional<double> parseNumber(std::string_view text);
std::optional<double> parseDate(std::string_view text);  // as a day number (0 = 30/12/1899)

// Day number of a calendar date.
double dayNumber(int year, int month, int day);

}  // namespace erp

#pragma once

#include <string>

namespace report::pdf {

// Appends `value` with at most two decimals and no trailing zeros ("12.5", "-0.25", "3"): page
// coordinates in points, where a hundredth is far below what any device shows.
void appendNumber(std::string& out, double value);

}  // namespace report::pdf

#pragma once

#include "data/Variant.h"

#include <optional>

namespace statements::common::aggregation {

// A number as the statements' SQL dialect has it: a double standing for a decimal, or null. The
// operations give what the same expression gives in the SQL: + and - add as decimals, ROUND takes
// halves as Oracle does, and any null operand makes the result null.
using Number = std::optional<double>;

// Null and empty give null; numbers and day numbers their value; text is parsed as the dialect does.
Number numberOf(const data::Variant& value);
data::Variant variantOf(Number number);

Number add(Number a, Number b);
Number subtract(Number a, Number b);
Number multiply(Number a, Number b);
// a / b; a zero divisor fails the statement as Oracle does (ORA-01476), so every division of the
// statements is guarded (by a condition or by nullIfZero).
Number divide(Number a, Number b);
Number nullIfZero(Number a);
Number round(Number a, int places = 0);
// The condition "a = 0": false for null.
bool isZero(Number a);

}  // namespace statements::common::aggregation

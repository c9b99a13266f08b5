/*
 * Does the arithmetic of the SQL dialect on nullable doubles, so that figures worked out in C++
 * can follow the statements' expressions. Cells enter through numberOf, pass through the
 * operations and leave through variantOf; a text that does not parse or a zero divisor throws
 * DatabaseError.
 */
#include "statements/common/aggregation/DialectNumbers.h"

#include "data/DatabaseError.h"
#include "data/DecimalSum.h"
#include "data/sqlite/OracleNumbers.h"

namespace statements::common::aggregation {

Number numberOf(const data::Variant& value) {
  if (value.isNull() || value.isEmpty()) return std::nullopt;
  if (value.isText()) {
    const std::optional<double> parsed = data::sqlite::parseNumber(value.toString().toStdString());
    if (!parsed) throw data::DatabaseError("ORA-01722: invalid number");
    return parsed;
  }
  return value.toDouble();
}

data::Variant variantOf(Number number) {
  return number ? data::Variant::real(*number) : data::Variant::null();
}

Number add(Number a, Number b) {
  if (!a || !b) return std::nullopt;
  data::DecimalSum sum;
  sum.add(*a);
  sum.add(*b);
  return sum.result();
}

Number subtract(Number a, Number b) { return add(a, b ? Number(-*b) : std::nullopt); }

Number multiply(Number a, Number b) {
  if (!a || !b) return std::nullopt;
  return *a * *b;
}

Number divide(Number a, Number b) {
  if (!a || !b) return std::nullopt;
  // Reached only when neither operand is null: null divided by 0 gives null and throws nothing.
  if (*b == 0) throw data::DatabaseError("ORA-01476: divisor is equal to zero");
  return *a / *b;
}

// divide(5, nullIfZero(0)) thus gives null instead of throwing.
Number nullIfZero(Number a) { return isZero(a) ? std::nullopt : a; }

Number round(Number a, int places) {
  if (!a) return std::nullopt;
  return data::sqlite::roundDecimal(*a, places);
}

bool isZero(Number a) { return a && *a == 0; }

}  // namespace statements::common::aggregation

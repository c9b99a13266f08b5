/*
 * Reads SQLite argument values the way Oracle converts them implicitly: to numbers, whole numbers
 * or text. Numeric reads go through anyNumberOf, which takes integers and floats directly and
 * parses the rest as text; numberOf then adds the range check, while wholeNumberOf truncates and
 * limits. What cannot be converted throws std::invalid_argument with an ORA message.
 */
#include "data/sqlite/OracleValues.h"

#include "data/DecimalNumbers.h"
#include "data/sqlite/OracleDates.h"
#include "data/sqlite/OracleNumbers.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace data::sqlite {

namespace {

[[noreturn]] void binaryArgument(const char* expected) {
  throw std::invalid_argument(std::string("ORA-00932: inconsistent datatypes: expected ") + expected +
                              " got BLOB");
}

}  // namespace

bool isOracleNull(sqlite3_value* v) {
  return sqlite3_value_type(v) == SQLITE_NULL ||
         (sqlite3_value_type(v) == SQLITE_TEXT && sqlite3_value_bytes(v) == 0);
}

bool isDate(sqlite3_value* v) { return sqlite3_value_subtype(v) == kDateSubtype; }

bool isNumber(sqlite3_value* v) {
  const int type = sqlite3_value_type(v);
  return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

std::string textOf(sqlite3_value* v) {
  // The text pointer is fetched before the length, because sqlite3_value_text may convert the
  // value and sqlite3_value_bytes then counts the converted form.
  const auto* p = sqlite3_value_text(v);
  return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_value_bytes(v)))
           : std::string();
}

namespace {

// A text or binary value as a number, whatever its size.
double textNumberOf(sqlite3_value* v) {
  if (sqlite3_value_type(v) == SQLITE_BLOB) binaryArgument("NUMBER");
  if (auto n = parseNumber(textOf(v))) return *n;
  throw std::invalid_argument("ORA-01722: invalid number");
}

}  // namespace

double anyNumberOf(sqlite3_value* v) { return isNumber(v) ? sqlite3_value_double(v) : textNumberOf(v); }

double numberOf(sqlite3_value* v) {
  const double n = anyNumberOf(v);
  // An infinity stored in a column, or a product that overflowed, goes no further.
  if (!isOracleNumber(n)) [[unlikely]]
    throw std::invalid_argument(numberError(n));
  return n;
}

long long wholeNumberOf(sqlite3_value* v) {
  constexpr double kLimit = 9007199254740992.0;  // 2^53
  // Truncation is toward zero: 2.9 gives 2 and -2.9 gives -2. 1e300 is then held to 2^53, and NaN,
  // which clamp cannot order, becomes 0.
  const double n = std::trunc(anyNumberOf(v));
  return static_cast<long long>(std::isnan(n) ? 0.0 : std::clamp(n, -kLimit, kLimit));
}

std::string oracleText(sqlite3_value* v) {
  // A date is a number marked by a subtype, so this test comes first; otherwise it would be
  // written as a plain figure.
  if (isDate(v)) return formatOracleDate(sqlite3_value_double(v), {});
  if (sqlite3_value_type(v) == SQLITE_INTEGER) return std::to_string(sqlite3_value_int64(v));
  if (sqlite3_value_type(v) == SQLITE_FLOAT) return formatNumber(sqlite3_value_double(v));
  if (sqlite3_value_type(v) == SQLITE_BLOB) binaryArgument("CHAR");
  return textOf(v);
}

}  // namespace data::sqlite

#pragma once

#include "data/sqlite/OracleFunctions.h"

#include <sqlite3.h>

#include <string>

namespace data::sqlite {

// How the dialect's functions read their SQLite arguments as Oracle would. The readers throw
// std::invalid_argument with Oracle's message, which the registered function turns into an SQL
// error of the statement.

// Oracle knows no empty string: '' is NULL.
bool isOracleNull(sqlite3_value* v);
bool isDate(sqlite3_value* v);
bool isNumber(sqlite3_value* v);
std::string textOf(sqlite3_value* v);
// Implicit conversion to a number, as Oracle does for text arguments (ORA-01722 when it is none;
// ORA-00932 for a binary value). A value Oracle's NUMBER cannot hold (an infinity, 10^126 or more)
// fails with ORA-01426.
double numberOf(sqlite3_value* v);
// The same without the range check, for sums, whose result is checked instead: an infinity among
// the terms leaves it infinite or NaN.
double anyNumberOf(sqlite3_value* v);
// A whole-number argument (places, positions, lengths): truncated, and held to +-2^53 so that no
// out-of-range value reaches an integer (any size acts as the largest).
long long wholeNumberOf(sqlite3_value* v);
// Text of a value as Oracle's implicit conversion writes it.
std::string oracleText(sqlite3_value* v);

}  // namespace data::sqlite

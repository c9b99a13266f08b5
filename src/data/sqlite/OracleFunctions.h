#pragma once

#include <string>

struct sqlite3;
struct sqlite3_value;

namespace data::sqlite {

// Subtype that marks values produced by the date functions (TO_DATE, ORA_SYSDATE, TRUNC/ROUND of a
// date). SQLite keeps it on a value as far as the result row of a plain SELECT; it is lost through
// subqueries, views and tables, where the driver relies on the column's declared type DATE.
constexpr unsigned kDateSubtype = 'D';

// Registers on the connection the Oracle built-ins the module's SQL uses and the helper functions
// the translator emits: DECODE, NVL, TRUNC, TO_DATE, TO_CHAR, TO_NUMBER, ORA_ROUND, ORA_SUBSTR,
// ORA_TRIM, ORA_UPPER, ORA_LOWER, ORA_SYSDATE, ORA_USER (returns userName), ORA_CONCAT and the
// decimal arithmetic (OracleArithmetic.h); makes LIKE case-sensitive and
// creates the one-row temp.DUAL. Each function checks its argument count and the types it needs
// and fails the statement with Oracle's message. Throws DatabaseError when SQLite refuses.
void registerOracleFunctions(sqlite3* db, const std::string& userName);

// Takes them, the case-sensitive LIKE and temp.DUAL off a connection the module only borrowed, so
// nothing on it points into the module's code once the host unloads the module.
void unregisterOracleFunctions(sqlite3* db);

}  // namespace data::sqlite

#pragma once

#include "routines/SqliteApi.h"

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace erp {

// A bound argument: a routine's own argument passed on as it came, a number, a text or NULL.
using Argument = std::variant<sqlite3_value*, double, std::string, std::monostate>;
using Arguments = std::vector<Argument>;

// A key naming a query and the values bound to it: equal keys, equal bindings.
std::string memoKey(const char* sql, const Arguments& args);

// Runs a one-row query on the calling statement's own connection with the arguments bound in
// order, and makes its first column the function's result (NULL when there is no row).
// The SQL must be a constant text: its prepared statement is kept for the connection's later calls.
void resultOfQuery(sqlite3_context* context, const char* sql, const Arguments& args);

enum class Outcome { Value, Null, Error };  // Error: already reported through the context

// The same, giving the first column as a double (Null when there is no row or it is NULL).
Outcome queryDouble(sqlite3_context* context, const char* sql, const Arguments& args, double& result);

// Runs a query with the arguments bound in order and hands each of its rows to onRow; false when
// it failed (reported through the context).
bool forEachRow(sqlite3_context* context, const char* sql, const Arguments& args,
                const std::function<void(sqlite3_stmt*)>& onRow);

// Runs a statement that returns no rows; false when it failed (reported through the context).
bool executeStatement(sqlite3_context* context, const char* sql, const Arguments& args);

}  // namespace erp

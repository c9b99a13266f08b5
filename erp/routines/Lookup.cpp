/*
 * Runs SQL on the connection of the calling SQL function. Each query helper builds a local
 * Statement, which borrows a prepared statement from the connection's cache, binds the arguments
 * from ?1 upwards and hands it back when the helper returns. Failures go to the function's context
 * inside Statement, so the helpers only translate step codes into their own results. memoKey runs
 * nothing: it packs a query and its arguments into a byte string.
 */
#include "routines/Lookup.h"

#include "routines/ConnectionState.h"

namespace erp {
namespace {

// Holds a borrowed statement for one scope. Copying is disabled because two owners would release
// the same statement twice.
class Statement {
 public:
  Statement(sqlite3_context* context, const char* sql, const Arguments& args)
      : context_(context), cache_(stateOf(context).statements) {
    stmt_ = cache_.acquire(sqlite3_context_db_handle(context), sql);
    if (!stmt_) {
      fail();
      return;
    }
    int index = 1;
    for (const Argument& arg : args) bind(index++, arg);
  }
  ~Statement() {
    if (stmt_) cache_.release(stmt_);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // SQLITE_ROW, SQLITE_DONE, or an error already reported to the context.
  int step() {
    // The constructor has already reported the failed prepare, so nothing is reported again.
    if (!stmt_) return SQLITE_ERROR;
    int rc = sqlite3_step(stmt_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail();
    return rc;
  }
  // The value belongs to the statement, so it must be used before the next step or the release.
  sqlite3_value* column() { return sqlite3_column_value(stmt_, 0); }
  sqlite3_stmt* get() { return stmt_; }

 private:
  void bind(int index, const Argument& arg) {
    if (auto value = std::get_if<sqlite3_value*>(&arg))
      sqlite3_bind_value(stmt_, index, *value);
    else if (auto number = std::get_if<double>(&arg))
      sqlite3_bind_double(stmt_, index, *number);
    else if (std::holds_alternative<std::monostate>(arg))
      sqlite3_bind_null(stmt_, index);
    else
      sqlite3_bind_text(stmt_, index, std::get<std::string>(arg).c_str(), -1, SQLITE_TRANSIENT);
  }
  void fail() { sqlite3_result_error(context_, sqlite3_errmsg(sqlite3_context_db_handle(context_)), -1); }

  sqlite3_context* context_;
  StatementCache& cache_;
  sqlite3_stmt* stmt_ = nullptr;
};

template <typename T>
void appendBytes(std::string& key, char kind, const T& value) {
  // The kind tag keeps equal numbers of different types apart: integer 1 goes under 'i', 1.0 under
  // 'f'.
  key += kind;
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void appendValue(std::string& key, sqlite3_value* value) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      return appendBytes(key, 'i', sqlite3_value_int64(value));
    case SQLITE_FLOAT:
      return appendBytes(key, 'f', sqlite3_value_double(value));
    case SQLITE_NULL:
      key += 'n';
      return;
    default: {
      const char kind = sqlite3_value_type(value) == SQLITE_TEXT ? 't' : 'b';
      const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
      const int size = sqlite3_value_bytes(value);
      // The length goes before the bytes so that neighbouring texts cannot run together: "ab","c"
      // and "a","bc" give different keys.
      appendBytes(key, kind, size);
      key.append(bytes, static_cast<size_t>(size));
    }
  }
}

}  // namespace

std::string memoKey(const char* sql, const Arguments& args) {
  std::string key;
  // The pointer itself is stored, not the SQL text, so the same query must come from the same
  // constant to find its key again.
  appendBytes(key, 'q', sql);
  for (const Argument& arg : args) {
    if (auto value = std::get_if<sqlite3_value*>(&arg))
      appendValue(key, *value);
    else if (auto number = std::get_if<double>(&arg))
      appendBytes(key, 'f', *number);
    else if (std::holds_alternative<std::monostate>(arg))
      key += 'n';
    else {
      const std::string& text = std::get<std::string>(arg);
      appendBytes(key, 't', static_cast<int>(text.size()));
      key += text;
    }
  }
  return key;
}

void resultOfQuery(sqlite3_context* context, const char* sql, const Arguments& args) {
  Statement statement(context, sql, args);
  // On an error neither branch below runs, which leaves the reported error as the function's
  // result.
  int rc = statement.step();
  if (rc == SQLITE_ROW)
    sqlite3_result_value(context, statement.column());
  else if (rc == SQLITE_DONE)
    sqlite3_result_null(context);
}

Outcome queryDouble(sqlite3_context* context, const char* sql, const Arguments& args, double& result) {
  Statement statement(context, sql, args);
  int rc = statement.step();
  // No row and a NULL column end alike, and both leave result untouched.
  if (rc == SQLITE_DONE) return Outcome::Null;
  if (rc != SQLITE_ROW) return Outcome::Error;
  if (sqlite3_value_type(statement.column()) == SQLITE_NULL) return Outcome::Null;
  result = sqlite3_value_double(statement.column());
  return Outcome::Value;
}

bool forEachRow(sqlite3_context* context, const char* sql, const Arguments& args,
                const std::function<void(sqlite3_stmt*)>& onRow) {
  Statement statement(context, sql, args);
  int rc;
  while ((rc = statement.step()) == SQLITE_ROW) onRow(statement.get());
  // A query without rows also counts as success; onRow is then not called.
  return rc == SQLITE_DONE;
}

bool executeStatement(sqlite3_context* context, const char* sql, const Arguments& args) {
  Statement statement(context, sql, args);
  return statement.step() == SQLITE_DONE;
}

}  // namespace erp

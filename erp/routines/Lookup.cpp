#include "routines/Lookup.h"

#include "routines/ConnectionState.h"

namespace erp {
namespace {

class Statement {
 public:
  Statement(sqlite3_context* context, const char* sql, std::initializer_list<Argument> args)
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
    if (!stmt_) return SQLITE_ERROR;
    int rc = sqlite3_step(stmt_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail();
    return rc;
  }
  sqlite3_value* column() { return sqlite3_column_value(stmt_, 0); }

 private:
  void bind(int index, const Argument& arg) {
    if (auto value = std::get_if<sqlite3_value*>(&arg))
      sqlite3_bind_value(stmt_, index, *value);
    else if (auto number = std::get_if<double>(&arg))
      sqlite3_bind_double(stmt_, index, *number);
    else
      sqlite3_bind_text(stmt_, index, std::get<std::string>(arg).c_str(), -1, SQLITE_TRANSIENT);
  }
  void fail() { sqlite3_result_error(context_, sqlite3_errmsg(sqlite3_context_db_handle(context_)), -1); }

  sqlite3_context* context_;
  StatementCache& cache_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

void resultOfQuery(sqlite3_context* context, const char* sql, std::initializer_list<Argument> args) {
  Statement statement(context, sql, args);
  int rc = statement.step();
  if (rc == SQLITE_ROW)
    sqlite3_result_value(context, statement.column());
  else if (rc == SQLITE_DONE)
    sqlite3_result_null(context);
}

Outcome queryDouble(sqlite3_context* context, const char* sql, std::initializer_list<Argument> args,
                    double& result) {
  Statement statement(context, sql, args);
  int rc = statement.step();
  if (rc == SQLITE_DONE) return Outcome::Null;
  if (rc != SQLITE_ROW) return Outcome::Error;
  if (sqlite3_value_type(statement.column()) == SQLITE_NULL) return Outcome::Null;
  result = sqlite3_value_double(statement.column());
  return Outcome::Value;
}

bool executeStatement(sqlite3_context* context, const char* sql, std::initializer_list<Argument> args) {
  Statement statement(context, sql, args);
  return statement.step() == SQLITE_DONE;
}

}  // namespace erp

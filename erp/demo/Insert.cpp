/*
 * Wraps one SQLite statement that is compiled once, then bound, stepped and reset for each row,
 * with failures thrown as std::runtime_error.
 */
#include "demo/Insert.h"

#include <stdexcept>

namespace erp::demo {

Insert::Insert(sqlite3* db, const char* sql) : db_(db) {
  // A failed prepare leaves stmt_ null, so nothing leaks although the destructor does not run
  // after a throw here.
  if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
    throw std::runtime_error(std::string("demo data: ") + sqlite3_errmsg(db));
}

Insert::~Insert() { sqlite3_finalize(stmt_); }

void Insert::bind(int index, long long value) { sqlite3_bind_int64(stmt_, index, value); }
void Insert::bind(int index, double value) { sqlite3_bind_double(stmt_, index, value); }
void Insert::bind(int index, const char* value) {
  // SQLITE_TRANSIENT makes SQLite copy the text, so callers may pass temporaries such as a
  // std::to_string result.
  sqlite3_bind_text(stmt_, index, value, -1, SQLITE_TRANSIENT);
}
void Insert::bind(int index, std::nullptr_t) { sqlite3_bind_null(stmt_, index); }
void Insert::bind(int index, const std::vector<std::uint8_t>& blob) {
  sqlite3_bind_blob(stmt_, index, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
}

void Insert::step() {
  const int rc = sqlite3_step(stmt_);
  // Reset even after a failure, so the statement can take another row; rc keeps the result of the
  // step for the check below.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  if (rc != SQLITE_DONE) throw std::runtime_error(std::string("demo data: ") + sqlite3_errmsg(db_));
}

}  // namespace erp::demo

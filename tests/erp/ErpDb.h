/*
 * Opens a SQLite connection, registers the ERP routines on it and gives tests short ways to run
 * SQL there. Statements whose rows don't matter go through run, which hands back the error text,
 * or exec, which turns that text into an exception. Single values go through number and text,
 * which share query: it prepares the statement, steps it once, passes the first row to a callback
 * and finalizes it.
 */
#pragma once

#include "routines/ErpExtension.h"
#include "schema/Schema.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

// A connection with the ERP routines registered, for the ERP's own tests.
class ErpDb {
 public:
  explicit ErpDb(const std::string& path = ":memory:") {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
    char* message = nullptr;
    if (sqlite3_erp_init(db_, &message, nullptr) != SQLITE_OK) {
      std::string text = message ? message : "erp init failed";
      sqlite3_free(message);
      throw std::runtime_error(text);
    }
  }
  // sqlite3_close refuses with SQLITE_BUSY while a prepared statement is not finalized, so a test
  // that forgets sqlite3_finalize fails here.
  ~ErpDb() { EXPECT_EQ(sqlite3_close(db_), SQLITE_OK) << "a statement was left open"; }
  ErpDb(const ErpDb&) = delete;
  ErpDb& operator=(const ErpDb&) = delete;

  sqlite3* get() const { return db_; }

  // Runs statements; returns SQLite's error text, or nothing when they succeed.
  std::optional<std::string> run(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return std::nullopt;
    std::string text = message ? message : "";
    sqlite3_free(message);
    return text;
  }

  void exec(const std::string& sql) {
    if (auto error = run(sql)) throw std::runtime_error(*error + " in: " + sql);
  }

  // First column of the first row: nothing for NULL or no row.
  std::optional<double> number(const std::string& sql) {
    std::optional<double> result;
    query(sql, [&](sqlite3_stmt* stmt) {
      if (sqlite3_column_type(stmt, 0) != SQLITE_NULL) result = sqlite3_column_double(stmt, 0);
    });
    return result;
  }

  std::optional<std::string> text(const std::string& sql) {
    std::optional<std::string> result;
    query(sql, [&](sqlite3_stmt* stmt) {
      if (sqlite3_column_type(stmt, 0) != SQLITE_NULL)
        result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    });
    return result;
  }

 private:
  template <typename OnRow>
  void query(const std::string& sql, OnRow onRow) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in: " + sql);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) onRow(stmt);
    // The text is copied before sqlite3_finalize, because a later call on the connection may
    // overwrite the buffer sqlite3_errmsg points to.
    const std::string error = sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw std::runtime_error(error + " in: " + sql);
  }

  sqlite3* db_ = nullptr;
};

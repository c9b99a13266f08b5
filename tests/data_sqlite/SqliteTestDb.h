/*
 * Gives tests a session attached to a raw connection that the fixture owns: exec works on the
 * connection directly, while single goes through the session and expects one row.
 */
#pragma once

#include "data/sqlite/SqliteDriver.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <memory>

// An in-memory database lent to the driver the way the host lends its handle.
class SqliteTestDb : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    session_ = data::sqlite::SqliteDriver().attach(reinterpret_cast<intptr_t>(db_));
  }
  void TearDown() override {
    // The session goes first, because sqlite3_close refuses while statements prepared on the
    // connection are still open.
    session_.reset();
    sqlite3_close(db_);
  }

  void exec(const char* sql) {
    ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
  }

  data::Variant single(const QString& sql, const data::Parameters& params = {}) {
    const data::ResultSet rs = session_->execute(sql, params);
    EXPECT_EQ(rs.rows.size(), 1u) << sql.toStdString();
    return rs.rows.empty() ? data::Variant() : rs.rows[0][0];
  }

  sqlite3* db_ = nullptr;
  std::unique_ptr<data::Session> session_;
};

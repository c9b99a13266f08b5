#pragma once

#include "data/Database.h"
#include "data/Query.h"
#include "data/sqlite/SqliteDriver.h"
#include "routines/ErpExtension.h"
#include "schema/Schema.h"

#include <QStringList>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace test {

// An empty ERP database in memory with its routines, lent to "Data_Base" as the host lends its
// session; every statement the module sends is recorded (as SQLite runs it).
class ErpSession {
 public:
  ErpSession() {
    sqlite3_open(":memory:", &db_);
    char* message = nullptr;
    if (sqlite3_erp_init(db_, &message, nullptr) != SQLITE_OK) throw std::runtime_error(message);
    erp::createSchema(db_);
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &ErpSession::record, this);
    database_ = std::make_unique<data::Database>("Data_Base", std::make_shared<data::sqlite::SqliteDriver>());
    database_->setHandle(reinterpret_cast<intptr_t>(db_));
  }
  ~ErpSession() {
    database_.reset();
    sqlite3_close(db_);
  }
  ErpSession(const ErpSession&) = delete;
  ErpSession& operator=(const ErpSession&) = delete;

  // Runs SQLite statements directly, unrecorded.
  void exec(const char* sql) {
    tracing_ = false;
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    tracing_ = true;
    if (rc != SQLITE_OK) throw std::runtime_error(message);
  }

  int count(const char* table) {
    data::Query query;
    query.setSql({QStringLiteral("select count(*) n from %1").arg(QLatin1String(table))});
    query.open();
    return query.field(0).toInt32();
  }

  // The statements sent, in order, each on one line.
  QStringList statements;

 private:
  static int record(unsigned, void* self, void* statement, void*) {
    auto* session = static_cast<ErpSession*>(self);
    if (!session->tracing_) return 0;
    char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
    session->statements << QString::fromUtf8(sql).simplified();
    sqlite3_free(sql);
    return 0;
  }

  sqlite3* db_ = nullptr;
  bool tracing_ = true;
  std::unique_ptr<data::Database> database_;
};

}  // namespace test

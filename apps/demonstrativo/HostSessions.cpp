/*
 * Opens the ERP database the way an ERP would and keeps the connection for the module to borrow.
 * openHostSession picks SQLite or PostgreSQL from the form of the name, and callers then work
 * through HostSession alone. Either constructor connects, sets the national settings and the
 * company in one SELECT, and throws if a step fails, so an existing object has a started session.
 * The destructor closes the connection, so a handle given out is good only while the object lives.
 */
#include "HostSessions.h"

#include "ModuleLocation.h"

#include "data/postgres/PostgresDriver.h"
#include "demonstrativo/host.h"

#include <QFileInfo>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class SqliteHostSession : public HostSession {
 public:
  SqliteHostSession(const QString& file, int company) {
    if (!QFileInfo(file).isFile()) throw std::runtime_error("no database file " + file.toStdString());
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database. A failed
    // open usually still leaves a handle, which holds the message and must be closed; it is null
    // only when memory ran out.
    if (sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw std::runtime_error("cannot open " + file.toStdString() + ": " + message);
    }
    // The destructor does not run for a constructor that throws, so the catch below has to close
    // the connection.
    try {
      // Waits up to five seconds for a lock held by another connection before giving up.
      sqlite3_busy_timeout(db_, 5000);
      // SQLite refuses to load extensions until this is switched on. The SELECT further down uses
      // routines that are not SQLite's own, so the loading comes before it.
      sqlite3_enable_load_extension(db_, 1);
      char* error = nullptr;
      if (sqlite3_load_extension(db_, erpExtensionPath().toUtf8().constData(), "sqlite3_erp_init", &error) !=
          SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("cannot load the ERP extension: " + message);
      }
      sqlite3_stmt* stmt = nullptr;
      // rc carries the result of the prepare or, if that worked, of the step, so one test after
      // the finalize covers both. Success is SQLITE_ROW because the SELECT returns a row.
      int rc = sqlite3_prepare_v2(db_, "SELECT SET_NLS_PARAMETERS(), PKG_NALVO_SET_EMPRESA(?)", -1, &stmt,
                                  nullptr);
      if (rc == SQLITE_OK) {
        sqlite3_bind_int(stmt, 1, company);
        rc = sqlite3_step(stmt);
      }
      sqlite3_finalize(stmt);
      if (rc != SQLITE_ROW)
        throw std::runtime_error(std::string("cannot start the ERP session: ") + sqlite3_errmsg(db_));
    } catch (...) {
      sqlite3_close(db_);
      throw;
    }
  }
  ~SqliteHostSession() override { sqlite3_close(db_); }

  void writeSessionParameter(const char* name, const QString& value, int order) override {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, "INSERT INTO NALVO_SESSION (NAME, C_VALUE, N_VALUE) VALUES (?, ?, ?)", -1, &stmt,
                       nullptr);
    const QByteArray text = value.toUtf8();
    sqlite3_bind_text(stmt, 1, name, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, text.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt, 3, order);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    // An INSERT returns no rows, so success is SQLITE_DONE here.
    if (rc != SQLITE_DONE)
      throw std::runtime_error(std::string("cannot write the session table: ") + sqlite3_errmsg(db_));
  }
  intptr_t handle() const override { return reinterpret_cast<intptr_t>(db_); }
  int32_t kind() const override { return DM_HANDLE_SQLITE; }

 private:
  sqlite3* db_ = nullptr;
};

// The password comes from libpq's password or service file; none is ever on the command line.
class PostgresHostSession : public HostSession {
 public:
  PostgresHostSession(const QString& url, int company) : conn_(PQconnectdb(url.toUtf8().constData())) {
    try {
      // PQconnectdb returns a connection object even when connecting failed. It holds the error
      // text and still needs PQfinish, which the catch does.
      if (PQstatus(conn_) != CONNECTION_OK)
        throw std::runtime_error(std::string("cannot connect to the database server: ") +
                                 PQerrorMessage(conn_));
      const std::string code = std::to_string(company);
      run("SELECT nalvo.set_nls_parameters(), nalvo.pkg_nalvo_set_empresa($1)", {code.c_str()},
          "cannot start the ERP session: ");
    } catch (...) {
      PQfinish(conn_);
      throw;
    }
  }
  ~PostgresHostSession() override { PQfinish(conn_); }

  void writeSessionParameter(const char* name, const QString& value, int order) override {
    const QByteArray text = value.toUtf8();
    const std::string position = std::to_string(order);
    run("INSERT INTO nalvo.nalvo_session (name, c_value, n_value) VALUES ($1, $2, $3)",
        {name, text.constData(), position.c_str()}, "cannot write the session table: ");
  }
  intptr_t handle() const override { return reinterpret_cast<intptr_t>(conn_); }
  int32_t kind() const override { return DM_HANDLE_PGCONN; }

 private:
  // Sends the values as text and lets the server infer their types, so the company goes to $1 as
  // "1". The pointers need to last only until the call returns. INSERT answers PGRES_COMMAND_OK
  // and SELECT PGRES_TUPLES_OK, so both count as success.
  void run(const char* sql, std::initializer_list<const char*> values, const char* failure) {
    const std::vector<const char*> texts(values);
    PGresult* result =
        PQexecParams(conn_, sql, static_cast<int>(texts.size()), nullptr, texts.data(), nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    // The status is read before the result is freed; the error text belongs to the connection and
    // is still there afterwards.
    PQclear(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
      throw std::runtime_error(failure + std::string(PQerrorMessage(conn_)));
  }

  PGconn* conn_;
};

}  // namespace

// Whatever is not recognised as a server name is taken as the path of a SQLite file, which must
// exist.
std::unique_ptr<HostSession> openHostSession(const QString& database, int company) {
  if (data::postgres::PostgresDriver::isServerName(database))
    return std::make_unique<PostgresHostSession>(database, company);
  return std::make_unique<SqliteHostSession>(database, company);
}

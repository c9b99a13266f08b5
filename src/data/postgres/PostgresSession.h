#pragma once

#include "data/Driver.h"
#include "data/postgres/LentConnection.h"

#include <cstdint>
#include <optional>
#include <string>

struct pg_conn;
struct pg_cancel;

namespace data::postgres {

// A session on one PostgreSQL connection (with orafce). Statements arrive in the Oracle dialect and
// are translated; every statement commits by itself, an anonymous block as a whole (inside an open
// transaction, a block is a savepoint of it). A snapshot is a repeatable-read transaction.
//
// On start the session puts orafce's schema first on the search path (so DATE, DUAL, DECODE, NVL,
// TO_CHAR ... are Oracle's) and sets the ISO date style it reads dates in. It refuses a database
// without orafce or without the ERP's NALVO schema, with a message saying which.
//
// Text crosses the connection as UTF-8 whatever the connection URL or PGCLIENTENCODING asked for:
// set on start and again before a statement when something changed it. The host's own setting is
// put back when the session lets go of the host's connection.
//
// A read-only session runs each statement in a READ ONLY transaction of its own, with the session's
// default_transaction_read_only on, and refuses beforehand what such a transaction does not stop
// (ReadOnlyStatements.h).
class PostgresSession : public Session {
 public:
  enum class Access { ReadWrite, ReadOnly };

  // owned: close the connection with the session (false for the host's connection).
  PostgresSession(pg_conn* conn, bool owned, Access access = Access::ReadWrite);
  ~PostgresSession() override;
  PostgresSession(const PostgresSession&) = delete;
  PostgresSession& operator=(const PostgresSession&) = delete;

  ResultSet execute(const QString& sql, const Parameters& params) override;
  // Sends the server the session's cancel request.
  void interrupt() override;
  void beginSnapshot() override;
  void endSnapshot(bool keep) override;

  // What PQcancel needs to stop the statement running on this session; safe to use from a signal
  // handler. Lives as long as the session.
  pg_cancel* cancelRequest() const { return cancel_; }

 private:
  bool isRelation(const std::string& upperName);
  // Throws when the host has closed (or reset) its connection since it handed it over.
  void requireOpen() const;
  void useUtf8();
  void restoreHostEncoding();

  pg_conn* conn_;
  bool owned_;
  bool readOnly_;
  std::optional<ConnectionSocket> lentSocket_;  // the host's connection only
  std::string hostEncoding_;                    // the host's client_encoding, put back on release
  uint32_t oracleDate_ = 0;                     // the type of orafce's DATE in this database
  uint32_t numberDomain_ = 0;                   // the ERP's NUMBER (a domain over numeric), 0 without one
  pg_cancel* cancel_ = nullptr;
  bool ownSnapshot_ = false;  // a transaction of its own, not a savepoint in the host's
};

}  // namespace data::postgres

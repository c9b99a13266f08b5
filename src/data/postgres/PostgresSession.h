#pragma once

#include "data/Driver.h"

#include <cstdint>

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
class PostgresSession : public Session {
 public:
  // owned: close the connection with the session (false for the host's connection).
  PostgresSession(pg_conn* conn, bool owned);
  ~PostgresSession() override;
  PostgresSession(const PostgresSession&) = delete;
  PostgresSession& operator=(const PostgresSession&) = delete;

  ResultSet execute(const QString& sql, const Parameters& params) override;
  void beginSnapshot() override;
  void endSnapshot(bool keep) override;

  // What PQcancel needs to stop the statement running on this session; safe to use from a signal
  // handler. Lives as long as the session.
  pg_cancel* cancelRequest() const { return cancel_; }

 private:
  bool isRelation(const std::string& upperName);

  pg_conn* conn_;
  bool owned_;
  uint32_t oracleDate_ = 0;    // the type of orafce's DATE in this database
  uint32_t numberDomain_ = 0;  // the ERP's NUMBER (a domain over numeric), 0 without one
  pg_cancel* cancel_ = nullptr;
  bool ownSnapshot_ = false;  // a transaction of its own, not a savepoint in the host's
};

}  // namespace data::postgres

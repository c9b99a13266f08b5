#pragma once

#include "data/Driver.h"

#include <QString>

namespace data::postgres {

// Sessions on a PostgreSQL server with orafce, speaking the Oracle dialect of the module's
// statements.
//
// open() reads the parameter lines:
//   SERVER NAME    a libpq connection URL (postgresql://...) or service (service=NAME)
//   USER NAME      the login, unless the URL names one
//   OPEN MODE      READ ONLY: every statement runs in a read-only transaction of its own, and what
//                  reaches outside the database is refused (PostgresSession.h)
//   PASSWORD       used only when given; otherwise libpq's own sources apply (the password file
//                  ~/.pgpass or $PGPASSFILE, the service file, $PGPASSWORD). Never shown in a message.
// attach() takes the host's PGconn* (refusing what is not a live one, LentConnection.h) and never
// closes it.
class PostgresDriver : public Driver {
 public:
  std::unique_ptr<Session> open(const QStringList& parameters) override;
  std::unique_ptr<Session> attach(intptr_t handle) override;

  // Whether a server name is a PostgreSQL connection (a URL or a service) rather than a file.
  static bool isServerName(const QString& serverName);
};

}  // namespace data::postgres

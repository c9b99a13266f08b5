/*
 * Opens sessions on connections of its own or wraps one the host lends. The flag given to
 * PostgresSession carries the ownership: an owned connection is finished by the session, a lent
 * one is left open. Failures before the session exists are cleaned up here.
 */
#include "data/postgres/PostgresDriver.h"

#include "data/DatabaseError.h"
#include "data/postgres/LentConnection.h"
#include "data/postgres/PostgresSession.h"

#include <libpq-fe.h>

#include <string>
#include <vector>

namespace data::postgres {

namespace {

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

bool PostgresDriver::isServerName(const QString& serverName) {
  return serverName.startsWith(QLatin1String("postgresql://")) ||
         serverName.startsWith(QLatin1String("postgres://")) ||
         serverName.startsWith(QLatin1String("service="));
}

std::unique_ptr<Session> PostgresDriver::open(const QStringList& parameters) {
  // These byte arrays must live until the connect call returns, because the value list holds only
  // pointers into them.
  const QByteArray server = connectionParameter(parameters, QStringLiteral("SERVER NAME")).toUtf8();
  const QByteArray user = connectionParameter(parameters, QStringLiteral("USER NAME")).toUtf8();
  const QByteArray password = connectionParameter(parameters, QStringLiteral("PASSWORD")).toUtf8();
  if (server.isEmpty()) throw DatabaseError("No database server given (parameter SERVER NAME)");
  // The URL comes first and is expanded; user and password fill in only what it leaves out.
  std::vector<const char*> keywords = {"dbname", "application_name"};
  std::vector<const char*> values = {server.constData(), "demonstrativo"};
  if (!user.isEmpty()) {
    keywords.push_back("user");
    values.push_back(user.constData());
  }
  if (!password.isEmpty()) {
    keywords.push_back("password");
    values.push_back(password.constData());
  }
  // libpq finds the end of the lists by a null keyword; both vectors must stay in step.
  keywords.push_back(nullptr);
  values.push_back(nullptr);
  // The final 1 lets libpq expand dbname as a URL or service string instead of taking it as a
  // plain database name.
  PGconn* conn = PQconnectdbParams(keywords.data(), values.data(), 1);
  if (!conn) throw DatabaseError("Cannot connect to the database server: out of memory");
  if (PQstatus(conn) != CONNECTION_OK) {
    // libpq's message names the server and the reason, never the password.
    const std::string message = trimmed(PQerrorMessage(conn));
    // A failed connection still has to be finished, and only after its message is copied, since
    // the text belongs to it.
    PQfinish(conn);
    throw DatabaseError("Cannot connect to the database server: " + message);
  }
  // The server's notices ("already exists, skipping") are no message for the user.
  PQsetNoticeProcessor(
      conn, [](void*, const char*) {}, nullptr);
  // Any other value, or none, opens the session for reading and writing.
  const bool readOnly = connectionParameter(parameters, QStringLiteral("OPEN MODE"))
                            .compare(QLatin1String("READ ONLY"), Qt::CaseInsensitive) == 0;
  return std::make_unique<PostgresSession>(
      conn, true, readOnly ? PostgresSession::Access::ReadOnly : PostgresSession::Access::ReadWrite);
}

std::unique_ptr<Session> PostgresDriver::attach(intptr_t handle) {
  if (handle == 0) throw DatabaseError("No database handle to attach");
  // The handle is checked before a session is built around it, so a refused one is never touched
  // by the session.
  return std::make_unique<PostgresSession>(lentConnection(handle), false);
}

}  // namespace data::postgres

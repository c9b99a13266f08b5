#include "support/ServerErpDatabase.h"

#include "postgres/ServerCopy.h"
#include "postgres/ServerSchema.h"
#include "support/PrivateServer.h"

#include <libpq-fe.h>

#include <memory>
#include <stdexcept>

namespace test {

namespace {

struct ConnectionDeleter {
  void operator()(PGconn* conn) const { PQfinish(conn); }
};
using Connection = std::unique_ptr<PGconn, ConnectionDeleter>;

Connection connect(const std::string& url) {
  Connection conn(PQconnectdb(url.c_str()));
  if (PQstatus(conn.get()) != CONNECTION_OK)
    throw std::runtime_error("Cannot connect to " + url + ": " + PQerrorMessage(conn.get()));
  return conn;
}

// The database every copy starts from; nobody stays connected to it, as a template requires.
const std::string& templateName() {
  static const std::string name = [] {
    createErpDatabase("erp_modelo");
    return std::string("erp_modelo");
  }();
  return name;
}

}  // namespace

std::string createErpDatabase(const std::string& name, const std::string& fixture) {
  const std::string url = PrivateServer::shared().createDatabase(name, false);
  const Connection conn = connect(url);
  erp::server::createSchema(conn.get());
  if (!fixture.empty()) erp::server::execute(conn.get(), fixture);
  return url;
}

ServerErpDatabase::ServerErpDatabase(sqlite3* rows) {
  static int made = 0;
  PrivateServer& server = PrivateServer::shared();
  const std::string from = templateName();
  name_ = "erp_" + std::to_string(++made);
  // A file copy of the template is quicker than writing it all through the log, the default.
  server.run("postgres", "CREATE DATABASE " + name_ + " TEMPLATE " + from + " STRATEGY FILE_COPY");
  url_ = server.url(name_);
  try {
    const Connection conn = connect(url_);
    erp::server::execute(conn.get(), "BEGIN");
    erp::server::copyTables(rows, conn.get());
    // Without statistics the server plans for tables far larger than a fixture's, and the line
    // summary then takes half a minute instead of a fraction of a second.
    erp::server::execute(conn.get(), "COMMIT; ANALYZE");
  } catch (...) {
    server.run("postgres", "DROP DATABASE " + name_ + " WITH (FORCE)");
    throw;
  }
}

ServerErpDatabase::~ServerErpDatabase() {
  try {
    PrivateServer::shared().run("postgres", "DROP DATABASE " + name_ + " WITH (FORCE)");
  } catch (const std::exception&) {
    // The server and its folder go at the program's end anyway.
  }
}

}  // namespace test

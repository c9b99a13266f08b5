#include "data_postgres/ErpServerDb.h"

#include "data/postgres/PostgresDriver.h"
#include "postgres/ServerSchema.h"

#include <libpq-fe.h>

#include <stdexcept>

namespace test {

std::string createErpDatabase(const std::string& name, const std::string& fixture) {
  const std::string created = PrivateServer::shared().createDatabase(name, false);
  PGconn* conn = PQconnectdb(created.c_str());
  try {
    erp::server::createSchema(conn);
    if (!fixture.empty()) erp::server::execute(conn, fixture);
  } catch (...) {
    PQfinish(conn);
    throw;
  }
  PQfinish(conn);
  return created;
}

const std::string& erpServerUrl() {
  static const std::string url = createErpDatabase("erp");
  return url;
}

std::unique_ptr<data::Session> openServerSession(const std::string& url) {
  return data::postgres::PostgresDriver().open({QString::fromStdString("SERVER NAME=" + url)});
}

}  // namespace test

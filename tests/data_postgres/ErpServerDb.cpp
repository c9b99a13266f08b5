#include "data_postgres/ErpServerDb.h"

#include "data/postgres/PostgresDriver.h"
#include "postgres/ServerSchema.h"

#include <libpq-fe.h>

#include <stdexcept>

namespace test {

const std::string& erpServerUrl() {
  static const std::string url = [] {
    const std::string created = PrivateServer::shared().createDatabase("erp", false);
    PGconn* conn = PQconnectdb(created.c_str());
    try {
      erp::server::createSchema(conn);
    } catch (...) {
      PQfinish(conn);
      throw;
    }
    PQfinish(conn);
    return created;
  }();
  return url;
}

std::unique_ptr<data::Session> openServerSession(const std::string& url) {
  return data::postgres::PostgresDriver().open({QString::fromStdString("SERVER NAME=" + url)});
}

}  // namespace test

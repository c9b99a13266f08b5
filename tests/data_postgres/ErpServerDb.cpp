/*
 * Creates the ERP database on first use, keeps its URL, and opens the driver's sessions from such
 * a URL.
 */
#include "data_postgres/ErpServerDb.h"

#include "data/postgres/PostgresDriver.h"

namespace test {

const std::string& erpServerUrl() {
  static const std::string url = createErpDatabase("erp");
  return url;
}

std::unique_ptr<data::Session> openServerSession(const std::string& url) {
  return data::postgres::PostgresDriver().open({QString::fromStdString("SERVER NAME=" + url)});
}

}  // namespace test

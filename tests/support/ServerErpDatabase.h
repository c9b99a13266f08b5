#pragma once

#include <sqlite3.h>

#include <string>

namespace test {

// A new database of that name on the test program's private server with the ERP's schema and the
// rows `fixture` inserts (SQL run as it is); returns its URL.
std::string createErpDatabase(const std::string& name, const std::string& fixture = {});

// A database of its own on the test program's private server holding the rows of an embedded ERP
// database, copied table by table with COPY as `demo-db --out` copies them. Each is made from one
// database prepared with the ERP's schema, so making one costs a file copy. Dropped with the object.
class ServerErpDatabase {
 public:
  explicit ServerErpDatabase(sqlite3* rows);
  ~ServerErpDatabase();
  ServerErpDatabase(const ServerErpDatabase&) = delete;
  ServerErpDatabase& operator=(const ServerErpDatabase&) = delete;

  // The superuser's URL of the database.
  const std::string& url() const { return url_; }

 private:
  std::string name_;
  std::string url_;
};

}  // namespace test

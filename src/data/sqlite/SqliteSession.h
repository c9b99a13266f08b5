#pragma once

#include "data/Driver.h"

#include <string>

struct sqlite3;

namespace data::sqlite {

// A session on one SQLite connection. Statements arrive in the Oracle dialect and are translated;
// every statement commits by itself (SQLite's autocommit), an anonymous block as a whole.
class SqliteSession : public Session {
 public:
  // owned: close the connection with the session (false for a handle the host lent us).
  SqliteSession(sqlite3* db, bool owned, const std::string& userName);
  ~SqliteSession() override;
  SqliteSession(const SqliteSession&) = delete;
  SqliteSession& operator=(const SqliteSession&) = delete;

  ResultSet execute(const QString& sql, const Parameters& params) override;

  sqlite3* handle() const { return db_; }

 private:
  sqlite3* db_;
  bool owned_;
};

}  // namespace data::sqlite

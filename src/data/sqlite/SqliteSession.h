#pragma once

#include "data/Driver.h"
#include "data/sqlite/TranslationCache.h"

#include <atomic>
#include <memory>
#include <string>

struct sqlite3;

namespace data::sqlite {

// A session on one SQLite connection. Statements arrive in the Oracle dialect and are translated;
// every statement commits by itself (SQLite's autocommit), an anonymous block as a whole. A snapshot
// is a savepoint: a deferred transaction of its own, or nested in the host's open one.
class SqliteSession : public Session {
 public:
  // owned: close the connection with the session (false for a handle the host lent us).
  SqliteSession(sqlite3* db, bool owned, const std::string& userName);
  ~SqliteSession() override;
  SqliteSession(const SqliteSession&) = delete;
  SqliteSession& operator=(const SqliteSession&) = delete;

  ResultSet execute(const QString& sql, const Parameters& params) override;
  void interrupt() override;

  // A statement that finds the database locked waits up to `milliseconds` for it, and stops waiting
  // when interrupted (SQLite's own wait sleeps through an interruption). For connections of the
  // module's own: the wait of the host's connection is the host's.
  void waitForLocksUpTo(int milliseconds);
  void beginSnapshot() override;
  void endSnapshot(bool keep) override;

  // Whether the host's connection is still open: SQLite says so when it closes, through the
  // destructor of a function the session registers on it.
  struct LentConnection {
    bool open = true;
  };

  sqlite3* handle() const { return db_; }

 private:
  // Takes everything of the module off the host's connection, unless the host has closed it.
  void releaseLent();
  static int waitForLock(void* session, int attempt);

  sqlite3* db_;
  bool owned_;
  std::atomic<bool> interrupted_{false};
  int lockWaitMs_ = 0;
  std::unique_ptr<LentConnection> lent_;  // null for a connection of our own
  TranslationCache translations_;
};

}  // namespace data::sqlite

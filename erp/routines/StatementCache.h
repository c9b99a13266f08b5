#pragma once

#include "routines/SqliteApi.h"

#include <vector>

namespace erp {

// The routines' prepared statements, kept per connection and reused from call to call: preparing
// costs more than most lookups themselves. A statement is keyed by its SQL text's address, so only
// constant texts may be cached.
class StatementCache {
 public:
  StatementCache() = default;
  ~StatementCache();
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // A statement for sql, ready to bind: the cached one when it is idle, else a fresh one (a routine
  // re-entered while its statement steps, or caching is off). Null when sql does not prepare.
  sqlite3_stmt* acquire(sqlite3* db, const char* sql);

  // Hands a statement back: a cached one is reset with its bindings cleared, a fresh one finalized.
  void release(sqlite3_stmt* stmt);

  // From open() on, statements are cached; close() finalizes the idle ones and caches no more
  // (a statement in use is finalized when it is handed back), so the connection can close.
  void open() { caching_ = true; }
  void close();

 private:
  struct Entry {
    const char* sql;
    sqlite3_stmt* stmt;
    bool busy;
  };
  std::vector<Entry> entries_;
  bool caching_ = false;
};

}  // namespace erp

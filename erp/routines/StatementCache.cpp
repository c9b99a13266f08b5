/*
 * Lends prepared statements out and takes them back. acquire marks an entry busy, release makes it
 * idle again, and close drops the idle entries while busy ones wait for their release.
 */
#include "routines/StatementCache.h"

#include <algorithm>

namespace erp {

StatementCache::~StatementCache() {
  for (const Entry& entry : entries_) sqlite3_finalize(entry.stmt);
}

sqlite3_stmt* StatementCache::acquire(sqlite3* db, const char* sql) {
  // Compares addresses, not characters.
  auto idle = std::find_if(entries_.begin(), entries_.end(),
                           [sql](const Entry& entry) { return entry.sql == sql && !entry.busy; });
  if (idle != entries_.end()) {
    idle->busy = true;
    return idle->stmt;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return nullptr;
  }
  // An entry found here must be busy, as the search above found no idle one.
  const bool cachedBefore =
      std::any_of(entries_.begin(), entries_.end(), [sql](const Entry& entry) { return entry.sql == sql; });
  // A second copy of a re-entered statement is not kept: re-entry is rare and would grow the cache.
  if (caching_ && !cachedBefore) entries_.push_back({sql, stmt, true});
  return stmt;
}

void StatementCache::release(sqlite3_stmt* stmt) {
  auto entry = std::find_if(entries_.begin(), entries_.end(),
                            [stmt](const Entry& candidate) { return candidate.stmt == stmt; });
  // Either an extra copy that was never listed, or a statement returned after close; the latter
  // leaves the list first, so the destructor does not finalize it again.
  if (entry == entries_.end() || !caching_) {
    if (entry != entries_.end()) entries_.erase(entry);
    sqlite3_finalize(stmt);
    return;
  }
  // Resetting ends the statement's run but keeps its bindings, hence the separate clearing.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  entry->busy = false;
}

void StatementCache::close() {
  caching_ = false;
  std::erase_if(entries_, [](const Entry& entry) {
    if (!entry.busy) sqlite3_finalize(entry.stmt);
    return !entry.busy;
  });
}

}  // namespace erp

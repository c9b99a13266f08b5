/*
 * Ties the routines' statement cache to the life of a virtual table: connecting the table opens
 * the cache, disconnecting it closes the cache. Preparing one query against the table is what
 * makes SQLite connect it. The cursor methods only satisfy the module interface, as the table has
 * no rows.
 */
#include "routines/CloseWatch.h"

namespace erp {
namespace {

struct WatchTable : sqlite3_vtab {
  ConnectionState* state;
};

int connect(sqlite3* db, void* state, int, const char* const*, sqlite3_vtab** table, char**) {
  const int rc = sqlite3_declare_vtab(db, "CREATE TABLE x(SQL TEXT)");
  if (rc != SQLITE_OK) return rc;
  auto* watch = new WatchTable{};
  // Borrowed, not owned: the module's registration keeps the state alive, so disconnect deletes
  // only the table object.
  watch->state = static_cast<ConnectionState*>(state);
  watch->state->statements.open();
  *table = watch;
  return SQLITE_OK;
}

int disconnect(sqlite3_vtab* table) {
  auto* watch = static_cast<WatchTable*>(table);
  watch->state->statements.close();
  delete watch;
  return SQLITE_OK;
}

int bestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
  info->estimatedCost = 1;
  info->estimatedRows = 0;
  return SQLITE_OK;
}

int openCursor(sqlite3_vtab*, sqlite3_vtab_cursor** cursor) {
  *cursor = new sqlite3_vtab_cursor{};
  return SQLITE_OK;
}

int closeCursor(sqlite3_vtab_cursor* cursor) {
  delete cursor;
  return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor*, int, const char*, int, sqlite3_value**) { return SQLITE_OK; }
int next(sqlite3_vtab_cursor*) { return SQLITE_OK; }
// True straight after filter, so a scan ends without asking for a row.
int eof(sqlite3_vtab_cursor*) { return 1; }
int column(sqlite3_vtab_cursor*, sqlite3_context* context, int) {
  sqlite3_result_null(context);
  return SQLITE_OK;
}
int rowid(sqlite3_vtab_cursor*, sqlite3_int64* id) {
  *id = 0;
  return SQLITE_OK;
}

// No xCreate: the table exists only under the module's own name.
const sqlite3_module kWatchModule = [] {
  sqlite3_module module{};
  module.xConnect = connect;
  module.xBestIndex = bestIndex;
  module.xDisconnect = disconnect;
  module.xDestroy = disconnect;
  module.xOpen = openCursor;
  module.xClose = closeCursor;
  module.xFilter = filter;
  module.xNext = next;
  module.xEof = eof;
  module.xColumn = column;
  module.xRowid = rowid;
  return module;
}();

}  // namespace

int watchConnectionClose(sqlite3* db, ConnectionState* state, void (*release)(void*)) {
  // Counted before the call because SQLite invokes release even when creating the module fails;
  // counting later would let that release drop the state too early.
  ++state->registrations;
  int rc = sqlite3_create_module_v2(db, "ERP_ROUTINE_STATEMENTS", &kWatchModule, state, release);
  if (rc != SQLITE_OK) return rc;
  // Naming the table connects it for this connection.
  sqlite3_stmt* stmt = nullptr;
  // Preparing is enough to connect the table, so the statement is never stepped. If preparing
  // fails, stmt is null and finalizing it does nothing.
  rc = sqlite3_prepare_v2(db, "SELECT SQL FROM ERP_ROUTINE_STATEMENTS", -1, &stmt, nullptr);
  sqlite3_finalize(stmt);
  return rc;
}

}  // namespace erp

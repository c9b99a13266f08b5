/*
 * Limits what SQL can do through a SQLite connection and checks a connection handed over as a bare
 * number. secureConnection changes settings of the connection itself, while guardStatements
 * installs an authorizer that SQLite consults as it compiles each statement, so a denied one fails
 * before it runs. lentConnection turns the host's handle into a pointer and has to come before any
 * other use of that handle.
 */
#include "data/sqlite/ConnectionSafety.h"

#include "data/DatabaseError.h"
#include "data/HandleAddress.h"

#include <sqlite3.h>

#include <string>

namespace data::sqlite {

namespace {

// SQLite passes null for authorizer arguments an action does not use, and SQL names ignore case.
bool named(const char* text, const char* name) { return text != nullptr && sqlite3_stricmp(text, name) == 0; }

bool temporary(const char* database) { return named(database, "temp"); }

// PRAGMAs that take an argument only to say what to read.
constexpr const char* kReadingPragmas[] = {
    "table_info",      "table_xinfo",    "table_list",       "index_info",
    "index_xinfo",     "index_list",     "foreign_key_list", "foreign_key_check",
    "integrity_check", "quick_check",    "function_list",    "pragma_list",
    "module_list",     "collation_list", "database_list",    "compile_options",
};

bool readingPragma(const char* name) {
  for (const char* reading : kReadingPragmas)
    if (named(name, reading)) return true;
  return false;
}

// Creating a temporary table has action codes of its own, which reach the default, and its entry
// in the temp schema passes as a write to "temp".
int readOnlyRule(int action, const char* first, const char* second, const char* database) {
  switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_VTABLE:
    case SQLITE_ALTER_TABLE:
    case SQLITE_REINDEX:
    case SQLITE_ANALYZE:
      return SQLITE_DENY;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
      return temporary(database) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_PRAGMA:
      return second == nullptr || readingPragma(first) ? SQLITE_OK : SQLITE_DENY;
    default:
      return SQLITE_OK;
  }
}

int authorize(void* readOnly, int action, const char* first, const char* second, const char* database,
              const char*) {
  // For SQLITE_FUNCTION the name comes in the second argument. This test stands before the
  // read-only choice, so it holds for writable connections too.
  if (action == SQLITE_FUNCTION && named(second, "fts3_tokenizer")) return SQLITE_DENY;
  return readOnly != nullptr ? readOnlyRule(action, first, second, database) : SQLITE_OK;
}

}  // namespace

void secureConnection(sqlite3* db) {
  // Starts at 1 so that a library which does not know the option, and leaves the variable
  // untouched, counts as still enabled.
  int tokenizer = 1;
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, &tokenizer);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  if (tokenizer != 0) throw DatabaseError("This SQLite library cannot switch off fts3_tokenizer");
}

void guardStatements(sqlite3* db, bool readOnly) {
  // The authorizer's user data only says which rule applies.
  static int readOnlyMark = 0;
  // A connection has one authorizer, so a later call replaces this one. SQLite keeps the pointer,
  // which is why the mark is static.
  sqlite3_set_authorizer(db, authorize, readOnly ? &readOnlyMark : nullptr);
}

// Returns the same connection and does not take it over: nothing here closes it.
sqlite3* lentConnection(intptr_t handle, bool requireErpRoutines) {
  // Its first bytes, up to SQLite's open-state mark, must be readable before SQLite may look at them.
  requireReadableHandle(handle, 512);
  auto* db = reinterpret_cast<sqlite3*>(handle);
  sqlite3_stmt* probe = nullptr;
  // SQLite checks a connection's open-state mark before preparing and answers SQLITE_MISUSE when
  // the handle is not an open connection.
  const int rc = sqlite3_prepare_v2(db, requireErpRoutines ? "SELECT PKG_NALVO_GET_EMPRESA()" : "SELECT 1",
                                    -1, &probe, nullptr);
  // After a failed prepare the probe is null and this does nothing, so sqlite3_errmsg below still
  // describes the prepare.
  sqlite3_finalize(probe);
  if (rc == SQLITE_MISUSE) throw DatabaseError("DBSync: the handle is not an open SQLite connection");
  if (rc != SQLITE_OK) {
    throw DatabaseError(std::string("DBSync: the connection has no ERP routines (") + sqlite3_errmsg(db) +
                        "); load erp.so (entry point sqlite3_erp_init) on it before handing it over");
  }
  return db;
}

}  // namespace data::sqlite

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

extern "C" int sqlite3_erp_init(sqlite3* db, char** errorMessage, const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  (void)db;
  (void)errorMessage;
  return SQLITE_OK;
}

#pragma once

#include <sqlite3.h>

// Registers the ERP's stored routines on a connection and creates its session tables. Programs that
// link erp_routines call it directly with a null api; hosts load erp.so, whose entry point it is.
extern "C" int sqlite3_erp_init(sqlite3* db, char** errorMessage, const sqlite3_api_routines* api);

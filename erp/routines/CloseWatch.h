#pragma once

#include "routines/ConnectionState.h"

namespace erp {

// SQLite offers no close callback before it checks for open statements (sqlite3_set_clientdata
// comes after 3.40), but it disconnects every virtual table first so that tables holding prepared
// statements can finalize them. An eponymous, always-empty table ERP_ROUTINE_STATEMENTS, connected
// here, finalizes the routines' cached statements that way; caching starts once it is connected.
// The module holds one registration of the state, handed to release when SQLite drops it.
int watchConnectionClose(sqlite3* db, ConnectionState* state, void (*release)(void*));

}  // namespace erp

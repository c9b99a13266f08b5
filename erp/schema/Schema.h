#pragma once

#include <sqlite3.h>

namespace erp {

// Creates every table, view and index of the ERP database in an empty database.
// Throws std::runtime_error with SQLite's message when a statement fails.
void createSchema(sqlite3* db);

// The same in two steps, for bulk loads: tables and views first, indexes after the rows are in.
void createTables(sqlite3* db);
void createIndexes(sqlite3* db);

}  // namespace erp

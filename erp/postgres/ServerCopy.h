#pragma once

#include <libpq-fe.h>
#include <sqlite3.h>

#include <functional>

namespace erp::server {

// Copies the rows of every ERP table of an embedded database into the same, empty tables on the
// server, one COPY per table. Day numbers become dates, blobs bytes. `progress` hears the rows
// copied so far. Throws std::runtime_error with the server's or SQLite's message.
void copyTables(sqlite3* from, PGconn* to, const std::function<void(long long rows)>& progress = {});

}  // namespace erp::server

#pragma once

#include <libpq-fe.h>

#include <string>

namespace erp::server {

// The ERP's schemas on a PostgreSQL server: NALVO, NALVO_VEN, NALVO_FIN, NALVO_MAT, NALVO_NFE and
// NALVO_FIS with the tables, view and indexes of the embedded database, and the stored routines.
// orafce is installed first (its DATE and VARCHAR2 are the tables' types). Throws
// std::runtime_error with the server's message when a statement fails.
void createSchema(PGconn* conn);

// The same in two steps, for bulk loads: schemas, tables, views and routines first, indexes after
// the rows are in.
void createTables(PGconn* conn);
void createIndexes(PGconn* conn);

// Runs statements (several, separated by semicolons) without parameters; throws as above.
void execute(PGconn* conn, const std::string& sql);

}  // namespace erp::server

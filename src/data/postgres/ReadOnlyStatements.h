#pragma once

#include <string_view>

namespace data::postgres {

// What a read-only session refuses before the server sees the statement: what a READ ONLY
// transaction does not stop, because it reaches outside the database or runs code of its own.
//  - statements: COPY (server files and programs), DO and CALL (procedural code, which can commit),
//    LOAD (a server library), ALTER SYSTEM (the server's configuration file);
//  - routines, wherever their names appear (also in string literals, which some routines run as
//    SQL): large-object file import and export, server file reading and listing, dblink, adminpack,
//    orafce's UTL_FILE, DBMS_SQL, DBMS_PIPE and DBMS_ALERT, signals to other server processes, the
//    server's reload, log and write-ahead-log controls, and the routines that run a query given as
//    text (query_to_xml..., ts_stat, ts_rewrite);
//  - Unicode-escaped names and strings (U&"..."), which could spell any of these.
// `sql` is the statement as sent to the server. Throws DatabaseError naming what it refused.
void refuseOutsideReach(std::string_view sql);

}  // namespace data::postgres

#pragma once

#include <cstdint>

struct sqlite3;

namespace data::sqlite {

// What a statement must not reach through a connection of the module, whoever opened it.

// Every connection the module opens or is lent: the two-argument fts3_tokenizer (which makes SQLite
// call through an address the statement gives) off, and SQLite's defensive mode on (no writable
// schema, no raw page writes). Throws DatabaseError when SQLite keeps fts3_tokenizer enabled.
void secureConnection(sqlite3* db);

// The module's own connections: an authorizer refusing fts3_tokenizer in any form and, when
// readOnly, everything that changes the database file or reaches another one: ATTACH (also VACUUM,
// which attaches its target), schema changes, writes to tables other than temporary ones, PRAGMAs
// that set a value. Temporary objects stay allowed: the session keeps its lists in them.
void guardStatements(sqlite3* db, bool readOnly);

// The handle the host lends, as far as it can be told without touching what it points to: refuses a
// value that cannot be a connection (null, in the first pages, misaligned, unreadable), one SQLite
// does not recognise as open and, with requireErpRoutines, a connection without the ERP routines.
// Throws DatabaseError.
sqlite3* lentConnection(intptr_t handle, bool requireErpRoutines);

}  // namespace data::sqlite

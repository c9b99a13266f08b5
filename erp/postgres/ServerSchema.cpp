/*
 * Builds the ERP schema on the server by sending script texts through execute, which turns a
 * failed result into an exception. Scripts use unqualified names, so each batch first sets the
 * search path it depends on. That setting stays on the session afterwards.
 */
#include "postgres/ServerSchema.h"

#include "postgres/ServerSchemaText.h"

#include <stdexcept>

namespace erp::server {

namespace {

// Every name the ERP's scripts use unqualified, in the order they are looked up.
const char* const kErpSearchPath =
    "SET search_path = nalvo_ven, nalvo_fin, nalvo_mat, nalvo_nfe, nalvo_fis, nalvo, oracle, public, "
    "pg_catalog";

}  // namespace

void execute(PGconn* conn, const std::string& sql) {
  PGresult* result = PQexec(conn, sql.c_str());
  const ExecStatusType status = PQresultStatus(result);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    // The message belongs to the result, so it is copied before PQclear.
    const std::string message = PQresultErrorMessage(result);
    PQclear(result);
    throw std::runtime_error("ERP schema: " + message);
  }
  PQclear(result);
}

void createTables(PGconn* conn) {
  // Oracle's NUMBER and BLOB under the names the table scripts use.
  execute(
      conn,
      "CREATE EXTENSION IF NOT EXISTS orafce;"
      "DO $$ BEGIN CREATE DOMAIN public.number AS numeric; EXCEPTION WHEN duplicate_object THEN NULL; END $$;"
      "DO $$ BEGIN CREATE DOMAIN public.blob AS bytea; EXCEPTION WHEN duplicate_object THEN NULL; END $$");
  for (size_t i = 0; i < schema_text::kTableCount; ++i) {
    const schema_text::TableScript& script = schema_text::kTables[i];
    // Unqualified tables land in the first schema of the path. Naming pg_catalog last lets
    // orafce's types in oracle win over built-in ones; left out, it would be searched first.
    execute(conn, std::string("CREATE SCHEMA ") + script.schema + "; SET search_path = " + script.schema +
                      ", oracle, public, pg_catalog;" + script.sql);
  }
  execute(conn, std::string(kErpSearchPath) + ";" + schema_text::kViews);
  execute(conn, std::string("SET search_path = oracle, public, pg_catalog;") + schema_text::kRoutines);
}

// Sets the path again because createTables ends on one without the ERP schemas.
void createIndexes(PGconn* conn) { execute(conn, std::string(kErpSearchPath) + ";" + schema_text::kIndexes); }

void createSchema(PGconn* conn) {
  createTables(conn);
  createIndexes(conn);
}

}  // namespace erp::server

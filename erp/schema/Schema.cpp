/*
 * Runs the compiled-in schema scripts on the caller's connection, tables before the views and the
 * indexes last, and turns a SQLite failure into an exception.
 */
#include "schema/Schema.h"

#include "schema/SchemaText.h"

#include <stdexcept>
#include <string>

namespace erp {
namespace {

void execute(sqlite3* db, const char* script) {
  char* message = nullptr;
  if (sqlite3_exec(db, script, nullptr, nullptr, &message) != SQLITE_OK) {
    // Copied into a string because the next line frees SQLite's buffer.
    std::string text = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    throw std::runtime_error("ERP schema: " + text);
  }
}

}  // namespace

void createTables(sqlite3* db) {
  execute(db, schema_text::kTables);
  execute(db, schema_text::kViews);
}

void createIndexes(sqlite3* db) { execute(db, schema_text::kIndexes); }

void createSchema(sqlite3* db) {
  createTables(db);
  createIndexes(db);
}

}  // namespace erp

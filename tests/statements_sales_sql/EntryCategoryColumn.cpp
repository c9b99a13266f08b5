/*
 * Patches the view through its own text: the stored CREATE statement is read from sqlite_master,
 * extended by one column and run again after dropping the old view.
 */
#include "EntryCategoryColumn.h"

#include <stdexcept>
#include <string>

namespace salestest {

namespace {

void exec(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    // Copied first, since sqlite3_free releases the buffer.
    const std::string text = message ? message : "unknown error";
    sqlite3_free(message);
    throw std::runtime_error(text);
  }
}

}  // namespace

void addEntryCategoryColumn(sqlite3* db) {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'V_RELACAO_FATURAMENTO'", -1, &stmt,
                     nullptr);
  std::string view;
  if (sqlite3_step(stmt) == SQLITE_ROW) view = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  if (view.find("CATEGORIA_ENTRADA") != std::string::npos) return;
  const size_t from = view.find("\nFROM ");
  // A view that was not found leaves the text empty and ends here too, before anything is dropped.
  if (from == std::string::npos) throw std::runtime_error("unexpected billing view text");
  view.insert(from, ",\n  NULL AS CATEGORIA_ENTRADA");
  // SQLite cannot replace a view in place, so the name must be freed first.
  exec(db, "DROP VIEW V_RELACAO_FATURAMENTO");
  exec(db, view);
}

}  // namespace salestest

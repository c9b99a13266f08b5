/*
 * Runs the demo load stage by stage, handing one World with its connection, random generator and
 * date range to the writers in turn, and undoes the whole load if a stage throws.
 */
#include "demo/Generator.h"

#include "demo/Invoices.h"
#include "demo/World.h"
#include "routines/NlsText.h"
#include "schema/Schema.h"

#include <stdexcept>
#include <string>

namespace erp::demo {
namespace {

void execute(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    // The text is copied before its buffer is freed; sqlite3_errmsg stands in when there is no
    // message.
    std::string text = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    throw std::runtime_error("demo data: " + text);
  }
}

}  // namespace

void generate(sqlite3* db, const Options& options, const Progress& progress) {
  if (options.items < 1)
    throw std::invalid_argument("demo data: the number of invoice items must be at least 1");
  // One transaction for the whole load, indexes after the rows: the fast way to fill SQLite.
  execute(db, "BEGIN");
  try {
    createTables(db);
    World world{.db = db,
                .random = Random(options.seed),
                .firstDay = static_cast<int>(dayNumber(2025, 1, 1)),
                .lastDay = static_cast<int>(dayNumber(2026, 12, 31))};
    writeReferenceData(world, options.items);
    writePurchasesAndCosts(world);
    // Invoices pick from the customers and products held in world, so these must be in place
    // first.
    writeInvoices(world, options.items, progress);
    createIndexes(db);
    // Follows createIndexes so that the statistics cover the indexes too.
    execute(db, "ANALYZE");
    execute(db, "COMMIT");
  } catch (...) {
    // Bypasses execute so that a failed rollback cannot throw and replace the original exception.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace erp::demo

#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <functional>

namespace erp::demo {

struct Options {
  long long items = 20000;  // invoice items to write (at least one invoice's worth)
  std::uint64_t seed = 1;   // same seed and size, same database, on every platform
};

// Called now and then with the invoice items written so far and the total.
using Progress = std::function<void(long long done, long long total)>;

// Fills an empty database with a whole demo ERP: schema, master data, invoices with their orders,
// loads and receivable titles, returns and bonus shipments, purchases and average costs, currency
// quotes. Invoice dates run from 01/01/2025 to 31/12/2026. Throws std::runtime_error on failure
// (the transaction is rolled back).
void generate(sqlite3* db, const Options& options, const Progress& progress = {});

}  // namespace erp::demo

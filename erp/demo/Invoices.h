#pragma once

#include "demo/Generator.h"
#include "demo/World.h"

namespace erp::demo {

// Writes invoices until `items` invoice items exist, with their orders, loads and receivable titles.
void writeInvoices(World& world, long long items, const Progress& progress);

}  // namespace erp::demo

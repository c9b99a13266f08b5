#pragma once

#include "demo/Generator.h"

#include <libpq-fe.h>

namespace erp::server {

// Writes the demo ERP (the same rows as demo::generate for the same options) into a server database
// that has no ERP schema yet: the rows are generated into a temporary embedded database, then the
// schema is created and the rows copied with COPY, indexes last, all in one transaction, so a run
// that fails leaves the database as it was. Throws std::runtime_error.
void writeDemo(PGconn* conn, const demo::Options& options, const demo::Progress& progress = {});

}  // namespace erp::server

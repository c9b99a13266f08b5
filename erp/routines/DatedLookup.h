#pragma once

#include "routines/Lookup.h"
#include "routines/SqliteApi.h"

namespace erp {

// A figure chosen by date among dated rows (a monthly cost, ...): the value query picks its row
// among those dated up to the date, given as its last parameter after the others; the dates query,
// with the same other parameters, lists the dates of all the rows it picks from.
struct DatedQuery {
  const char* value;
  const char* dates;
};

// Makes the figure for the date the function's result (NULL when no row is early enough). While
// the routines' memo holds, the dates are read once per set of parameters and the figure once per
// stretch between two dates: within one the rows to pick from, and so the choice, stay the same.
void resultForDate(sqlite3_context* context, const DatedQuery& query, double date, const Arguments& args);

}  // namespace erp

#include "routines/DatedLookup.h"

#include "routines/ConnectionState.h"

#include <algorithm>

namespace erp {
namespace {

// The dates of the rows, ascending. One that is not a number is never on or before a day number,
// so it is left out.
bool readDates(sqlite3_context* context, const char* sql, const Arguments& args, std::vector<double>& dates) {
  const bool read = forEachRow(context, sql, args, [&dates](sqlite3_stmt* stmt) {
    const int type = sqlite3_column_type(stmt, 0);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) dates.push_back(sqlite3_column_double(stmt, 0));
  });
  std::sort(dates.begin(), dates.end());
  return read;
}

}  // namespace

void resultForDate(sqlite3_context* context, const DatedQuery& query, double date, const Arguments& args) {
  Arguments withDate = args;
  withDate.emplace_back(date);
  RoutineMemo& memo = stateOf(context).memo;
  if (!memo.usable(sqlite3_context_db_handle(context))) return resultOfQuery(context, query.value, withDate);

  std::string key = memoKey(query.value, args);
  size_t stretch = 0;
  if (RoutineMemo::DatedFigures* known = memo.dated(key)) {
    stretch = static_cast<size_t>(std::upper_bound(known->dates.begin(), known->dates.end(), date) -
                                  known->dates.begin());
    const RoutineMemo::Figure& figure = known->figures[stretch];
    if (figure.known) {
      if (figure.value) return sqlite3_result_value(context, figure.value.get());
      return sqlite3_result_null(context);
    }
  } else {
    RoutineMemo::DatedFigures read;
    if (!readDates(context, query.dates, args, read.dates)) return;
    read.figures.resize(read.dates.size() + 1);
    stretch = static_cast<size_t>(std::upper_bound(read.dates.begin(), read.dates.end(), date) -
                                  read.dates.begin());
    memo.keepDated(key, std::move(read));
  }

  OwnedValue value;
  bool copied = true;
  const bool read = forEachRow(context, query.value, withDate, [&](sqlite3_stmt* stmt) {
    value.reset(sqlite3_value_dup(sqlite3_column_value(stmt, 0)));
    copied = value != nullptr;
  });
  if (!read) return;
  if (!copied) return sqlite3_result_error_nomem(context);
  if (value) {
    sqlite3_result_value(context, value.get());
  } else {
    sqlite3_result_null(context);
  }
  // Kept by key: a routine called by the query itself may have made the memo forget.
  memo.keepFigure(key, stretch, std::move(value));
}

}  // namespace erp

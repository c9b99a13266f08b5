#pragma once

#include <QString>

namespace data {
class Query;
}

// The rows of an open query as CSV: a header line of column names, then one line per row with
// numbers plain with '.', dates dd/mm/yyyy (with hh:nn:ss when they carry a time), NULL empty.
QString queryRowsCsv(data::Query& query);

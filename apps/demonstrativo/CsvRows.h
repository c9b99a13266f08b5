#pragma once

#include <QString>

namespace data {
class Query;
}

// The rows of an open query as CSV: a header line of column names, then one line per row with
// numbers plain with '.' and at most 15 significant digits (the decimal figure a double stands
// for: 0.3, not 0.30000000000000004), dates dd/mm/yyyy (with hh:nn:ss when they carry a time), NULL empty.
// A text cell a spreadsheet would read as a formula (starting with =, +, -, @, a tab or a carriage
// return) is written quoted with a single quote in front ("'=A1"), so it opens as text.
QString queryRowsCsv(data::Query& query);

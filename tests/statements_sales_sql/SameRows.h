#pragma once

#include "SalesTestDatabase.h"

#include <QStringList>

namespace salestest {

// A cell as the rows file and the layouts read it: what kind of value, and the value.
QString cellText(const data::Variant& cell);

// Expects `actual` to hold the rows of `expected`, columns in order, cell by cell and row by row.
// Rows that tie on `orderColumns` (the statement's ORDER BY) may come in any order among
// themselves; without them the rows must come in the same order. On the embedded database cells
// agree to the bit; on the server numbers agree to 14 significant digits, as it computes in exact
// decimals and its rows come as doubles. The first difference fails the test and ends the check.
void expectSameRows(const Table& expected, const Table& actual, test::Backend backend,
                    const QStringList& orderColumns = {});

}  // namespace salestest

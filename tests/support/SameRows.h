#pragma once

#include "support/Table.h"
#include "support/TestBackend.h"

#include <QString>
#include <QStringList>

namespace test {

// A cell as the rows file and the layouts read it: what kind of value, and the value.
QString cellText(const data::Variant& cell);

// How closely two numbers must agree: to the bit, or to 14 significant digits, where one side
// computes a figure that no rounding bounds (an unrounded quotient, a sum of freight shares of
// twenty digits or of converted amounts) another way, so that it may differ around its 15th significant
// digit, far beyond the four decimals any layout prints.
enum class Agreement { Exact, FourteenDigits };

// Rows the module works out on the embedded database agree with its SQL to the bit; the server
// computes in exact decimals and its rows come as doubles.
Agreement agreementOn(Backend backend);

// Expects `actual` to hold the rows of `expected`, columns in order, cell by cell and row by row.
// Rows that tie on `orderColumns` (the statement's ORDER BY) may come in any order among
// themselves; without them the rows must come in the same order. The first difference fails the
// test and ends the check.
void expectSameRows(const Table& expected, const Table& actual, Agreement agreement,
                    const QStringList& orderColumns = {});

}  // namespace test

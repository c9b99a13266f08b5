/*
 * Checks how forms::orderByColumn rewrites a statement, held as a list of lines, when the user
 * orders it by another column.
 */
#include "forms/StatementLines.h"

#include <gtest/gtest.h>

namespace {

using forms::kOrderByMarker;
using forms::kWhereMarker;

// What follows the ORDER BY marker is replaced, and the lines before it, the WHERE part included,
// stay as they are. Missing markers are appended, WHERE before ORDER BY. The column name is
// quoted, so Nome "x" becomes "Nome ""x""".
TEST(StatementLines, TitleClickOrdering) {
  struct Case {
    const char* name;
    QStringList before;
    QString column;
    QStringList after;
  };
  const Case cases[] = {
      {"no markers: both markers and the order are appended",
       {"SELECT A, B FROM T"},
       "B",
       {"SELECT A, B FROM T", kWhereMarker, kOrderByMarker, "ORDER BY \"B\""}},
      {"second click replaces only the order part",
       {"SELECT A, B FROM T", kWhereMarker, "WHERE A = :X", kOrderByMarker, "ORDER BY \"B\""},
       "A",
       {"SELECT A, B FROM T", kWhereMarker, "WHERE A = :X", kOrderByMarker, "ORDER BY \"A\""}},
      {"a marker in the first line is the statement's own text",
       {"SELECT 1 /* Clausula ORDER BY */ FROM DUAL"},
       "X",
       {"SELECT 1 /* Clausula ORDER BY */ FROM DUAL", kWhereMarker, kOrderByMarker, "ORDER BY \"X\""}},
      {"quotes inside a column name are doubled",
       {"SELECT 1", kWhereMarker, kOrderByMarker},
       "Nome \"x\"",
       {"SELECT 1", kWhereMarker, kOrderByMarker, "ORDER BY \"Nome \"\"x\"\"\""}},
  };
  for (const Case& c : cases) {
    // Works on a copy, because the function changes the list in place.
    QStringList lines = c.before;
    forms::orderByColumn(lines, c.column);
    EXPECT_EQ(lines, c.after) << c.name;
  }
}

}  // namespace

// The analytic layouts' billing-date footer: each billing date finds its own returns, on the last one.
#include "SalesTestDatabase.h"

#include "data/Query.h"
#include "statements/common/StatementRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// What one call left behind: its result, the number of returns visible and the value under the
// cursor. The defaulted comparison lets the whole sequence be checked at once.
struct Seen {
  bool filtered;
  int returns;
  int64_t lastValue;  // -1: none
  bool operator==(const Seen&) const = default;
};

TEST(ReturnsOfTheDay, EachBillingDateFindsItsOwnReturnsAndStopsOnTheLast) {
  salestest::SalesTestDatabase database([](sqlite3*) {});
  // 46023 = 01/01/2026; the second date twice in a row, the last with no returns.
  data::Query sales;
  sales.setSql(QStringList{
      "SELECT 46023 DATA_FATURAMENTO FROM DUAL UNION ALL SELECT 46024 FROM DUAL UNION ALL "
      "SELECT 46024.5 FROM DUAL UNION ALL SELECT 46023 FROM DUAL UNION ALL SELECT 46030 FROM DUAL"});
  sales.open();
  data::Query returns;
  // The dates are interleaved on purpose: 01/01 owns values 1 and 3, 02/01 owns 2, 4 and 5.
  returns.setSql(QStringList{
      "SELECT '01/01/2026' DATA_MOVIMENTO, 1 VALOR FROM DUAL UNION ALL SELECT '02/01/2026', 2 FROM DUAL "
      "UNION ALL SELECT '01/01/2026', 3 FROM DUAL UNION ALL SELECT '02/01/2026', 4 FROM DUAL "
      "UNION ALL SELECT '02/01/2026', 5 FROM DUAL"});
  returns.open();
  // One run serves all the rows, since whether a call filters again depends on the date of the
  // call before.
  statements::common::StatementRun run{statements::common::StatementRequest{}};
  std::vector<Seen> seen;
  for (sales.first(); !sales.eof(); sales.next()) {
    const bool filtered = run.filtraDevolucoesDoDia(sales, returns, "DATA_MOVIMENTO");
    seen.push_back({filtered, returns.recordCount(),
                    returns.eof() && returns.recordCount() == 0 ? -1 : returns.asInteger("VALOR")});
  }
  // 46024.5 is still 02/01, so the third call returns false and leaves 3 returns on value 5. Going
  // back to 46023 filters again, to 2 returns on value 3.
  EXPECT_EQ(seen,
            (std::vector<Seen>{{true, 2, 3}, {true, 3, 5}, {false, 3, 5}, {true, 2, 3}, {true, 0, -1}}));
}

}  // namespace

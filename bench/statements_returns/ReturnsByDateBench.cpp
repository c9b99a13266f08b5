// Usage: returns_by_date_bench
// What the billing-date footer of the analytic layout costs for a year: one billing date after the
// other (365), each finding its returns in a returns query of many rows, as the footer does, and
// as it did before by turning the record filter off between dates (every row listed again). Over
// an in-memory database; each figure is the best of three runs, in CPU milliseconds for the year.
#include "data/Database.h"
#include "data/Formats.h"
#include "data/Query.h"
#include "data/sqlite/SqliteDriver.h"
#include "statements/common/StatementRun.h"

#include "../BestCpuTime.h"

#include <sqlite3.h>

#include <QApplication>

#include <cstdio>
#include <functional>

namespace {

constexpr int kRuns = 3;
constexpr int kDays = 365;
constexpr double kFirstDay = 46023;  // 01/01/2026

double bestMilliseconds(const std::function<void()>& run) { return bestCpuSeconds(kRuns, run) * 1e3; }

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  data::Database database(QStringLiteral("Data_Base"), std::make_shared<data::sqlite::SqliteDriver>());
  database.setHandle(reinterpret_cast<intptr_t>(db));
  for (const int returnsRows : {10000, 100000}) {
    data::Query sales;
    sales.setSql(QStringList{
        QStringLiteral(
            "WITH RECURSIVE D(N) AS (SELECT 0 FROM DUAL UNION ALL SELECT N + 1 FROM D WHERE N < %1) "
            "SELECT %2 + N DATA_FATURAMENTO FROM D")
            .arg(kDays - 1)
            .arg(kFirstDay)});
    sales.open();
    data::Query returns;
    returns.setSql(QStringList{
        QStringLiteral(
            "WITH RECURSIVE R(N) AS (SELECT 0 FROM DUAL UNION ALL SELECT N + 1 FROM R WHERE N < %1) "
            "SELECT TO_CHAR(%2 + MOD(N, %3), 'dd/mm/yyyy') DATA_MOVIMENTO, N VALOR FROM R ORDER BY 1")
            .arg(returnsRows - 1)
            .arg(kFirstDay)
            .arg(kDays)});
    returns.open();
    statements::common::StatementRun run{statements::common::StatementRequest{}};
    const double byIndex = bestMilliseconds([&] {
      for (sales.first(); !sales.eof(); sales.next())
        run.filtraDevolucoesDoDia(sales, returns, "DATA_MOVIMENTO");
    });
    const double listingAll = bestMilliseconds([&] {
      for (sales.first(); !sales.eof(); sales.next()) {
        const QString date =
            data::Formats::formatDate(sales.field(QStringLiteral("DATA_FATURAMENTO")).toDouble());
        returns.setFiltered(false);
        returns.setFilter("DATA_MOVIMENTO = '" + date + "'");
        returns.setFiltered(true);
        returns.last();
      }
    });
    std::printf(
        "%d billing dates, %d returns (%d on the last date): through the index %.1f ms, filter off "
        "between dates %.1f ms\n",
        kDays, returnsRows, returns.recordCount(), byIndex, listingAll);
  }
  sqlite3_close(db);
  return 0;
}

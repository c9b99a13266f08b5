// Usage: decimal_arithmetic_bench DATABASE
// What the dialect's decimal arithmetic (ORA_ADD, ORA_SUM, ORA_AVG, ROUND on 15 digits) costs, over a
// demo ERP database (`demonstrativo demo-db --out DATABASE --items 200000`):
//  1. the billing view read once with the billing statement's row arithmetic (gross sale, deductions,
//     net term, rounded and summed), as SQLite's binary operators and as the translated statement;
//  2. the billing-based statement's analytic and per-product queries for one month, with the decimal
//     functions and with binary stand-ins registered under the same names (plain double + and SUM).
// Each figure is the best of three runs, in CPU seconds.
#include "../BestCpuTime.h"
#include "data/Database.h"
#include "data/Query.h"
#include "data/sqlite/SqliteDriver.h"
#include "routines/ErpExtension.h"
#include "statements/billing/BillingQueries.h"

#include <QMap>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

using statements::billing::BillingQuery;

namespace {

constexpr int kRuns = 3;

// The row arithmetic of the billing statement over the view, written once for both dialects.
const char* const kRowArithmetic =
    "SELECT COUNT(*), SUM(BRUTA), SUM(ROUND(LIQUIDO, 3)) FROM ("
    "SELECT V.BRUTA, CASE WHEN V.BRUTA = 0 THEN 0 - V.FRETE ELSE V.BRUTA - V.FRETE - V.DEDUCOES END LIQUIDO "
    "FROM ("
    "SELECT R.VALOR_PRODUTO_ITEM + R.VALOR_FRETE + R.ICMS_ST + R.VALOR_IPI + R.DESPESAS_ACESSORIAS BRUTA, "
    "R.VALOR_FRETE FRETE, R.COMISSAO + R.VALOR_ICMS + R.VALOR_PIS + R.VALOR_COFINS + R.ICMS_ST + R.VALOR_IPI "
    "+ "
    "R.DESCONTO_ITEM + R.DESPESAS_ACESSORIAS DEDUCOES "
    "FROM (SELECT IFNULL(VALOR_PRODUTO_ITEM, 0) VALOR_PRODUTO_ITEM, IFNULL(VALOR_FRETE, 0) VALOR_FRETE, "
    "IFNULL(ICMS_ST, 0) ICMS_ST, IFNULL(VALOR_IPI, 0) VALOR_IPI, IFNULL(DESPESAS_ACESSORIAS, 0) "
    "DESPESAS_ACESSORIAS, IFNULL(COMISSAO, 0) COMISSAO, IFNULL(VALOR_ICMS, 0) VALOR_ICMS, IFNULL(VALOR_PIS, "
    "0) "
    "VALOR_PIS, IFNULL(VALOR_COFINS, 0) VALOR_COFINS, IFNULL(DESCONTO_ITEM, 0) DESCONTO_ITEM "
    "FROM V_RELACAO_FATURAMENTO) R) V)";

double bestSeconds(const std::function<void()>& run) { return bestCpuSeconds(kRuns, run); }

// Returns the number of items read.
long long runNative(sqlite3* db) {
  // Uses the raw handle, so SQLite compiles the text as it stands, with its own binary operators
  // and no translation.
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, kRowArithmetic, -1, &stmt, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db));
  // An aggregate without GROUP BY gives a single row, and its first column is COUNT(*).
  long long items = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) items = sqlite3_column_int64(stmt, 0);
  sqlite3_finalize(stmt);
  return items;
}

// Sends the same text through the database layer, which translates it. The query is given no
// handle here; main attaches one to the Database beforehand.
void runTranslated() {
  data::Query query;
  query.setSql(QStringList{QString::fromLatin1(kRowArithmetic)});
  query.open();
}

// Binary stand-ins for the decimal functions: the same calls, plain double arithmetic.
void binaryAdd(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  // The first argument holds one operator character for each term after the first. ORA_ADD('+-',
  // 5, 2, 3) starts with 5, adds 2 for operators[0] and subtracts 3 for operators[1], giving 4.
  const auto* operators = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  double total = 0;
  for (int i = 1; i < argc; ++i) {
    // One NULL term makes the whole result NULL, as with SQL's own plus and minus.
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const double term = sqlite3_value_double(argv[i]);
    total += i > 1 && operators[i - 2] == '-' ? -term : term;
  }
  sqlite3_result_double(ctx, total);
}

// The state is two doubles, the running sum and the number of non-NULL values. SQLite zeroes the
// block when it first allocates it, so no set-up is needed.
void binarySumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // Returning before the allocation means that a group of NULLs alone has no state, which the
  // final functions turn into NULL.
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
  auto* sum = static_cast<double*>(sqlite3_aggregate_context(ctx, 2 * sizeof(double)));
  sum[0] += sqlite3_value_double(argv[0]);
  sum[1] += 1;
}

// Takes a row that leaves a window frame back out of the state. It must skip the same NULLs as
// binarySumStep, or the count would drift. With 10, NULL and 4 in the frame the state is 14 and 2;
// when 10 leaves, it is 4 and 1.
void binarySumInverse(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
  auto* sum = static_cast<double*>(sqlite3_aggregate_context(ctx, 2 * sizeof(double)));
  sum[0] -= sqlite3_value_double(argv[0]);
  sum[1] -= 1;
}

void binarySum(sqlite3_context* ctx) {
  // Size 0 asks for the existing state without allocating one, so the pointer is null if no value
  // was ever added.
  const auto* sum = static_cast<double*>(sqlite3_aggregate_context(ctx, 0));
  // The count, not the sum, tells an empty frame from one whose values add up to 0: the first
  // gives NULL, the second 0.
  if (sum && sum[1] > 0) return sqlite3_result_double(ctx, sum[0]);
  sqlite3_result_null(ctx);
}

// Shares the step and inverse of the sum and differs only here: a state of 14 and 2 gives 7.
void binaryAverage(sqlite3_context* ctx) {
  const auto* sum = static_cast<double*>(sqlite3_aggregate_context(ctx, 0));
  if (sum && sum[1] > 0) return sqlite3_result_double(ctx, sum[0] / sum[1]);
  sqlite3_result_null(ctx);
}

// SQLite replaces a function only where name, argument count and encoding agree, and it prefers an
// exact count to -1, so these registrations have to match those they stand in for. ROUND is not
// replaced and costs the same on both sides.
void registerBinaryStandIns(sqlite3* db) {
  sqlite3_create_function_v2(db, "ORA_ADD", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, binaryAdd,
                             nullptr, nullptr, nullptr);
  // binarySum serves both as the final function and as the current value of a window. That works
  // because it only reads the state and can be called again for each row.
  sqlite3_create_window_function(db, "ORA_SUM", -1, SQLITE_UTF8, nullptr, binarySumStep, binarySum, binarySum,
                                 binarySumInverse, nullptr);
  sqlite3_create_window_function(db, "ORA_AVG", -1, SQLITE_UTF8, nullptr, binarySumStep, binaryAverage,
                                 binaryAverage, binarySumInverse, nullptr);
}

int runStatement(BillingQuery which) {
  const QMap<QString, data::Variant> values = {
      {"P_DATA_INICIAL", data::Variant::date(46082)},  // 01/03/2026
      {"P_DATA_FINAL", data::Variant::date(46112)},    // 31/03/2026
      {"CODIGO_ALMOXARIFADO", data::Variant::real(1)},
      {"UTILIZA_QUEBRA_MOTIVO", data::Variant::real(1)},
      {"VENDAS", data::Variant::text(QStringLiteral("V"))},
      {"TRANSFERENCIA", data::Variant::text(QStringLiteral(" "))},
      {"FILTRA_MOEDA", data::Variant::real(0)},
      {"CODIGO_MOEDA", data::Variant::real(1)},
      {"VALOR_COTACAO", data::Variant::real(1)},
  };
  data::Query query;
  query.setSql(statements::billing::billingStatement(which));
  // Each parameter the statement names gets a value: the one in the map, otherwise NULL for the
  // two names tested here and 0 for the rest.
  for (const QString& name : statements::billing::billingStatementParameters(which))
    query.setValue(name, values.value(name, name == "DATA_COTACAO" || name == "CLIENTE_MATRIZ"
                                                ? data::Variant::null()
                                                : data::Variant::real(0)));
  query.open();
  return query.recordCount();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: decimal_arithmetic_bench DATABASE (from demonstrativo demo-db)\n");
    return 1;
  }
  try {
    sqlite3* db = nullptr;
    // Without the CREATE flag a missing file is an error instead of a new empty database. The
    // routines are registered only if the open succeeded.
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_erp_init(db, nullptr, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string(argv[1]) + ": " + sqlite3_errmsg(db));
    }
    data::Database database(QStringLiteral("Data_Base"), std::make_shared<data::sqlite::SqliteDriver>());
    // The Database works on the handle opened above, so both sides of the comparison share one
    // SQLite connection.
    database.setHandle(reinterpret_cast<intptr_t>(db));
    // This untimed run supplies the item count for the cost per item, and it reads the view once
    // before the first timed run.
    const long long items = runNative(db);

    const double native = bestSeconds([db] { runNative(db); });
    const double decimal = bestSeconds(runTranslated);
    // With 200,000 items, 0.5 s native and 0.8 s decimal, this prints +60 % and 0.3 / 200,000 *
    // 1e9 = 1500 ns an item.
    std::printf(
        "billing view, %lld items: binary SQLite %.3f s, decimal dialect %.3f s (+%.0f %%, %.0f ns an "
        "item)\n",
        items, native, decimal, (decimal / native - 1) * 100,
        (decimal - native) / static_cast<double>(items) * 1e9);
    std::fflush(stdout);

    for (BillingQuery which : {BillingQuery::Q_Relatorio, BillingQuery::Q_RelatorioSintetico}) {
      int rows = 0;
      // The decimal run has to come first, since the next step replaces its functions on the same
      // connection.
      const double withDecimal = bestSeconds([&] { rows = runStatement(which); });
      registerBinaryStandIns(db);
      const double withBinary = bestSeconds([&] { runStatement(which); });
      database.close();  // a new session registers the decimal functions again
      database.setHandle(reinterpret_cast<intptr_t>(db));
      std::printf("%-22s %6d rows: decimal %.3f s, binary stand-ins %.3f s (+%.1f %%)\n",
                  statements::billing::billingQueryName(which).toUtf8().constData(), rows, withDecimal,
                  withBinary, (withDecimal / withBinary - 1) * 100);
      std::fflush(stdout);
    }
    // The session is ended before its handle is closed, because sqlite3_close refuses a connection
    // that still has unfinalized statements.
    database.close();
    sqlite3_close(db);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "decimal_arithmetic_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}

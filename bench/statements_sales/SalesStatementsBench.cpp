// Usage: sales_statements_bench [items] [database file]
// Runs every sales statement, through the SQLite driver, over a demo ERP database of `items` invoice
// items (default 1,000,000; the file is generated when it does not exist yet) for March 2026 and for
// the year 2026, printing rows, time and peak memory of each run, then the query plan of the slowest.
#include "data/Database.h"
#include "data/Query.h"
#include "data/sqlite/OracleTranslator.h"
#include "data/sqlite/SqliteDriver.h"
#include "demo/Generator.h"
#include "routines/ErpExtension.h"
#include "statements/sales/SalesQueries.h"

#include <QDate>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

using statements::sales::SalesQuery;

namespace {

// Run in this order for each period. The order shows in the memory column, since a statement after
// a hungry one reports at least the same peak.
constexpr SalesQuery kStatements[] = {
    SalesQuery::Q_Relatorio,  SalesQuery::Q_RelatorioSintetico, SalesQuery::Q_RelatorioSinteticoCliente,
    SalesQuery::Q_Devolucoes, SalesQuery::Q_DevolucaoSintetico, SalesQuery::Q_DevolucaoSinteticoCliente,
    SalesQuery::Q_Total,      SalesQuery::Q_ResumoProduto};

struct Period {
  const char* name;
  QDate first, last;
};

// Counts days from 30/12/1899, the form in which the date parameters are bound: 01/03/2026 becomes
// 46082.
double dayNumber(const QDate& date) { return static_cast<double>(QDate(1899, 12, 30).daysTo(date)); }

// User and system time of the whole process since it started; callers subtract two readings to get
// one run's share.
double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// In kilobytes on Linux, and the highest value since the process started, so it shows how far the
// runs so far have pushed memory, not what one statement needs alone.
long peakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Returns an open connection that the caller must close. `items` matters only when the file is
// new; an existing database is used as it is, whatever its size.
sqlite3* openDatabase(const std::string& path, long long items) {
  // Has to be asked before sqlite3_open, which creates a file that is not there.
  const bool exists = std::filesystem::exists(path);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
  // SQL functions belong to a connection, not to the file, so they are registered for a reused
  // database as well.
  if (sqlite3_erp_init(db, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error("erp routines");
  if (!exists) {
    // Trades rollback and crash protection for a faster bulk load. If generation is interrupted,
    // delete the file, because the next run would take it as finished.
    sqlite3_exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;", nullptr, nullptr, nullptr);
    const auto start = std::chrono::steady_clock::now();
    erp::demo::Options options;
    options.items = items;
    erp::demo::generate(db, options);
    std::printf("generated %lld items in %.1f s\n", items,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return db;
}

// Gives each statement the same parameter values, so runs differ only in statement and period.
// Call it after setSql and before open.
void bind(data::Query& query, const Period& period) {
  for (const char* name : {"p_codigo_representante", "codigo_cliente", "sequencial_pedido", "codigo_produto",
                           "cfop", "agrupar_faturamento", "EMPRESA", "CATEGORIA_SAIDA", "CATEGORIA_ENTRADA",
                           "LINHA", "OPCAO_VALOR", "QUEBRA", "APURAR_ICMS"}) {
    query.setFloat(QString::fromLatin1(name), 0);
  }
  query.setFloat(QStringLiteral("codigo_almoxarifado"), 1);
  query.setString(QStringLiteral("uf_cliente"), QString());
  query.setString(QStringLiteral("VENDAS"), QStringLiteral("V"));
  query.setString(QStringLiteral("TRANSFERENCIA"), QStringLiteral(" "));
  // For the month these are 46082 and 46112, the first and last day of March.
  query.setDateTime(QStringLiteral("p_data_inicial"), dayNumber(period.first));
  query.setDateTime(QStringLiteral("p_data_final"), dayNumber(period.last));
}

// Translates the statement as SQLite needs it and asks for the plan of each resulting statement.
// Nothing is executed and no parameters are bound, so the plan does not depend on the period.
void printPlan(sqlite3* db, SalesQuery which) {
  // Tells the translator whether a name exists in the main or the temporary schema. The comparison
  // is case-sensitive, and one row from either half is enough.
  const data::sqlite::OracleTranslator translator([db](const std::string& name) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT 1 FROM sqlite_master WHERE name = ?1 UNION ALL SELECT 1 FROM "
                       "sqlite_temp_master WHERE name = ?1",
                       -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    return found;
  });
  // Newlines between the lines keep a line comment in the SQL from swallowing the text after it.
  const std::string sql = statements::sales::salesStatement(which).join(QLatin1Char('\n')).toStdString();
  for (const std::string& statement : translator.translate(sql).statements) {
    sqlite3_stmt* stmt = nullptr;
    // A failed prepare leaves stmt null, so there is nothing to finalize before returning; the
    // plans of any remaining statements are then not printed.
    if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + statement).c_str(), -1, &stmt, nullptr) !=
        SQLITE_OK) {
      std::printf("plan: %s\n", sqlite3_errmsg(db));
      return;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      // Columns 0, 1 and 3 are the step's id, its parent's id and the description; the parent ids
      // give the tree that the flat listing does not indent.
      std::printf("%4d %4d  %s\n", sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1),
                  reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
    }
    sqlite3_finalize(stmt);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const long long items = argc > 1 ? std::atoll(argv[1]) : 1000000;
  // The default name does not contain the item count: asking for 5,000,000 items after a default
  // run measures the existing 1,000,000 again. Delete the file or name another one to change the
  // size.
  const std::string path =
      argc > 2 ? argv[2] : (std::filesystem::temp_directory_path() / "sales_statements_bench.db").string();
  try {
    sqlite3* db = openDatabase(path, items);
    data::Database database(QStringLiteral("Data_Base"), std::make_shared<data::sqlite::SqliteDriver>());
    // Lends the open connection to the database object; main keeps the raw pointer for printPlan
    // and for closing it at the end.
    database.setHandle(reinterpret_cast<intptr_t>(db));

    const Period periods[] = {{"month", QDate(2026, 3, 1), QDate(2026, 3, 31)},
                              {"year", QDate(2026, 1, 1), QDate(2026, 12, 31)}};
    double slowest = 0;
    SalesQuery slowestQuery = SalesQuery::Q_Relatorio;
    std::printf("%-30s %-6s %8s %10s %10s %12s\n", "statement", "period", "rows", "seconds", "CPU s",
                "peak RSS kB");
    for (const Period& period : periods) {
      for (SalesQuery which : kStatements) {
        // A new query for each run, so the previous result is released before the next one is
        // measured.
        data::Query query;
        query.setSql(statements::sales::salesStatement(which));
        bind(query, period);
        // Both clocks start after the SQL is set and bound, so the figures cover open() and not
        // the preparation.
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuSeconds();
        query.open();
        // Wall time is fixed here, before the row count and the printing. The CPU figure is read
        // among the printf arguments and may include a little of that work.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-30s %-6s %8d %10.2f %10.2f %12ld\n",
                    statements::sales::salesQueryName(which).toUtf8().constData(), period.name,
                    query.recordCount(), seconds, cpuSeconds() - cpuStart, peakRssKb());
        // Shows each result as soon as it is ready, even when the output goes to a pipe or a file.
        std::fflush(stdout);
        // Compares wall time across both periods. On a tie the earlier run stays: 1.2, 3.5, 3.5
        // keeps the second.
        if (seconds > slowest) {
          slowest = seconds;
          slowestQuery = which;
        }
      }
    }
    std::printf("\nquery plan of %s:\n",
                statements::sales::salesQueryName(slowestQuery).toUtf8().constData());
    // Uses the same connection, so it must come before the two closes below.
    printPlan(db, slowestQuery);
    // The database object lets go of the handle before SQLite closes it. The queries are already
    // gone, each destroyed at the end of its loop pass.
    database.close();
    sqlite3_close(db);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sales_statements_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}

// Usage: erp_bench [items] [database file] [reuse]
// Writes a demo ERP database of `items` invoice items (default 1,000,000; with "reuse" an existing
// file is read as it is) and runs one analytic aggregate over the billing view on it, then the same
// rows read plainly and with the cost, freight and quote routines called per row, printing times,
// the time per routine call, the file size and the peak memory.
#include "demo/Generator.h"
#include "routines/ErpExtension.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// Sales per company and product with the company's and the overall totals carried on every row,
// as the report statements compute their break totals.
const char* const kAnalyticSql =
    "SELECT CODIGO_EMPRESA, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA,"
    " SUM(QUANTIDADE_UNITARIA) QUANTIDADE, SUM(QUANTIDADE_PESO) PESO, SUM(VALOR_PRODUTO_ITEM) VENDA,"
    " SUM(SUM(VALOR_PRODUTO_ITEM)) OVER (PARTITION BY CODIGO_EMPRESA) VENDA_EMPRESA,"
    " SUM(SUM(QUANTIDADE_PESO)) OVER (PARTITION BY CODIGO_EMPRESA, CODIGO_UNIDADE_MEDIDA) "
    "PESO_EMPRESA_UNIDADE,"
    " SUM(SUM(VALOR_PRODUTO_ITEM)) OVER () VENDA_GERAL"
    " FROM V_RELACAO_FATURAMENTO"
    " WHERE SITUACAO_NOTA NOT IN ('C', 'R') AND OPERACAO_CATEGORIA IN ('V', 'R')"
    " AND DATA_FATURAMENTO >= 45658 AND DATA_FATURAMENTO <= 46387.99999"
    " GROUP BY CODIGO_EMPRESA, CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA"
    " ORDER BY CODIGO_EMPRESA, CODIGO_PRODUTO";

const char* const kPeriodSql =
    " FROM V_RELACAO_FATURAMENTO WHERE DATA_FATURAMENTO >= 45658 AND DATA_FATURAMENTO <= 46387.99999";

// The floor: the period's rows read with a plain aggregate.
const std::string kPlainSql = std::string("SELECT COUNT(*), SUM(VALOR_PRODUTO_ITEM)") + kPeriodSql;

// The same rows with the routines the statements call per item: three calls a row.
const std::string kRoutinesSql =
    std::string(
        "SELECT COUNT(*), SUM(CUSTO_MEDIO(CODIGO_PRODUTO, DATA_FATURAMENTO, CODIGO_EMPRESA)"
        " + RATEIO_FRETE_ITEM(SEQUENCIAL_ROMANEIO, ID_ITEM_NOTA) + VALOR_INDICE(2, DATA_FATURAMENTO))") +
    kPeriodSql;
constexpr int kRoutinesPerRow = 3;

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long peakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

sqlite3* open(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
  if (sqlite3_erp_init(db, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error("erp routines");
  return db;
}

// Runs a one-row aggregate whose first column is a row count; returns {count, seconds}.
std::pair<long long, double> timedCount(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  const auto start = std::chrono::steady_clock::now();
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db));
  const int rc = sqlite3_step(stmt);
  const long long count = rc == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
  const std::string error = sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_ROW) throw std::runtime_error(error);
  return {count, secondsSince(start)};
}

}  // namespace

int main(int argc, char** argv) {
  const long long items = argc > 1 ? std::atoll(argv[1]) : 1000000;
  const std::string path =
      argc > 2 ? argv[2] : (std::filesystem::temp_directory_path() / "erp_bench.db").string();
  const bool reuse = argc > 3 && std::string(argv[3]) == "reuse" && std::filesystem::exists(path);
  try {
    if (!reuse) {
      std::filesystem::remove(path);
      sqlite3* db = open(path);
      sqlite3_exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;", nullptr, nullptr, nullptr);
      const auto start = std::chrono::steady_clock::now();
      erp::demo::generate(db, {items, 1});
      const double generation = secondsSince(start);
      sqlite3_close(db);
      std::printf("generate %lld items: %.2f s, file %.1f MB, peak RSS %ld MB\n", items, generation,
                  static_cast<double>(std::filesystem::file_size(path)) / 1e6, peakRssKb() / 1024);
    }

    sqlite3* db = open(path);  // a fresh connection: the query starts from a cold page cache
    sqlite3_stmt* stmt = nullptr;
    auto start = std::chrono::steady_clock::now();
    if (sqlite3_prepare_v2(db, kAnalyticSql, -1, &stmt, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db));
    long groups = 0;
    double overall = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      ++groups;
      overall = sqlite3_column_double(stmt, 8);
    }
    sqlite3_finalize(stmt);
    std::printf("analytic aggregate: %ld rows (overall sale %.0f) in %.2f s, peak RSS %ld MB\n", groups,
                overall, secondsSince(start), peakRssKb() / 1024);

    const auto [rows, plain] = timedCount(db, kPlainSql);
    const auto [calledRows, called] = timedCount(db, kRoutinesSql);
    const double calls = static_cast<double>(calledRows) * kRoutinesPerRow;
    std::printf("plain read: %lld rows in %.2f s; with routines: %.2f s (%.0f calls, %.1f us a call)\n", rows,
                plain, called, calls, calls > 0 ? (called - plain) / calls * 1e6 : 0.0);
    if (sqlite3_close(db) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "erp_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}

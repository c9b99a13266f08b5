// Usage: dialect_translation_bench
// What a statement run again costs on a connection (an ERP routine called per row, a query per
// pass), over an in-memory database with one row: with its translation kept, and with a new text
// every time (a comment numbered), which translates every run as before the cache. Also what the
// translation alone costs. Each figure is the best of three runs, in CPU microseconds a statement.
#include "data/sqlite/OracleTranslator.h"
#include "data/sqlite/SqliteDriver.h"

#include "../BestCpuTime.h"

#include <sqlite3.h>

#include <QString>

#include <cstdio>
#include <functional>

namespace {

constexpr int kRuns = 3;
constexpr int kStatements = 20000;

// A routine's statement of the usual size: schemas, decimal arithmetic, rounding, a division.
const char* const kStatement =
    "SELECT ROUND(NVL(SUM(C.CUSTO_MEDIO * C.QUANTIDADE + C.FRETE - C.DESCONTO), 0) / "
    "NVL(SUM(C.QUANTIDADE), 1), 4) CUSTO, MAX(C.DATA_MOVIMENTO) ULTIMA "
    "FROM NALVO_MAT.CUSTO_ITEM C, NALVO.PRODUTO P "
    "WHERE C.PRODUTO = P.PRODUTO AND C.EMPRESA = :EMPRESA AND C.ALMOXARIFADO = :ALMOXARIFADO "
    "AND C.PRODUTO = :PRODUTO AND C.DATA_MOVIMENTO <= :DATA AND P.LINHA || '' <> 'X'";

double bestMicroseconds(const std::function<void()>& run) {
  return bestCpuSeconds(kRuns, run) * 1e6 / kStatements;
}

}  // namespace

int main() {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db,
               "CREATE TABLE CUSTO_ITEM (EMPRESA, ALMOXARIFADO, PRODUTO, DATA_MOVIMENTO, CUSTO_MEDIO, "
               "QUANTIDADE, FRETE, DESCONTO);"
               "CREATE TABLE PRODUTO (PRODUTO, LINHA);"
               "INSERT INTO CUSTO_ITEM VALUES (1, 1, 7, 46000, 12.5, 3, 1, 0.5);"
               "INSERT INTO PRODUTO VALUES (7, 'A');",
               nullptr, nullptr, nullptr);
  {
    const auto session = data::sqlite::SqliteDriver().attach(reinterpret_cast<intptr_t>(db));
    const data::Parameters params = {{QStringLiteral("EMPRESA"), data::Variant::int32(1)},
                                     {QStringLiteral("ALMOXARIFADO"), data::Variant::int32(1)},
                                     {QStringLiteral("PRODUTO"), data::Variant::int32(7)},
                                     {QStringLiteral("DATA"), data::Variant::int32(46001)}};
    const QString statement = QString::fromLatin1(kStatement);
    const double kept = bestMicroseconds([&] {
      for (int i = 0; i < kStatements; ++i) session->execute(statement, params);
    });
    int numbered = 0;
    const double anew = bestMicroseconds([&] {
      for (int i = 0; i < kStatements; ++i)
        session->execute(statement + QStringLiteral(" /* %1 */").arg(++numbered), params);
    });
    const data::sqlite::OracleTranslator translator([](const std::string&) { return true; });
    const std::string text = kStatement;
    const double translation = bestMicroseconds([&] {
      for (int i = 0; i < kStatements; ++i) translator.translate(text);
    });
    std::printf("statement run again, translation kept:   %7.2f us\n", kept);
    std::printf("statement run again, translated anew:     %7.2f us\n", anew);
    std::printf("translation alone (no table lookups):     %7.2f us\n", translation);
  }
  sqlite3_close(db);
  return 0;
}

// The analytic statement's rows worked out from one pass over the sales items (AnaliticoVendas.h)
// against the rows of the statement's SQL, cell by cell and in order, on the hand-made fixtures
// and on generated demo data, on the embedded database and on the server.
#include "SalesTestDatabase.h"

#include "demo/Generator.h"
#include "statements/sales/AnaliticoVendas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

using statements::sales::SalesQuery;

namespace salestest {
namespace {

// The statement's ORDER BY: rows that tie on it may come in any order.
const char* const kOrderColumns[] = {"DATA_FATURAMENTO", "DESCRICAO_QUEBRA", "DESCRICAO_PRODUTO"};

// A cell as the rows file and the layouts read it: what kind of value, and the value. On the
// embedded database the rows must agree to the bit. The server computes in exact decimals and the
// rows come from it as doubles, so a figure that no rounding bounds (an unrounded quotient, a sum
// of freight shares of many digits) may differ in its 15th significant digit: there the numbers
// are compared to 14, which every figure the layouts print (at most four decimals) lies within.
QString cellText(const data::Variant& cell, test::Backend backend) {
  if (cell.isNull() || cell.isEmpty()) return QStringLiteral("null");
  if (cell.isText()) return QStringLiteral("text ") + cell.toString();
  const QString kind = cell.isDate() ? QStringLiteral("date ") : QStringLiteral("number ");
  const int digits = backend == test::Backend::Embedded ? 17 : 14;
  return kind + QString::number(cell.toDouble(), 'g', digits);
}

// The rows as lines of cell texts, in the order they came except that rows tying on the ORDER BY
// are put in one fixed order.
QStringList comparableRows(const Table& table, test::Backend backend) {
  std::vector<int> orderColumns;
  for (const char* name : kOrderColumns)
    orderColumns.push_back(static_cast<int>(table.columns.indexOf(QString::fromLatin1(name))));
  std::vector<std::pair<QString, QString>> keyed;  // (ORDER BY cells, whole row)
  for (const auto& row : table.rows) {
    QStringList key, cells;
    for (int c : orderColumns) key << (c >= 0 ? cellText(row[static_cast<size_t>(c)], backend) : QString());
    for (size_t c = 0; c < row.size(); ++c)
      cells << table.columns[static_cast<int>(c)] + '=' + cellText(row[c], backend);
    keyed.emplace_back(key.join(QLatin1Char('|')), cells.join(QLatin1Char('|')));
  }
  for (auto run = keyed.begin(); run != keyed.end();) {
    const auto end = std::find_if(run, keyed.end(), [&](const auto& r) { return r.first != run->first; });
    std::sort(run, end);
    run = end;
  }
  QStringList lines;
  for (const auto& [key, row] : keyed) lines << row;
  return lines;
}

// Returns the number of rows compared.
size_t expectSameRows(SalesTestDatabase& db, const Filters& filters, test::Backend backend) {
  const Table reference = db.table(SalesQuery::Q_Relatorio, filters);
  const Table computed = db.table(SalesQuery::Q_Relatorio, filters, statements::sales::relatorioAnalitico);
  EXPECT_EQ(computed.columns.join(',').toStdString(), reference.columns.join(',').toStdString());
  const QStringList expected = comparableRows(reference, backend), actual = comparableRows(computed, backend);
  EXPECT_EQ(actual.size(), expected.size());
  for (qsizetype r = 0; r < std::min(expected.size(), actual.size()); ++r) {
    EXPECT_EQ(actual[r].toStdString(), expected[r].toStdString()) << "row " << r;
    if (actual[r] != expected[r]) break;
  }
  return reference.rows.size();
}

struct FixtureCase {
  const char* name;
  QStringList fixtures;
  std::function<void(Filters&)> filters;
};

void byCustomer(Filters&) {}

// Each fixture under the window's defaults (customer break, one date), and the choices that change
// the keys or the figures of the rows.
const FixtureCase kFixtureCases[] = {
    {"KgBase", {"kg_base"}, byCustomer},
    {"KgBaseRecuperaIcms", {"kg_base"}, [](Filters& f) { f.apurarIcms = 1; }},
    {"GrossZeroFreightAndBaseZero", {"frete_sem_bruto"}, byCustomer},
    {"GrossZeroFreightByAgent", {"frete_sem_bruto"}, [](Filters& f) { f.quebra = 3; }},
    {"DatesGrouped", {"agrupar_data"}, [](Filters& f) { f.agruparFaturamento = 1; }},
    {"DatesTogether", {"agrupar_data"}, byCustomer},
    {"CommissionAbroad", {"comissao_ex"}, byCustomer},
    {"CommissionAbroadCommercialValue", {"comissao_ex"}, [](Filters& f) { f.opcaoValor = 1; }},
    {"StateMissing", {"estado_ausente"}, [](Filters& f) { f.quebra = 1; }},
    {"FreightShare", {"frete_rateio"}, [](Filters& f) { f.quebra = 2; }},
    {"IcmsMs", {"icms_ms"}, byCustomer},
    {"IdenticalItems", {"itens_iguais"}, byCustomer},
    {"Installments", {"prazo_parcelas"}, byCustomer},
    {"NoAgentByAgent", {"sem_agente"}, [](Filters& f) { f.quebra = 3; }},
    {"SalesAndTransfers", {"transferencia"}, [](Filters& f) { f.vendas = 2; }},
    {"HalvesAndNulls", {"metades_nulos"}, byCustomer},
    {"HalvesAndNullsByDateAndAgent",
     {"metades_nulos"},
     [](Filters& f) {
       f.agruparFaturamento = 1;
       f.quebra = 3;
     }},
    {"HalvesAndNullsByStateCommercial",
     {"metades_nulos"},
     [](Filters& f) {
       f.quebra = 1;
       f.opcaoValor = 1;
     }},
    {"HalvesAndNullsByCfop", {"metades_nulos"}, [](Filters& f) { f.quebra = 2; }},
    {"NoSales", {"kg_base"}, [](Filters& f) { f.dataInicial = f.dataFinal = day(1990, 1, 1); }},
};

class AnaliticoVendasFixtures : public testing::TestWithParam<std::tuple<FixtureCase, test::Backend>> {};

TEST_P(AnaliticoVendasFixtures, GivesTheRowsOfTheStatementsSql) {
  const auto& [c, backend] = GetParam();
  SalesTestDatabase db(c.fixtures, backend);
  Filters filters;
  c.filters(filters);
  expectSameRows(db, filters, backend);
}

DM_INSTANTIATE_CASES_ON_EVERY_BACKEND(AnaliticoVendasFixtures, kFixtureCases);

// 20,000 invoice items over several years: the year and a month under each break, with and
// without the billing dates, both values and ICMS recovered.
struct DemoCase {
  const char* name;
  std::function<void(Filters&)> filters;
};

void year(Filters& f) {
  f.dataInicial = day(2026, 1, 1);
  f.dataFinal = day(2026, 12, 31);
  f.agruparFaturamento = 1;
}

void december(Filters& f) {
  f.dataInicial = day(2026, 12, 1);
  f.dataFinal = day(2026, 12, 31);
}

const DemoCase kDemoCases[] = {
    {"YearByDateAndCustomer", year},
    {"YearByDateAndState",
     [](Filters& f) {
       year(f);
       f.quebra = 1;
     }},
    {"YearByDateAndCfop",
     [](Filters& f) {
       year(f);
       f.quebra = 2;
     }},
    {"YearByDateAndAgent",
     [](Filters& f) {
       year(f);
       f.quebra = 3;
     }},
    {"DecemberByCustomer", december},
    {"DecemberCommercialRecuperaIcmsEverything",
     [](Filters& f) {
       december(f);
       f.opcaoValor = 1;
       f.apurarIcms = 1;
       f.vendas = 2;
       f.quebra = 3;
     }},
};

class AnaliticoVendasDemo : public testing::TestWithParam<std::tuple<DemoCase, test::Backend>> {
 protected:
  static SalesTestDatabase& demo(test::Backend backend) {
    std::unique_ptr<SalesTestDatabase>& db = databases_[backend];
    if (!db) {
      db = std::make_unique<SalesTestDatabase>(
          [](sqlite3* handle) {
            erp::demo::Options options;
            options.items = 20000;
            erp::demo::generate(handle, options);
          },
          backend);
    }
    return *db;
  }
  static void TearDownTestSuite() { databases_.clear(); }

  static std::map<test::Backend, std::unique_ptr<SalesTestDatabase>> databases_;
};

std::map<test::Backend, std::unique_ptr<SalesTestDatabase>> AnaliticoVendasDemo::databases_;

TEST_P(AnaliticoVendasDemo, GivesTheRowsOfTheStatementsSql) {
  const auto& [c, backend] = GetParam();
  Filters filters;
  c.filters(filters);
  EXPECT_GT(expectSameRows(demo(backend), filters, backend), 50u);
}

DM_INSTANTIATE_CASES_ON_EVERY_BACKEND(AnaliticoVendasDemo, kDemoCases);

}  // namespace
}  // namespace salestest

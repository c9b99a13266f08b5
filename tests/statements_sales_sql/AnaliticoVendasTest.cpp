// The analytic statement's rows worked out from one pass over the sales items (AnaliticoVendas.h)
// against the rows of the statement's SQL, cell by cell and in order, on the hand-made fixtures
// and on generated demo data, on the embedded database and on the server.
#include "SameRows.h"

#include "demo/Generator.h"
#include "statements/sales/AnaliticoVendas.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using statements::sales::SalesQuery;

namespace salestest {
namespace {

// The statement's ORDER BY: rows that tie on it may come in any order.
const QStringList kOrderColumns = {"DATA_FATURAMENTO", "DESCRICAO_QUEBRA", "DESCRICAO_PRODUTO",
                                   "CODIGO_QUEBRA",    "CODIGO_PRODUTO",   "UNIDADE",
                                   "EMPRESA"};

// Against the statement's SQL over the same items (ItemFiguresTest holds their figures to the
// ERP's routines); returns the number of rows compared.
size_t expectRowsOfReference(SalesTestDatabase& db, const Filters& filters, test::Backend backend) {
  const Table reference = db.table(SalesQuery::Q_Relatorio, filters);
  const Table computed = db.table(SalesQuery::Q_Relatorio, filters, statements::sales::relatorioAnalitico);
  expectSameRows(reference, computed, agreementOn(backend), kOrderColumns);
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
  expectRowsOfReference(db, filters, backend);
}

DM_INSTANTIATE_CASES_ON_EVERY_BACKEND(AnaliticoVendasFixtures, kFixtureCases);

// 20,000 invoice items over two years: the year by date and customer and by date and agent (the
// server takes a minute a year on the statement's SQL), and December under each break and option.
struct DemoCase {
  const char* name;
  std::function<void(Filters&)> filters;
};

void december(Filters& f) {
  f.dataInicial = day(2026, 12, 1);
  f.dataFinal = day(2026, 12, 31);
}

const DemoCase kDemoCases[] = {
    {"YearByDateAndCustomer",
     [](Filters& f) {
       f.dataInicial = day(2026, 1, 1);
       f.dataFinal = day(2026, 12, 31);
       f.agruparFaturamento = 1;
     }},
    {"YearByAgentCommercial",
     [](Filters& f) {
       f.dataInicial = day(2026, 1, 1);
       f.dataFinal = day(2026, 12, 31);
       f.quebra = 3;
       f.opcaoValor = 1;
     }},
    {"DecemberByCustomer", december},
    {"DecemberByDateAndState",
     [](Filters& f) {
       december(f);
       f.agruparFaturamento = 1;
       f.quebra = 1;
     }},
    {"DecemberByCfopEverything",
     [](Filters& f) {
       december(f);
       f.quebra = 2;
       f.vendas = 2;
     }},
    {"DecemberByDateAndAgentRecuperaIcms",
     [](Filters& f) {
       december(f);
       f.agruparFaturamento = 1;
       f.quebra = 3;
       f.apurarIcms = 1;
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
  EXPECT_GT(expectRowsOfReference(demo(backend), filters, backend), 50u);
}

DM_INSTANTIATE_CASES_ON_EVERY_BACKEND(AnaliticoVendasDemo, kDemoCases);

}  // namespace
}  // namespace salestest

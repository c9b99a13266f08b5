// The analytic statement's rows and its product summary worked out from one pass over the sales
// items (SharedItemPass.h) against the rows of the statements' SQL, cell by cell and in order, on
// the hand-made fixtures and on generated demo data, on the embedded database and on the server.
#include "SalesTestDatabase.h"
#include "support/SameRows.h"

#include "statements/sales/SharedItemPass.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using statements::sales::SalesQuery;

namespace salestest {
namespace {

// The analytic statement's ORDER BY: rows that tie on it may come in any order. The product
// summary orders by every key, so its rows never tie.
const QStringList kOrderColumns = {"DATA_FATURAMENTO", "DESCRICAO_QUEBRA", "DESCRICAO_PRODUTO",
                                   "CODIGO_QUEBRA",    "CODIGO_PRODUTO",   "UNIDADE",
                                   "EMPRESA"};

// Compares `which`'s rows from `source` with its SQL's over the same items (ItemFiguresTest holds
// their figures to the ERP's routines); returns the number of rows compared.
size_t expectRowsFromSource(SalesTestDatabase& db, SalesQuery which, const Filters& filters,
                            test::Backend backend, const data::Query::RowSource& source,
                            const QStringList& orderColumns) {
  SCOPED_TRACE(statements::sales::salesQueryName(which).toStdString());
  const Table reference = db.table(which, filters);
  const Table computed = db.table(which, filters, source);
  test::expectSameRows(reference, computed, test::agreementOn(backend), orderColumns);
  return reference.rows.size();
}

// The analytic rows and then the product summary, as a print opens them, from one pass; returns the
// number of analytic rows compared.
size_t expectSameRowsFromOnePass(SalesTestDatabase& db, const Filters& filters, test::Backend backend) {
  statements::sales::SharedItemPass pass;
  const size_t rows = expectRowsFromSource(
      db, SalesQuery::Q_Relatorio, filters, backend,
      [&](data::Session& session, const data::Parameters& p) { return pass.relatorio(session, p); },
      kOrderColumns);
  expectRowsFromSource(
      db, SalesQuery::Q_ResumoProduto, filters, backend,
      [&](data::Session& session, const data::Parameters& p) { return pass.resumoProduto(session, p); }, {});
  return rows;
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
  expectSameRowsFromOnePass(db, filters, backend);
}

DM_INSTANTIATE_CASES_ON_EVERY_BACKEND(AnaliticoVendasFixtures, kFixtureCases);

// The product summary is its own filters', whatever analytic rows came before it: those of other
// filters, or none.
struct SummaryCase {
  const char* name;
  std::function<void(Filters&)> analyticBefore;  // none: no analytic rows before the summary
  std::function<void(Filters&)> summary;
};

void noSales(Filters& f) { f.dataInicial = f.dataFinal = day(1990, 1, 1); }

const SummaryCase kSummaryCases[] = {
    {"Alone", nullptr, byCustomer},
    {"AfterAnEmptyPeriod", noSales, byCustomer},
    {"EmptyAfterAPeriodWithSales", byCustomer, noSales},
    {"AfterAnotherBreakAndDates",
     [](Filters& f) {
       f.quebra = 3;
       f.agruparFaturamento = 1;
     },
     byCustomer},
};

class ResumoProdutoAfterOtherRows : public testing::TestWithParam<std::tuple<SummaryCase, test::Backend>> {};

TEST_P(ResumoProdutoAfterOtherRows, GivesTheRowsOfItsOwnFilters) {
  const auto& [c, backend] = GetParam();
  SalesTestDatabase db({"metades_nulos"}, backend);
  statements::sales::SharedItemPass pass;
  if (c.analyticBefore) {
    Filters before;
    c.analyticBefore(before);
    db.table(SalesQuery::Q_Relatorio, before,
             [&](data::Session& session, const data::Parameters& p) { return pass.relatorio(session, p); });
  }
  Filters filters;
  c.summary(filters);
  expectRowsFromSource(
      db, SalesQuery::Q_ResumoProduto, filters, backend,
      [&](data::Session& session, const data::Parameters& p) { return pass.resumoProduto(session, p); }, {});
}

DM_INSTANTIATE_CASES_ON_EVERY_BACKEND(ResumoProdutoAfterOtherRows, kSummaryCases);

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
  static SalesTestDatabase& demo(test::Backend backend) { return demos_.on(backend); }
  static void TearDownTestSuite() { demos_.drop(); }

  static inline DemoDatabases demos_;
};

TEST_P(AnaliticoVendasDemo, GivesTheRowsOfTheStatementsSql) {
  const auto& [c, backend] = GetParam();
  Filters filters;
  c.filters(filters);
  EXPECT_GT(expectSameRowsFromOnePass(demo(backend), filters, backend), 50u);
}

DM_INSTANTIATE_CASES_ON_EVERY_BACKEND(AnaliticoVendasDemo, kDemoCases);

}  // namespace
}  // namespace salestest

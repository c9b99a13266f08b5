// The billing-based analytic statement's rows worked out from one pass over the billing items
// (AnaliticoFaturamento.h) against the rows of the statement's SQL, cell by cell and in order, on the
// hand-made fixtures and on generated demo data, on the embedded database and on the server, for the
// statement and its customer edition.
#include "BillingTestDatabase.h"
#include "support/SameRows.h"

#include "statements/billing/AnaliticoFaturamento.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

using statements::billing::BillingEdition;
using statements::billing::BillingQuery;

namespace billingtest {
namespace {

// The statement's ORDER BY takes every key of its rows, so they must come in the same order.
// Returns the number of rows compared.
size_t expectSameRows(Database& db, const Filters& filters, BillingEdition edition, test::Backend backend) {
  const salestest::Table reference = table(db, BillingQuery::Q_Relatorio, filters, edition);
  const salestest::Table computed =
      table(db, BillingQuery::Q_Relatorio, filters, edition,
            [edition](data::Session& session, const data::Parameters& parameters) {
              return statements::billing::relatorioAnaliticoFaturamento(session, parameters, edition);
            });
  test::expectSameRows(reference, computed, test::agreementOn(backend));
  return reference.rows.size();
}

struct FixtureCase {
  const char* name;
  QStringList fixtures;
  std::function<void(Filters&)> filters;
  BillingEdition edition = BillingEdition::Faturamento;
  bool empty = false;  // the period has no sales
  // The server's SQL works the customer edition's row nets out of quotients cut at 20 digits and
  // sums them unrounded, so a net on a half cent (18.715) rounds down there; the embedded
  // database's SQL, like the rows computed on either database, rounds it up.
  bool embeddedOnly = false;
};

void asShown(Filters&) {}

void convertByDate(Filters& f) {
  f.converter = true;
  f.dataCotacao = day(2026, 3, 10);
}

// Each fixture under the window's defaults (the national currency filtered), and the choices that
// change the keys or the figures of the rows: currencies, quotes, price tables, the customer filter.
const FixtureCase kFixtureCases[] = {
    {"Sales", {"vendas"}, asShown},
    {"SalesDollarsFiltered", {"vendas"}, [](Filters& f) { f.moeda = 2; }},
    {"SalesConvertedByDate", {"vendas"}, convertByDate},
    {"SalesConvertedToDollarsByDate",
     {"vendas"},
     [](Filters& f) {
       convertByDate(f);
       f.moeda = 2;
     }},
    {"SalesConvertedByQuoteValue",
     {"vendas"},
     [](Filters& f) {
       f.converter = true;
       f.moeda = 2;
       f.valorCotacao = 4.75;
     }},
    {"SalesWithPriceTablesListed",
     {"vendas"},
     [](Filters& f) {
       convertByDate(f);
       f.listaTabelaPreco = 1;
     }},
    {"SalesOfOneCustomer", {"vendas"}, [](Filters& f) { f.cliente = 1; }},
    {"SalesAndTransfers", {"vendas", "devolucoes"}, [](Filters& f) { f.vendas = 2; }},
    {"CostInDollarsByBillingDate", {"custo_dolar"}, [](Filters& f) { f.moeda = 2; }},
    {"GrossZeroWithFreight", {"venda_bruta_zero"}, [](Filters& f) { f.moeda = 2; }},
    {"GrossZeroWithFreightConverted", {"venda_bruta_zero"}, convertByDate},
    {"NothingSold", {"zerado"}, asShown},
    {"NoAgent", {"sem_agente"}, asShown},
    {"WholeUnitsInParaguay", {"paraguai"}, asShown},
    {"CentsAbroadInParaguay", {"paraguai"}, [](Filters& f) { f.moeda = 2; }},
    {"PriceComplement", {"complemento"}, asShown},
    {"ProductWithoutLine", {"sem_linha"}, asShown},
    {"HalvesAndNulls", {"metades"}, asShown},
    {"HalvesAndNullsConvertedByQuoteValue",
     {"metades"},
     [](Filters& f) {
       f.converter = true;
       f.moeda = 2;
       f.valorCotacao = 3.3;
     }},
    {"EmptyPeriod",
     {"vendas"},
     [](Filters& f) { f.dataInicial = f.dataFinal = day(1990, 1, 1); },
     BillingEdition::Faturamento,
     true},
    {"CustomerEditionPurchaseCosts",
     {"vendas", "custo_compra", "edicao_cliente"},
     asShown,
     BillingEdition::Tessal},
    {"CustomerEditionConverted",
     {"vendas", "custo_compra", "edicao_cliente"},
     convertByDate,
     BillingEdition::Tessal},
    {"CustomerEditionOfOneCustomer",
     {"vendas", "custo_compra", "edicao_cliente"},
     [](Filters& f) { f.cliente = 1; },
     BillingEdition::Tessal},
    {"CustomerEditionHalvesAndNulls",
     {"metades", "custo_compra"},
     asShown,
     BillingEdition::Tessal,
     false,
     true},
};

// The customer edition works out the period's purchase costs first, for every company.
void prepare(Database& db, const Filters& filters, BillingEdition edition) {
  if (edition == BillingEdition::Tessal) purchaseCosts(db, {0}, filters.dataInicial, filters.dataFinal);
}

class AnaliticoFaturamentoFixtures : public testing::TestWithParam<std::tuple<FixtureCase, test::Backend>> {};

TEST_P(AnaliticoFaturamentoFixtures, GivesTheRowsOfTheStatementsSql) {
  const auto& [c, backend] = GetParam();
  if (c.embeddedOnly && backend == test::Backend::Server)
    GTEST_SKIP() << "the server's SQL rounds a half cut short";
  const std::unique_ptr<Database> db = billingDatabase(c.fixtures, backend);
  Filters filters;
  c.filters(filters);
  prepare(*db, filters, c.edition);
  EXPECT_EQ(expectSameRows(*db, filters, c.edition, backend) == 0, c.empty);
}

DM_INSTANTIATE_CASES_ON_EVERY_BACKEND(AnaliticoFaturamentoFixtures, kFixtureCases);

// 20,000 invoice items over two years in guaraníes (whole units), dollars and reais: the year as
// shown and in dollars alone (foreign sales are few), and December converted, with price tables,
// and in the customer edition.
struct DemoCase {
  const char* name;
  std::function<void(Filters&)> filters;
  BillingEdition edition = BillingEdition::Faturamento;
};

void december(Filters& f) {
  f.dataInicial = day(2026, 12, 1);
  f.dataFinal = day(2026, 12, 31);
}

const DemoCase kDemoCases[] = {
    {"YearNational",
     [](Filters& f) {
       f.dataInicial = day(2026, 1, 1);
       f.dataFinal = day(2026, 12, 31);
     }},
    {"YearDollarsFiltered",
     [](Filters& f) {
       f.dataInicial = day(2026, 1, 1);
       f.dataFinal = day(2026, 12, 31);
       f.moeda = 2;
     }},
    {"DecemberConvertedToDollarsByDate",
     [](Filters& f) {
       december(f);
       f.converter = true;
       f.moeda = 2;
       f.dataCotacao = day(2026, 12, 10);
     }},
    {"DecemberConvertedByQuoteValueWithPriceTables",
     [](Filters& f) {
       december(f);
       f.converter = true;
       f.valorCotacao = 5.5;
       f.listaTabelaPreco = 1;
       f.vendas = 2;
     }},
    {"DecemberCustomerEdition", december, BillingEdition::Tessal},
};

class AnaliticoFaturamentoDemo : public testing::TestWithParam<std::tuple<DemoCase, test::Backend>> {
 protected:
  static Database& demo(test::Backend backend) { return demos_.on(backend); }
  static void TearDownTestSuite() { demos_.drop(); }

  static inline salestest::DemoDatabases demos_;
};

TEST_P(AnaliticoFaturamentoDemo, GivesTheRowsOfTheStatementsSql) {
  const auto& [c, backend] = GetParam();
  Filters filters;
  c.filters(filters);
  Database& db = demo(backend);
  prepare(db, filters, c.edition);
  EXPECT_GT(expectSameRows(db, filters, c.edition, backend), 50u);
}

DM_INSTANTIATE_CASES_ON_EVERY_BACKEND(AnaliticoFaturamentoDemo, kDemoCases);

}  // namespace
}  // namespace billingtest

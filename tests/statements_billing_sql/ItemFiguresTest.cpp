// The billing statements with their items' average cost and payment term joined (read once per key)
// against the same statements with those figures from the ERP's routine and subquery called for
// each item, cell by cell and in order: on the billing fixtures (a warehouse with and without its
// own cost, a cost month not yet in force, currencies filtered at the billing day's quote, converted
// at a date's quote or at a typed one, a sale before the currency's first quote, invoices with and
// without titles, both editions) and on generated demo data, on the embedded database and on the
// server.
#include "BillingTestDatabase.h"
#include "support/SameRows.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using statements::billing::BillingEdition;
using statements::billing::BillingQuery;
using statements::billing::billingQueryName;

namespace billingtest {
namespace {

const BillingQuery kQueries[] = {
    BillingQuery::Q_Relatorio,  BillingQuery::Q_RelatorioSintetico, BillingQuery::Q_RelatorioSinteticoCliente,
    BillingQuery::Q_Devolucoes, BillingQuery::Q_DevolucaoSintetico, BillingQuery::Q_DevolucaoSinteticoCliente,
    BillingQuery::Q_Total,      BillingQuery::Q_ResumoFaturamento,  BillingQuery::Q_RelatorioSomenteResumo};

// Every statement of the edition under the filters, each against its reference text; returns the
// rows compared.
size_t expectReferenceRows(Database& db, Filters filters, BillingEdition edition) {
  // The period totals subtract the returns from the sales' totals the window gives them.
  for (const char* total :
       {"CUSTO_TOTAL_GERAL_V", "QUANTIDADE_GERAL_V", "PESO_GERAL_V", "VENDA_BRUTA_GERAL_V",
        "COMISSAO_GERAL_V", "ICMS_GERAL_V", "STIPI_GERAL_V", "PIS_COFINS_GERAL_V", "DESCONTO_GERAL_V",
        "DESPESAS_ACESSORIAS_GERAL_V", "TOTAL_VENDA_LIQUIDA_GERAL_V"})
    filters.totaisVendas[QString::fromLatin1(total)] = 1000;
  size_t rows = 0;
  for (BillingQuery which : kQueries) {
    if (edition == BillingEdition::Tessal && which == BillingQuery::Q_RelatorioSomenteResumo) continue;
    SCOPED_TRACE(billingQueryName(which).toStdString());
    const salestest::Table reference = referenceTable(db, which, filters, edition);
    test::expectSameRows(reference, table(db, which, filters, edition), test::Agreement::FourteenDigits);
    rows += reference.rows.size();
  }
  return rows;
}

struct FixtureCase {
  const char* name;
  QStringList fixtures;
  std::function<void(Filters&)> filters;
  BillingEdition edition = BillingEdition::Faturamento;
};

void defaults(Filters&) {}

void inDollars(Filters& f) { f.moeda = 2; }

const FixtureCase kFixtureCases[] = {
    {"SalesAndReturns", {"vendas", "devolucoes"}, defaults},
    {"HalvesAndTitles", {"metades"}, defaults},
    {"WarehouseWithItsOwnCost", {"vendas", "devolucoes", "custo_almoxarifado"}, defaults},
    {"WarehouseWithoutCostOfAProduct",
     {"vendas", "devolucoes", "custo_almoxarifado"},
     [](Filters& f) { f.almoxarifado = 2; }},
    {"TwoCompaniesChosen",
     {"vendas", "custo_almoxarifado"},
     [](Filters& f) {
       f.empresas = {1, 2};
     }},
    {"DollarsAtTheBillingDaysQuote", {"custo_dolar"}, inDollars},
    {"DollarsBeforeTheFirstQuote",
     {"custo_dolar", "custo_almoxarifado"},
     [](Filters& f) {
       inDollars(f);
       f.dataInicial = day(2026, 2, 1);
     }},
    {"ConvertedAtADatesQuote",
     {"vendas", "custo_dolar", "custo_almoxarifado"},
     [](Filters& f) {
       f.converter = true;
       f.moeda = 2;
       f.dataCotacao = day(2026, 3, 20);
     }},
    {"ConvertedAtATypedQuote",
     {"vendas", "custo_dolar", "devolucoes"},
     [](Filters& f) {
       f.converter = true;
       f.moeda = 2;
       f.valorCotacao = 4.5;
     }},
    {"ConvertedWithoutAQuote",
     {"vendas"},
     [](Filters& f) {
       f.converter = true;
       f.moeda = 3;
       f.dataCotacao = day(2026, 2, 20);
     }},
    {"GuaraniAbroad",
     {"paraguai"},
     [](Filters& f) {
       f.converter = true;
       f.moeda = 3;
       f.dataCotacao = day(2026, 3, 10);
     }},
    {"CustomerEdition", {"vendas", "devolucoes", "custo_almoxarifado"}, defaults, BillingEdition::Tessal},
};

class ItemFiguresFixtures : public testing::TestWithParam<std::tuple<FixtureCase, test::Backend>> {};

TEST_P(ItemFiguresFixtures, GiveTheRowsOfThePerItemRoutines) {
  const auto& [c, backend] = GetParam();
  std::unique_ptr<Database> db = billingDatabase(c.fixtures, backend);
  Filters filters;
  c.filters(filters);
  EXPECT_GT(expectReferenceRows(*db, filters, c.edition), 0u);
}

DM_INSTANTIATE_CASES_ON_EVERY_BACKEND(ItemFiguresFixtures, kFixtureCases);

// 20,000 invoice items over two years, whose national currency is the guarani and whose company 1
// has costs of its own in warehouse 2: December in each currency mode, and the dollar sales of
// the year.
struct DemoCase {
  const char* name;
  std::function<void(Filters&)> filters;
};

void december(Filters& f) {
  f.dataInicial = day(2026, 12, 1);
  f.dataFinal = day(2026, 12, 31);
}

const DemoCase kDemoCases[] = {
    {"DecemberWarehouseWithItsOwnCosts",
     [](Filters& f) {
       december(f);
       f.almoxarifado = 2;
       f.vendas = 2;
     }},
    {"DecemberConvertedAtADatesQuote",
     [](Filters& f) {
       december(f);
       f.converter = true;
       f.moeda = 2;
       f.dataCotacao = day(2026, 12, 15);
       f.almoxarifado = 2;
     }},
    {"DecemberConvertedAtATypedQuote",
     [](Filters& f) {
       december(f);
       f.converter = true;
       f.moeda = 2;
       f.valorCotacao = 5.5;
     }},
    {"YearInDollarsAtTheBillingDaysQuote",
     [](Filters& f) {
       f.dataInicial = day(2026, 1, 1);
       f.dataFinal = day(2026, 12, 31);
       f.moeda = 2;
       f.almoxarifado = 2;
     }},
};

class ItemFiguresDemo : public testing::TestWithParam<std::tuple<DemoCase, test::Backend>> {
 protected:
  static Database& demo(test::Backend backend) { return demos_.on(backend); }
  static void TearDownTestSuite() { demos_.drop(); }

  static inline salestest::DemoDatabases demos_;
};

TEST_P(ItemFiguresDemo, GiveTheRowsOfThePerItemRoutines) {
  const auto& [c, backend] = GetParam();
  Filters filters;
  c.filters(filters);
  EXPECT_GT(expectReferenceRows(demo(backend), filters, BillingEdition::Faturamento), 200u);
}

DM_INSTANTIATE_CASES_ON_EVERY_BACKEND(ItemFiguresDemo, kDemoCases);

}  // namespace
}  // namespace billingtest

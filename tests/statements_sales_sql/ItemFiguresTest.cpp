// The sales statements with their items' cost, freight share and payment term joined (read once
// per key) against the same statements with those figures from the ERP's routines called for each
// item, cell by cell and in order: on hand-made fixtures
// (their edges: a month's cost not yet in force, a product without cost, a load without weight, an
// item paying its own freight, a cancelled invoice in a load, an invoice without titles) and on
// generated demo data, on the embedded database and on the server.
#include "SalesTestDatabase.h"
#include "support/SameRows.h"

#include <gtest/gtest.h>

#include <functional>

using statements::sales::SalesQuery;
using statements::sales::salesQueryName;

namespace salestest {
namespace {

// The statements the module leaves grouped in SQL (the analytic rows are held to their reference
// by AnaliticoVendasTest).
const SalesQuery kQueries[] = {
    SalesQuery::Q_RelatorioSintetico, SalesQuery::Q_RelatorioSinteticoCliente, SalesQuery::Q_Devolucoes,
    SalesQuery::Q_DevolucaoSintetico, SalesQuery::Q_DevolucaoSinteticoCliente, SalesQuery::Q_Total,
    SalesQuery::Q_ResumoProduto};

// Every statement under the filters, each against its reference text; returns the rows compared.
// On the embedded database the routine adds a load's weights in plain binary floating point, where
// the dialect's SUM adds them as decimals (compensated, to the 15th significant digit, as the
// server's exact sum gives them): freight shares and the unrounded sums of them may differ there.
size_t expectReferenceRows(SalesTestDatabase& db, Filters filters) {
  // The period totals subtract the returns from the sales' totals the window gives them.
  filters.unidadeVendas = QStringLiteral("KG");
  for (const char* total :
       {"CUSTO_TOTAL_GERAL_V", "QUANTIDADE_GERAL_V", "PESO_GERAL_V", "VENDA_BRUTA_GERAL_V",
        "COMISSAO_GERAL_V", "ICMS_GERAL_V", "STIPI_GERAL_V", "PIS_COFINS_GERAL_V", "DESCONTO_GERAL_V",
        "DESPESAS_ACESSORIAS_GERAL_V", "TOTAL_VENDA_LIQUIDA_GERAL_V", "FRETE_GERAL_V"})
    filters.totaisVendas[QString::fromLatin1(total)] = 1000;
  size_t rows = 0;
  for (SalesQuery which : kQueries) {
    SCOPED_TRACE(salesQueryName(which).toStdString());
    const Table reference = db.referenceTable(which, filters);
    test::expectSameRows(reference, db.table(which, filters), test::Agreement::FourteenDigits);
    rows += reference.rows.size();
  }
  return rows;
}

struct FixtureCase {
  const char* name;
  QStringList fixtures;
  std::function<void(Filters&)> filters;
};

void byCustomer(Filters&) {}

const FixtureCase kFixtureCases[] = {
    {"Edges", {"figuras_item"}, byCustomer},
    {"EdgesSalesAndTransfersByCfop",
     {"figuras_item", "transferencia"},
     [](Filters& f) {
       f.vendas = 2;
       f.quebra = 2;
     }},
    {"EdgesCommercialValueByDate",
     {"figuras_item"},
     [](Filters& f) {
       f.opcaoValor = 1;
       f.agruparFaturamento = 1;
     }},
    {"FreightShare", {"frete_rateio"}, byCustomer},
    {"Installments", {"prazo_parcelas"}, byCustomer},
    {"Returns", {"devolucao"}, byCustomer},
    {"BonusShipments", {"bonificacao"}, byCustomer},
    {"HalvesAndNulls", {"metades_nulos"}, byCustomer},
    {"CommissionAbroad", {"comissao_ex"}, byCustomer},
};

class ItemFiguresFixtures : public testing::TestWithParam<std::tuple<FixtureCase, test::Backend>> {};

TEST_P(ItemFiguresFixtures, GiveTheRowsOfThePerItemRoutines) {
  const auto& [c, backend] = GetParam();
  SalesTestDatabase db(c.fixtures, backend);
  Filters filters;
  c.filters(filters);
  EXPECT_GT(expectReferenceRows(db, filters), 0u);
}

DM_INSTANTIATE_CASES_ON_EVERY_BACKEND(ItemFiguresFixtures, kFixtureCases);

// 20,000 invoice items over two years: December under the window's defaults and with everything
// the figures depend on switched, and the year.
struct DemoCase {
  const char* name;
  std::function<void(Filters&)> filters;
  QList<double> companies;  // the companies chosen, when not all
};

void december(Filters& f) {
  f.dataInicial = day(2026, 12, 1);
  f.dataFinal = day(2026, 12, 31);
}

const DemoCase kDemoCases[] = {
    {"December", december, {}},
    {"DecemberEverythingCommercialByAgent",
     [](Filters& f) {
       december(f);
       f.vendas = 2;
       f.opcaoValor = 1;
       f.quebra = 3;
     },
     {}},
    {"DecemberTwoCompanies",
     [](Filters& f) {
       december(f);
       f.empresa = 1;
     },
     {1, 3}},
    {"Year",
     [](Filters& f) {
       f.dataInicial = day(2026, 1, 1);
       f.dataFinal = day(2026, 12, 31);
     },
     {}},
};

class ItemFiguresDemo : public testing::TestWithParam<std::tuple<DemoCase, test::Backend>> {
 protected:
  static SalesTestDatabase& demo(test::Backend backend) { return demos_.on(backend); }
  static void TearDownTestSuite() { demos_.drop(); }

  static inline DemoDatabases demos_;
};

TEST_P(ItemFiguresDemo, GiveTheRowsOfThePerItemRoutines) {
  const auto& [c, backend] = GetParam();
  Filters filters;
  c.filters(filters);
  SalesTestDatabase& db = demo(backend);
  db.fillInClause(2, c.companies);
  EXPECT_GT(expectReferenceRows(db, filters), 500u);
}

DM_INSTANTIATE_CASES_ON_EVERY_BACKEND(ItemFiguresDemo, kDemoCases);

}  // namespace
}  // namespace salestest

// Every statement runs on generated demo data in each currency mode and under each choice of the
// window, and finds nothing in a period without sales; the demo's figures are those of a business.
#include "BillingTestDatabase.h"

#include "demo/Generator.h"

#include <gtest/gtest.h>

#include <algorithm>

using statements::billing::BillingQuery;

namespace billingtest {
namespace {

std::unique_ptr<Database> demoDatabase() {
  return std::make_unique<Database>([](sqlite3* handle) {
    erp::demo::Options options;
    options.items = 3000;
    erp::demo::generate(handle, options);
  });
}

// The window's defaults, with sales totals for the period totals.
Filters demoFilters() {
  Filters filters;
  filters.totaisVendas = {{"VENDA_BRUTA_GERAL_V", 1000}, {"TOTAL_VENDA_LIQUIDA_GERAL_V", 800}};
  for (const char* name :
       {"CUSTO_TOTAL_GERAL_V", "QUANTIDADE_GERAL_V", "PESO_GERAL_V", "COMISSAO_GERAL_V", "ICMS_GERAL_V",
        "STIPI_GERAL_V", "PIS_COFINS_GERAL_V", "DESCONTO_GERAL_V", "DESPESAS_ACESSORIAS_GERAL_V"})
    filters.totaisVendas.insert(QString::fromLatin1(name), 0);
  return filters;
}

class DemoDatabase : public testing::TestWithParam<BillingQuery> {
 protected:
  static void SetUpTestSuite() { db_ = demoDatabase(); }
  static void TearDownTestSuite() { db_.reset(); }

  static std::unique_ptr<Database> db_;
};

std::unique_ptr<Database> DemoDatabase::db_;

TEST_P(DemoDatabase, RunsInEveryCurrencyModeAndChoice) {
  // The demo's national currency is the guarani (country 5860); 2 is the dollar.
  struct Mode {
    const char* name;
    bool converter;
    double moeda;
    std::optional<double> dataCotacao, valorCotacao;
  };
  const Mode modes[] = {
      {"filter national", false, 1, {}, {}},
      {"filter dollar", false, 2, {}, {}},
      {"convert by date", true, 2, day(2026, 3, 10), {}},
      {"convert by value", true, 1, {}, 5.5},
  };
  for (const Mode& mode : modes) {
    for (int vendas = 0; vendas < 3; ++vendas) {
      for (int choice = 0; choice < 2; ++choice) {
        Filters filters = demoFilters();
        filters.converter = mode.converter;
        filters.moeda = mode.moeda;
        filters.dataCotacao = mode.dataCotacao;
        filters.valorCotacao = mode.valorCotacao;
        filters.vendas = vendas;
        filters.quebraMotivo = choice;
        filters.listaTabelaPreco = choice;
        SCOPED_TRACE(testing::Message() << mode.name << " vendas " << vendas << " choice " << choice);
        EXPECT_NO_THROW(run(*db_, GetParam(), filters));
      }
    }
  }
}

TEST_P(DemoDatabase, FindsTheMonthAndNothingInAPeriodWithoutSales) {
  Filters month = demoFilters();
  month.converter = true;
  month.dataCotacao = day(2026, 3, 10);
  Filters empty = month;
  empty.dataInicial = empty.dataFinal = day(1990, 1, 1);
  EXPECT_FALSE(run(*db_, GetParam(), month).empty());
  // The period totals always give their one row.
  EXPECT_EQ(run(*db_, GetParam(), empty).size(), GetParam() == BillingQuery::Q_Total ? 1U : 0U);
}

TEST_P(DemoDatabase, CustomerEditionRunsAfterItsCostStepInEachCurrencyMode) {
  if (GetParam() == BillingQuery::Q_RelatorioSomenteResumo) GTEST_SKIP() << "not a statement of the edition";
  purchaseCosts(*db_, {0});
  for (bool converter : {false, true}) {
    Filters filters = demoFilters();
    filters.converter = converter;
    filters.moeda = converter ? 2 : 1;
    if (converter) filters.dataCotacao = day(2026, 3, 10);
    SCOPED_TRACE(converter ? "convert" : "filter");
    EXPECT_FALSE(run(*db_, GetParam(), filters, statements::billing::BillingEdition::Tessal).empty());
  }
}

// The demo reads like a company's books: over the whole period, in guaraníes, the per-product
// statement shows margins of a food business, freight of a few percent and unit costs of the order
// of the price, with the loss-making product the demo keeps on purpose.
TEST(DemoEconomics, PerProductFiguresReadLikeABusiness) {
  const std::unique_ptr<Database> db = demoDatabase();
  Filters whole = demoFilters();
  whole.dataInicial = day(2025, 1, 1);
  whole.dataFinal = day(2026, 12, 31);
  const std::vector<Row> rows = run(*db, BillingQuery::Q_RelatorioSintetico, whole);
  ASSERT_GT(rows.size(), 20u);
  std::vector<double> margins;
  for (const Row& row : rows) {
    const QString product = row.value("CODIGO_PRODUTO").toString();
    const double gross = row.value("VENDA_BRUTA").toDouble();
    const double price = row.value("PRECO").toDouble();
    SCOPED_TRACE("product " + product.toStdString());
    ASSERT_GT(gross, 0);
    EXPECT_LT(row.value("FRETE").toDouble(), 0.10 * gross);
    EXPECT_LE(row.value("CUSTO").toDouble(), 10 * price);
    margins.push_back(row.value("PERC_LIQUIDO_ITEM").toDouble());
  }
  std::sort(margins.begin(), margins.end());
  const double median = margins[margins.size() / 2];
  EXPECT_GT(median, 5);
  EXPECT_LT(median, 35);
  EXPECT_LT(margins.front(), 0) << "the loss-making product";
}

// The demo's purchases give most products a purchase cost near their average cost; the product that
// only comes as free samples and those never bought get none.
TEST(DemoPurchaseCost, MostProductsHaveOneAndTheDemoExceptionsNone) {
  const std::unique_ptr<Database> db = demoDatabase();
  const QMap<QString, double> costs = purchaseCosts(*db, {0});
  EXPECT_GT(costs.size(), 15);
  for (const char* without : {"7", "11", "17", "27"})
    EXPECT_FALSE(costs.contains(QLatin1String(without))) << without;
  EXPECT_TRUE(costs.contains(QStringLiteral("4"))) << "a product delivered every ten weeks";
  EXPECT_TRUE(purchaseCosts(*db, {}).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Statements, DemoDatabase,
                         testing::Values(BillingQuery::Q_Relatorio, BillingQuery::Q_RelatorioSintetico,
                                         BillingQuery::Q_RelatorioSinteticoCliente,
                                         BillingQuery::Q_Devolucoes, BillingQuery::Q_DevolucaoSintetico,
                                         BillingQuery::Q_DevolucaoSinteticoCliente, BillingQuery::Q_Total,
                                         BillingQuery::Q_ResumoFaturamento,
                                         BillingQuery::Q_RelatorioSomenteResumo),
                         [](const testing::TestParamInfo<BillingQuery>& p) {
                           return statements::billing::billingQueryName(p.param).toStdString();
                         });

}  // namespace
}  // namespace billingtest

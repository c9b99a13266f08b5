// The customer edition's statements on March 2026's sales (vendas.sql) with the purchases of
// custo_compra.sql, figures worked out by hand. In the national currency the month sells:
//   product 9 (KG): invoice 1 of company 1, 25 kg for 250, freight 5, commission 2.5, ICMS 12,
//     PIS/COFINS 3, discount 4, accessory expenses 3; invoice 3 of company 2, 2 kg for 30
//   product 10 (UN, line SECOS): invoice 1, 4 units for 100, freight 2, commission 1, ICMS 4, ST 1, IPI 2
// The edition's gross leaves out ST and IPI (9: 258 + 30 = 288, 10: 102) and its net deducts only
// commission, discount and accessory expenses, taken out of the gross again (9: 250 - 2.5 - 4 = 243.5
// and 30, 10: 100 - 1 = 99), whatever ICMS and PIS/COFINS the item bore.
#include "BillingTestDatabase.h"

#include <gtest/gtest.h>

#include <optional>

using statements::billing::BillingEdition;
using statements::billing::BillingQuery;

namespace billingtest {
namespace {

class CustomerEdition : public testing::TestWithParam<test::Backend> {
 protected:
  void SetUp() override {
    if (!db_)
      db_ = billingDatabase(
          {QStringLiteral("vendas"), QStringLiteral("devolucoes"), QStringLiteral("custo_compra")},
          GetParam());
  }
  static void TearDownTestSuite() { db_.reset(); }

  // The companies listed in the memo, the purchase-cost step run for them, then the statement.
  static std::vector<Row> statement(BillingQuery which, const QList<double>& empresas, Filters filters = {}) {
    purchaseCosts(*db_, empresas);
    filters.empresas = empresas.contains(0) ? QList<double>{} : empresas;
    return run(*db_, which, filters, BillingEdition::Tessal);
  }

  static std::unique_ptr<Database> db_;
};

std::unique_ptr<Database> CustomerEdition::db_;

std::optional<double> number(const Row& row, const char* column) {
  const data::Variant value = row.value(QString::fromLatin1(column));
  if (value.isNull()) return std::nullopt;
  return value.toDouble();
}

TEST_P(CustomerEdition, PerProductStatementCostsThePurchasesAndKeepsTaxesInTheNet) {
  // A blank memo line: every company's sales, and purchase costs over both companies: 9 at
  // 1330 / 60 (25 kg: 554.1667, 2 kg: 44.3333, 4 decimals each), 10 at 25 (4 units: 100).
  const std::vector<Row> rows = statement(BillingQuery::Q_RelatorioSintetico, {0});
  ASSERT_EQ(rows.size(), 2u);
  const Row& nine = rows[0];
  const Row& ten = rows[1];
  EXPECT_EQ(nine.value("CODIGO_PRODUTO").toDouble(), 9);
  EXPECT_DOUBLE_EQ(*number(nine, "VENDA_BRUTA"), 288);
  EXPECT_DOUBLE_EQ(*number(nine, "VENDA_LIQUIDA"), 273.5);
  EXPECT_NEAR(*number(nine, "CUSTO_TOTAL"), 598.5, 1e-9);
  EXPECT_DOUBLE_EQ(*number(nine, "CUSTO"), 22.1667);  // 598.5 / 27 kg
  EXPECT_DOUBLE_EQ(*number(nine, "APURACAO"), -325);
  EXPECT_DOUBLE_EQ(*number(ten, "VENDA_BRUTA"), 102);
  EXPECT_DOUBLE_EQ(*number(ten, "VENDA_LIQUIDA"), 99);
  EXPECT_DOUBLE_EQ(*number(ten, "CUSTO"), 25);
  EXPECT_DOUBLE_EQ(*number(ten, "APURACAO"), -1);
  // Overall: gross 390, net 372.5, cost 698.5, margin -326 and its share of the gross.
  EXPECT_DOUBLE_EQ(*number(nine, "VENDA_BRUTA_GERAL"), 390);
  EXPECT_DOUBLE_EQ(*number(nine, "TOTAL_VENDA_LIQUIDA_GERAL"), 372.5);
  EXPECT_NEAR(*number(nine, "CUSTO_TOTAL_GERAL"), 698.5, 1e-9);
  EXPECT_DOUBLE_EQ(*number(nine, "APURACAO_GERAL"), -326);
  EXPECT_NEAR(*number(nine, "PERC_MARGEM"), -326.0 / 390 * 100, 1e-9);
}

TEST_P(CustomerEdition, CompanyOneAloneCostsItsOwnPurchases) {
  // 9 at 6.6 over company 1's purchases: 25 kg cost 165; the net 243.5 leaves 78.5.
  const std::vector<Row> rows = statement(BillingQuery::Q_RelatorioSintetico, {1});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_DOUBLE_EQ(*number(rows[0], "VENDA_LIQUIDA"), 243.5);
  EXPECT_DOUBLE_EQ(*number(rows[0], "CUSTO_TOTAL"), 165);
  EXPECT_DOUBLE_EQ(*number(rows[0], "APURACAO"), 78.5);
  EXPECT_DOUBLE_EQ(*number(rows[0], "TOTAL_VENDA_LIQUIDA_GERAL"), 342.5);
  EXPECT_DOUBLE_EQ(*number(rows[0], "CUSTO_TOTAL_GERAL"), 265);
}

TEST_P(CustomerEdition, WithoutPurchaseCostsTheCostIsEmptyAndTheSalesStillCount) {
  // An empty memo: every company's sales, but the cost step lists no company and finds nothing.
  for (BillingQuery which : {BillingQuery::Q_Relatorio, BillingQuery::Q_RelatorioSintetico,
                             BillingQuery::Q_RelatorioSinteticoCliente}) {
    SCOPED_TRACE(statements::billing::billingQueryName(which).toStdString());
    const std::vector<Row> rows = statement(which, {});
    ASSERT_FALSE(rows.empty());
    double net = 0;
    for (const Row& row : rows) {
      EXPECT_FALSE(number(row, "CUSTO").has_value());
      EXPECT_FALSE(number(row, "CUSTO_TOTAL").has_value());
      net += *number(row, "VENDA_LIQUIDA");
    }
    EXPECT_DOUBLE_EQ(net, 372.5);
  }
}

TEST_P(CustomerEdition, OneProductLineByItsSequence) {
  Filters secos;
  secos.linha = 2;
  const std::vector<Row> rows = statement(BillingQuery::Q_RelatorioSintetico, {0}, secos);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].value("CODIGO_PRODUTO").toDouble(), 10);
  EXPECT_EQ(statement(BillingQuery::Q_RelatorioSintetico, {0}).size(), 2u);
}

TEST_P(CustomerEdition, AnalyticStatementSumsTheSameFiguresByDateAndAgent) {
  // 10/03, agent 1: product 9's 25 kg and product 10 (net 243.5 + 99, cost 554.1667 + 100);
  // 12/03: company 2's 2 kg of 9 (net 30, cost 44.3333).
  const std::vector<Row> rows = statement(BillingQuery::Q_Relatorio, {0});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_DOUBLE_EQ(*number(rows[0], "VENDA_LIQUIDA_AGENTE"), 342.5);
  EXPECT_NEAR(*number(rows[0], "CUSTO_TOTAL_GERAL_AGENTE"), 654.1667, 1e-9);
  EXPECT_DOUBLE_EQ(*number(rows[0], "APURACAO_GERAL_AGENTE"), -311.67);
  EXPECT_DOUBLE_EQ(*number(rows[2], "TOTAL_VENDA_LIQUIDA_DATA"), 30);
  EXPECT_DOUBLE_EQ(*number(rows[2], "TOTAL_VENDA_LIQUIDA_GERAL"), 372.5);
  EXPECT_DOUBLE_EQ(*number(rows[2], "APURACAO_GERAL"), -326);
}

TEST_P(CustomerEdition, LeavesOutTheNetPercentagesAndTheGrossAveragesTheBillingStatementKeeps) {
  struct Case {
    BillingQuery which;
    QStringList dropped;
  };
  const std::vector<Case> cases = {
      {BillingQuery::Q_Relatorio, {"PERC_LIQUIDO_ITEM", "PERC_GERAL_AGENTE", "PERC_GERAL_DATA"}},
      {BillingQuery::Q_RelatorioSintetico, {"PERC_LIQUIDO_ITEM", "PERC_APURACAO_GERAL"}},
      {BillingQuery::Q_RelatorioSinteticoCliente,
       {"PERC_LIQUIDO_ITEM", "PERC_LIQUIDO_CLIENTE", "PERC_LIQUIDO_GERAL"}},
      {BillingQuery::Q_ResumoFaturamento, {"TOTAL_MEDIO_BRUTO", "TOTAL_MEDIO_BRUTO_GERAL"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(statements::billing::billingQueryName(c.which).toStdString());
    const std::vector<Row> edition = statement(c.which, {0});
    const std::vector<Row> billing = run(*db_, c.which);
    ASSERT_FALSE(edition.empty());
    ASSERT_FALSE(billing.empty());
    for (const QString& column : c.dropped) {
      EXPECT_FALSE(edition.front().contains(column)) << column.toStdString();
      EXPECT_TRUE(billing.front().contains(column)) << column.toStdString();
    }
    // The customer-by-product statement keeps the overall margin percentage the per-product one drops.
    if (c.which == BillingQuery::Q_RelatorioSinteticoCliente) {
      EXPECT_TRUE(edition.front().contains(QStringLiteral("PERC_APURACAO_GERAL")));
    }
  }
}

TEST_P(CustomerEdition, TheQuoteCheckReadsItsOneProductLineAndNoPriceTable) {
  // Converted into reais at 28/02, before the dollar's first quote: only invoice 2 (product 10, line
  // SECOS, table 102) is in dollars, so the dollar lacks a factor exactly when that item is read.
  struct Case {
    const char* name;
    double linha;
    QList<double> tabelas;
    BillingEdition edition;
    QList<double> missing;
  };
  const Case cases[] = {
      {"every line", 0, {}, BillingEdition::Tessal, {2}},
      {"FRIOS", 1, {}, BillingEdition::Tessal, {}},
      {"SECOS", 2, {}, BillingEdition::Tessal, {2}},
      {"table 101 listed, read by the billing statement only", 0, {1}, BillingEdition::Tessal, {2}},
      {"table 101 in the billing statement", 0, {1}, BillingEdition::Faturamento, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Filters filters;
    filters.converter = true;
    filters.moeda = 1;
    filters.dataCotacao = day(2026, 2, 28);
    filters.linha = c.linha;
    filters.tabelas = c.tabelas;
    EXPECT_EQ(currenciesWithoutQuote(*db_, filters, c.edition), c.missing);
  }
}

// The returns of 15/03 (devolucoes.sql): product 9's damage return, 5 kg for 50 with freight 1,
// commission 1, ICMS 3, ST 2 and discount 4; product 10's weight break, 3 units for 60; a bonus
// shipment of 2 kg of 9 for 20.
TEST_P(CustomerEdition, ReturnsCostThePurchasesAndDeductOnlyTheirCommission) {
  // Gross without ST: 51; net 50 - 1 = 49; cost 1330 / 60 x 5 kg. The weight break has no quantity
  // (net and cost 0); the bonus nets its 20 at a cost of 44.3333.
  const std::vector<Row> rows = statement(BillingQuery::Q_DevolucaoSintetico, {0});
  ASSERT_EQ(rows.size(), 3u);
  QMap<QString, Row> byMotive;
  for (const Row& row : rows) byMotive.insert(row.value("MOTIVO_DEVOLUCAO_BO").toString(), row);
  const Row& damage = byMotive.value("AVARIA NO TRANSPORTE");
  EXPECT_DOUBLE_EQ(*number(damage, "VENDA_BRUTA"), 51);
  EXPECT_DOUBLE_EQ(*number(damage, "VENDA_LIQUIDA"), 49);
  EXPECT_NEAR(*number(damage, "CUSTO_TOTAL"), 110.8333, 1e-9);
  EXPECT_DOUBLE_EQ(*number(byMotive.value("QUEBRA DE PESO"), "VENDA_LIQUIDA"), 0);
  EXPECT_DOUBLE_EQ(*number(byMotive.value("BONIFICACAO"), "VENDA_LIQUIDA"), 20);
  EXPECT_NEAR(*number(byMotive.value("BONIFICACAO"), "CUSTO_TOTAL"), 44.3333, 1e-9);
  EXPECT_DOUBLE_EQ(*number(damage, "TOTAL_VENDA_LIQUIDA_GERAL"), 69);  // the returns' own nets 49 + 0 + 20
}

TEST_P(CustomerEdition, PeriodTotalsKeepTheAverageCost) {
  // Average costs 4 (9) and 20 (10): 20 + 60 (the weight break's 3 units count here) + 8 = 88.
  // Gross net of discount, without ST: 47 + 60 + 20 = 127; net as a sale (commission and discount
  // out): 45 + 60 + 20 = 125; margin 37, 29.13 % of the gross. Against the month's sales (gross 390,
  // net 372.5, cost 698.5): 247.5 - 610.5 = -363 on a gross of 263.
  Filters filters;
  for (const char* name :
       {"QUANTIDADE_GERAL_V", "PESO_GERAL_V", "COMISSAO_GERAL_V", "ICMS_GERAL_V", "STIPI_GERAL_V",
        "PIS_COFINS_GERAL_V", "DESCONTO_GERAL_V", "DESPESAS_ACESSORIAS_GERAL_V"})
    filters.totaisVendas.insert(QString::fromLatin1(name), 0);
  filters.totaisVendas.insert("VENDA_BRUTA_GERAL_V", 390);
  filters.totaisVendas.insert("TOTAL_VENDA_LIQUIDA_GERAL_V", 372.5);
  filters.totaisVendas.insert("CUSTO_TOTAL_GERAL_V", 698.5);
  const std::vector<Row> rows = statement(BillingQuery::Q_Total, {0}, filters);
  ASSERT_EQ(rows.size(), 1u);
  const Row& total = rows[0];
  EXPECT_DOUBLE_EQ(*number(total, "CUSTO_TOTAL_GERAL_D"), 88);
  EXPECT_DOUBLE_EQ(*number(total, "VENDA_BRUTA_GERAL_D"), 127);
  EXPECT_DOUBLE_EQ(*number(total, "TOTAL_VENDA_LIQUIDA_GERAL_D"), 125);
  EXPECT_DOUBLE_EQ(*number(total, "MARGEM_CONTIBUICAO_D"), 37);
  EXPECT_DOUBLE_EQ(*number(total, "PERC_MARGEM_CONTIBUICAO_D"), 29.13);
  EXPECT_DOUBLE_EQ(*number(total, "MARGEM_CONTIBUICAO_L"), -363);
  EXPECT_DOUBLE_EQ(*number(total, "PERC_MARGEM_CONTIBUICAO_L"), -138.02);
}

DM_INSTANTIATE_ON_EVERY_BACKEND(CustomerEdition);

}  // namespace
}  // namespace billingtest

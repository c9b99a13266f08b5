// Figures of the sales statement's queries on small fixtures, each worked out by hand from the
// fixture's rows (tests/fixtures/sales), on the embedded database and on the server alike. Costs:
// product 9 costs 4 (average cost only), products 10 and 11 cost their packed-product cost, 18 and 10.
#include "SalesTestDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

using statements::sales::SalesQuery;

namespace salestest {
namespace {

constexpr double kNull = std::numeric_limits<double>::quiet_NaN();  // an empty cell

struct Figure {
  const char* column;
  double value;  // kNull: the cell is null
};

struct FigureCase {
  const char* name;
  const char* fixture;
  SalesQuery query;
  std::function<void(Filters&)> filters;  // changes from the window's defaults
  const char* keyColumn;                  // the row whose key column reads keyValue
  const char* keyValue;
  std::vector<Figure> figures;
};

void none(Filters&) {}

const std::vector<FigureCase>& figureCases() {
  static const std::vector<FigureCase> cases = {
      // Product 9 is sold by the kilogram (base 25 kg), product 10 by the unit (base 4).
      {"KgBaseByWeight",
       "kg_base",
       SalesQuery::Q_RelatorioSintetico,
       none,
       "CODIGO_PRODUTO",
       "9",
       {{"QUANTIDADE", 10},
        {"PESO", 25},
        {"VENDA_BRUTA", 250},
        {"PRECO", 10},  // 250 / 25 kg
        {"CUSTO", 4},
        {"CUSTO_TOTAL", 100},            // 4 x 25 kg
        {"VENDA_LIQUIDA", 230.5},        // 250 - freight 5 - (commission 2.5 + ICMS 12)
        {"VENDA_LIQUIDA1", 9.22},        // 230.5 / 25
        {"PERCENTUAL_LUCRO", 52.2},      // (230.5 - 100) / 250 x 100
        {"VENDA_LIQUIDA_GERAL", 9.803},  // 323.5 / 33 kg of all rows = 9.80303
        {"PRECO_GERAL", 10.606},         // 350 / 33 = 10.60606
        {"TOTAL_VENDA_LIQUIDA_GERAL", 323.5},
        {"CUSTO_TOTAL_GERAL", 172}}},
      {"KgBaseByUnit",
       "kg_base",
       SalesQuery::Q_RelatorioSintetico,
       none,
       "CODIGO_PRODUTO",
       "10",
       {{"PRECO", 25},  // 100 / 4 units
        {"CUSTO", 18},
        {"CUSTO_TOTAL", 72},              // packed cost 18 wins over 20
        {"VENDA_LIQUIDA", 93},            // 100 - 2 - (1 + 4)
        {"VENDA_LIQUIDA1", 23.25},        // 93 / 4
        {"VENDA_LIQUIDA_GERAL", 23.107},  // 323.5 / 14 units = 23.10714
        {"PRECO_GERAL", 25}}},            // 350 / 14
      // "Recupera ICMS": no ICMS, the net sale rises by it.
      {"RecuperaIcms",
       "kg_base",
       SalesQuery::Q_RelatorioSintetico,
       [](Filters& f) { f.apurarIcms = 1; },
       "CODIGO_PRODUTO",
       "9",
       {{"ICMS", 0}, {"ICMS_GERAL", 0}, {"VENDA_LIQUIDA", 242.5}}},
      {"RecuperaIcmsAnalytic",
       "kg_base",
       SalesQuery::Q_Relatorio,
       [](Filters& f) { f.apurarIcms = 1; },
       "CODIGO_PRODUTO",
       "10",
       {{"ICMS", 0}, {"VENDA_LIQUIDA", 97}, {"TOTAL_VENDA_LIQUIDA_GERAL", 339.5}}},
      // Gross 0 with freight 10 on 2 units: net -10. Base 0: net 0, and with no weight anywhere the
      // per-kilogram totals are empty instead of failing the statement.
      {"GrossZeroFreightTen",
       "frete_sem_bruto",
       SalesQuery::Q_RelatorioSintetico,
       none,
       "CODIGO_PRODUTO",
       "10",
       {{"VENDA_BRUTA", 0},
        {"FRETE", 10},
        {"VENDA_LIQUIDA", -10},
        {"VENDA_LIQUIDA1", -5},
        {"PRECO", 0},
        {"PERCENTUAL_LUCRO", 0},
        {"VENDA_LIQUIDA_GERAL", -1.429}}},  // -10 / 7 units of all rows
      {"BaseZero",
       "frete_sem_bruto",
       SalesQuery::Q_RelatorioSintetico,
       none,
       "CODIGO_PRODUTO",
       "9",
       {{"VENDA_BRUTA", 50},
        {"FRETE", 3},
        {"VENDA_LIQUIDA", 0},
        {"VENDA_LIQUIDA1", 0},
        {"PRECO", 0},
        {"CUSTO_TOTAL", 0},
        {"VENDA_LIQUIDA_GERAL", kNull},
        {"CUSTO_GERAL", kNull}}},
      {"BaseZeroAnalytic",
       "frete_sem_bruto",
       SalesQuery::Q_Relatorio,
       none,
       "CODIGO_PRODUTO",
       "9",
       {{"VENDA_LIQUIDA", 0},
        {"VENDA_LIQUIDA_GERAL", kNull},
        {"CUSTO_GERAL", kNull},
        {"PERCENTUAL_LUCRO_TOTAL_GERAL", -92}}},  // (-10 - 36 of cost) / 50 x 100
      // ICMS when the item has no ICMS cost: MS adds FUNDERSUL and retention when the retention is not
      // negative, else takes the ICMS; other states take the ICMS.
      {"IcmsMsRetention",
       "icms_ms",
       SalesQuery::Q_RelatorioSintetico,
       none,
       "CODIGO_PRODUTO",
       "9",
       {{"ICMS", 5}, {"VENDA_LIQUIDA", 94}}},  // 100 - 1 - 5
      {"IcmsMsNegativeRetention",
       "icms_ms",
       SalesQuery::Q_RelatorioSintetico,
       none,
       "CODIGO_PRODUTO",
       "10",
       {{"ICMS", 9}, {"VENDA_LIQUIDA", 90}}},
      {"IcmsOtherState",
       "icms_ms",
       SalesQuery::Q_RelatorioSintetico,
       none,
       "CODIGO_PRODUTO",
       "11",
       {{"ICMS", 7}, {"VENDA_LIQUIDA", 92}}},
      // Management value: order price x base + invoice freight. Abroad the commission is 5 % of the
      // order gross with the item's freight; elsewhere the item's own commission.
      {"CommissionAbroad",
       "comissao_ex",
       SalesQuery::Q_RelatorioSintetico,
       none,
       "CODIGO_PRODUTO",
       "10",
       {{"VENDA_BRUTA", 122},        // 30 x 4 + 2
        {"COMISSAO", 6.3},           // (120 + 6) x 5 / 100
        {"VENDA_LIQUIDA", 109.7}}},  // 122 - 6 - 6.3
      {"CommissionAtHome",
       "comissao_ex",
       SalesQuery::Q_RelatorioSintetico,
       none,
       "CODIGO_PRODUTO",
       "9",
       {{"VENDA_BRUTA", 121},  // 12 x 10 kg + 1
        {"COMISSAO", 7},
        {"VENDA_LIQUIDA", 113}}},
      {"CommissionAbroadCommercial",
       "comissao_ex",
       SalesQuery::Q_RelatorioSintetico,
       [](Filters& f) { f.opcaoValor = 1; },
       "CODIGO_PRODUTO",
       "10",
       {{"VENDA_BRUTA", 102},  // invoice value 100 + 2
        {"COMISSAO", 5.3}}},   // (100 + 6) x 5 / 100
      {"CfopFilter",
       "comissao_ex",
       SalesQuery::Q_RelatorioSintetico,
       [](Filters& f) { f.cfop = 7101; },
       "CODIGO_PRODUTO",
       "10",
       {{"QUANTIDADE_GERAL", 4}, {"P_CFOP", 7101}}},
      // Freight: the item's own when it has one, else its share by weight of the load's 30.
      {"FreightApportioned",
       "frete_rateio",
       SalesQuery::Q_RelatorioSintetico,
       none,
       "CODIGO_PRODUTO",
       "9",
       {{"FRETE", 20}, {"FRETE_GERAL", 34}}},  // 30 x 20 / 30 kg; 20 + 10 + 4
      {"FreightApportionedSecond",
       "frete_rateio",
       SalesQuery::Q_RelatorioSintetico,
       none,
       "CODIGO_PRODUTO",
       "10",
       {{"FRETE", 10}}},
      {"FreightOnItem",
       "frete_rateio",
       SalesQuery::Q_RelatorioSintetico,
       none,
       "CODIGO_PRODUTO",
       "11",
       {{"FRETE", 4}}},
      // Two installments: the item counts once, its term is the mean of 30 and 60 days.
      {"InstallmentsCountOnce",
       "prazo_parcelas",
       SalesQuery::Q_RelatorioSintetico,
       none,
       "CODIGO_PRODUTO",
       "9",
       {{"QUANTIDADE", 10},
        {"VENDA_BRUTA", 100},
        {"VENDA_LIQUIDA", 99.5},
        {"PRAZO_MEDIO", 45},
        {"PRAZO_MEDIO_GERAL", 45}}},
      {"InstallmentsAnalytic",
       "prazo_parcelas",
       SalesQuery::Q_Relatorio,
       none,
       "CODIGO_PRODUTO",
       "9",
       {{"QUANTIDADE", 10}, {"PRAZO_MEDIO", 45}, {"PRAZO_MEDIO_GERAL_AGENTE", 45}}},
      // Two identical items of one invoice both count.
      {"IdenticalItems",
       "itens_iguais",
       SalesQuery::Q_RelatorioSintetico,
       none,
       "CODIGO_PRODUTO",
       "10",
       {{"QUANTIDADE", 6}, {"VENDA_BRUTA", 120}, {"FRETE", 2}, {"VENDA_LIQUIDA", 118}, {"PRAZO_MEDIO", 30}}},
      {"IdenticalItemsAnalytic",
       "itens_iguais",
       SalesQuery::Q_Relatorio,
       none,
       "CODIGO_PRODUTO",
       "10",
       {{"QUANTIDADE", 6}, {"VENDA_BRUTA", 120}}},
      {"IdenticalItemsSummary",
       "itens_iguais",
       SalesQuery::Q_ResumoProduto,
       none,
       "CODIGO_PRODUTO",
       "10",
       {{"QUANTIDADE", 6}, {"VENDA_BRUTA", 120}, {"VENDA_LIQUIDA", 118}}},
      // Without date grouping the whole period is one date, 01/01/1800 (day -36522).
      {"DateGroupingOff",
       "agrupar_data",
       SalesQuery::Q_Relatorio,
       none,
       "CODIGO_PRODUTO",
       "9",
       {{"DATA_FATURAMENTO", -36522},
        {"QUANTIDADE", 30},
        {"VENDA_BRUTA", 300},
        {"QUANTIDADE_GERAL_DATA", 30},
        {"VENDA_BRUTA_GERAL_DATA", 300},
        {"TOTAL_VENDA_LIQUIDA_DATA", 300}}},
      {"DateGroupingOn",
       "agrupar_data",
       SalesQuery::Q_Relatorio,
       [](Filters& f) { f.agruparFaturamento = 1; },
       "VENDA_BRUTA",
       "200",
       {{"DATA_FATURAMENTO", 46092},
        {"VENDA_BRUTA_GERAL_DATA", 200},
        {"VENDA_BRUTA_GERAL", 300},
        {"TOTAL_VENDA_LIQUIDA_DATA", 200},
        {"TOTAL_VENDA_LIQUIDA_GERAL", 300},
        {"PESO_GERAL_DATA", 20}}},
      // Bonus shipments: listed with their category, gross, freight, ICMS and cost; no commission and no
      // net sale.
      {"BonusSynthetic",
       "bonificacao",
       SalesQuery::Q_DevolucaoSintetico,
       none,
       "DESCRICAO_TIPO",
       "BONIFICACAO",
       {{"QUANTIDADE", 5},
        {"PESO", 10},
        {"VENDA_BRUTA", 80},
        {"FRETE", 3},
        {"ICMS", 6},
        {"COMISSAO", 0},
        {"VENDA_LIQUIDA", 0},
        {"CUSTO_TOTAL", 40},
        {"PRECO", 8}}},
      {"BonusAnalytic",
       "bonificacao",
       SalesQuery::Q_Devolucoes,
       none,
       "DESCRICAO_TIPO",
       "BONIFICACAO",
       {{"DATA_MOVIMENTO", 46093},
        {"VENDA_BRUTA", 80},
        {"COMISSAO", 0},
        {"VENDA_LIQUIDA", 0},
        {"CUSTO_TOTAL", 40}}},
      {"BonusByCustomer",
       "bonificacao",
       SalesQuery::Q_DevolucaoSinteticoCliente,
       none,
       "DESCRICAO_CLIENTE",
       "1 - MERCADO BOM LTDA",
       {{"VENDA_BRUTA", 80}, {"COMISSAO", 0}, {"VENDA_LIQUIDA", 0}}},
      // The bonus in the period totals: gross 80 - freight 3 - ICMS 6.
      {"BonusPeriodTotals",
       "bonificacao",
       SalesQuery::Q_Total,
       [](Filters& f) { f.unidadeVendas = QStringLiteral("KG"); },
       "UNIDADE",
       "KG",
       {{"VENDA_BRUTA_GERAL_D", 80}, {"TOTAL_VENDA_LIQUIDA_GERAL_D", 71}, {"COMISSAO_GERAL_D", 0}}},
      // Returns: a KG item's base is the returned weight (5 kg); ST/IPI stays in the net sale and the
      // discount plays no part: 202 - freight 1 - (commission 1.5 + ICMS 3).
      {"ReturnSynthetic",
       "devolucao",
       SalesQuery::Q_DevolucaoSintetico,
       none,
       "CODIGO_PRODUTO",
       "9",
       {{"QUANTIDADE", 2},
        {"PESO", 5},
        {"VENDA_BRUTA", 202},
        {"STIPI", 2},
        {"VENDA_LIQUIDA", 196.5},
        {"CUSTO_TOTAL", 20},
        {"PRECO", 40.4},
        {"VENDA_LIQUIDA1", 39.3},
        {"PESO_MEDIO", 2.5},
        {"TOTAL_VENDA_LIQUIDA_GERAL", 196.5}}},
      {"ReturnAnalytic",
       "devolucao",
       SalesQuery::Q_Devolucoes,
       none,
       "CODIGO_PRODUTO",
       "9",
       {{"DATA_MOVIMENTO", 46096},
        {"VENDA_BRUTA", 202},
        {"VENDA_LIQUIDA", 196.5},
        {"PRECO", 40.4},
        {"VENDA_BRUTA_GERAL", 202},
        {"CUSTO_TOTAL_GERAL", 20}}},
      // Period totals: one row for the returns of both units, the returned 5 kg of product 9 and the
      // cancelled invoice's 3 units of product 11, against sales totals of cost 500, 100 units,
      // 200 kg, gross 1000, net 800, freight 50. Kilograms: gross 200 + ST/IPI 2 - discount 4, net
      // 198 - 1 - (1.5 + 3 + 2 + 4), cost 20; units: gross 90, net 90 - 1, cost 10 x 3. The unit
      // values go by the unit of the sales row, here the kilogram: per 5 kg returned, per 195 kg net.
      {"PeriodTotalsOfEveryUnit",
       "devolucao",
       SalesQuery::Q_Total,
       [](Filters& f) { f.unidadeVendas = QStringLiteral("KG"); },
       "UNIDADE",
       "KG",
       {{"QUANTIDADE_GERAL_D", 5},
        {"PESO_GERAL_D", 5},
        {"VENDA_BRUTA_GERAL_D", 288},
        {"CUSTO_TOTAL_GERAL_D", 50},
        {"TOTAL_VENDA_LIQUIDA_GERAL_D", 275.5},
        {"ICMS_GERAL_D", 3},
        {"DESCONTO_GERAL_D", 4},
        {"VENDA_LIQUIDA_UNI_GERAL_D", 55.1},  // 275.5 / 5 kg
        {"CUSTO_UNI_D", 10},
        {"LUCRO_TOTAL_D", 225.5},
        {"LUCRO_UNITARIO_D", 45.1},
        {"PERCENTUAL_LUCRO_TOTAL_GERAL_D", 78.299},  // 225.5 / 288
        {"CUSTO_TOTAL_GERAL_L", 450},
        {"PESO_GERAL_L", 195},
        {"QUANTIDADE_GERAL_L", 95},
        {"VENDA_BRUTA_GERAL_L", 712},
        {"TOTAL_VENDA_LIQUIDA_GERAL_L", 524.5},
        {"TOTAL_FRETE_GERAL_L", 48},
        {"VENDA_LIQUIDA_UNI_GERAL_L", 2.69},  // 524.5 / 195 kg = 2.68974
        {"CUSTO_UNI_L", 2.308},               // 450 / 195
        {"LUCRO_TOTAL_L", 74.5},
        {"LUCRO_UNITARIO_L", 0.382},                   // 74.5 / 195
        {"PERCENTUAL_LUCRO_TOTAL_GERAL_L", 10.463}}},  // 74.5 / 712 x 100
      // The same read by the unit: per 95 units net.
      {"PeriodTotalsByTheSalesUnit",
       "devolucao",
       SalesQuery::Q_Total,
       [](Filters& f) { f.unidadeVendas = QStringLiteral("UN"); },
       "UNIDADE",
       "UN",
       {{"QUANTIDADE_GERAL_D", 5},
        {"TOTAL_VENDA_LIQUIDA_GERAL_D", 275.5},
        {"QUANTIDADE_GERAL_L", 95},
        {"TOTAL_VENDA_LIQUIDA_GERAL_L", 524.5},
        {"VENDA_LIQUIDA_UNI_GERAL_L", 5.521},  // 524.5 / 95 units = 5.52105
        {"CUSTO_UNI_L", 4.737},                // 450 / 95
        {"LUCRO_UNITARIO_L", 0.784}}},         // 74.5 / 95
      // "Recupera ICMS" reaches the period totals too.
      {"PeriodTotalsRecuperaIcms",
       "devolucao",
       SalesQuery::Q_Total,
       [](Filters& f) {
         f.apurarIcms = 1;
         f.unidadeVendas = QStringLiteral("KG");
       },
       "UNIDADE",
       "KG",
       {{"ICMS_GERAL_D", 0}, {"TOTAL_VENDA_LIQUIDA_GERAL_D", 278.5}}},
      // Break texts of the analytic statement (state code 3: SP after EX and MS).
      {"BreakCustomer",
       "estado_ausente",
       SalesQuery::Q_Relatorio,
       none,
       "DESCRICAO_GRUPO_QUEBRA",
       "Cliente: 1 - BOM",
       {{"CODIGO_QUEBRA", 1}}},
      {"BreakState",
       "estado_ausente",
       SalesQuery::Q_Relatorio,
       [](Filters& f) { f.quebra = 1; },
       "DESCRICAO_GRUPO_QUEBRA",
       "Estado: SAO PAULO",
       {{"CODIGO_QUEBRA", 3}}},
      {"BreakCfop",
       "estado_ausente",
       SalesQuery::Q_Relatorio,
       [](Filters& f) { f.quebra = 2; },
       "DESCRICAO_GRUPO_QUEBRA",
       "Cfop: 5102",
       {{"CODIGO_QUEBRA", 5102}}},
      {"BreakAgent",
       "estado_ausente",
       SalesQuery::Q_Relatorio,
       [](Filters& f) { f.quebra = 3; },
       "DESCRICAO_GRUPO_QUEBRA",
       "Agente: 1 - AGENTE UM",
       {{"CODIGO_QUEBRA", 1}}},
      // Sales with no agent are an agent group of their own, with that group's sums.
      {"BreakWithoutAgent",
       "sem_agente",
       SalesQuery::Q_Relatorio,
       [](Filters& f) { f.quebra = 3; },
       "CODIGO_PRODUTO",
       "10",
       {{"CODIGO_QUEBRA", kNull},
        {"VENDA_BRUTA_GERAL_AGENTE", 200},
        {"VENDA_BRUTA_GERAL_DATA", 300},
        {"VENDA_BRUTA_GERAL", 300}}},
  };
  return cases;
}

std::vector<Row> run(const char* fixture, SalesQuery query, const std::function<void(Filters&)>& change,
                     test::Backend backend) {
  SalesTestDatabase db({QString::fromLatin1(fixture)}, backend);
  Filters filters;
  filters.totaisVendas = {{QStringLiteral("CUSTO_TOTAL_GERAL_V"), 500},
                          {QStringLiteral("QUANTIDADE_GERAL_V"), 100},
                          {QStringLiteral("PESO_GERAL_V"), 200},
                          {QStringLiteral("VENDA_BRUTA_GERAL_V"), 1000},
                          {QStringLiteral("TOTAL_VENDA_LIQUIDA_GERAL_V"), 800},
                          {QStringLiteral("FRETE_GERAL_V"), 50}};
  change(filters);
  return db.run(query, filters);
}

class SalesFigures : public testing::TestWithParam<std::tuple<FigureCase, test::Backend>> {};

TEST_P(SalesFigures, MatchHandWorkedValues) {
  const auto& [c, backend] = GetParam();
  const std::vector<Row> rows = run(c.fixture, c.query, c.filters, backend);
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) {
    return r.value(QString::fromLatin1(c.keyColumn)).toString() == QString::fromUtf8(c.keyValue);
  });
  ASSERT_NE(row, rows.end()) << "no row with " << c.keyColumn << " = " << c.keyValue;
  for (const Figure& f : c.figures) {
    const QString column = QString::fromLatin1(f.column);
    ASSERT_TRUE(row->contains(column)) << f.column;
    const data::Variant value = row->value(column);
    if (std::isnan(f.value)) {
      EXPECT_TRUE(value.isNull()) << f.column << " = " << value.toString().toStdString();
    } else {
      EXPECT_FALSE(value.isNull()) << f.column;
      EXPECT_NEAR(value.toDouble(), f.value, 1e-9) << f.column;
    }
  }
}

DM_INSTANTIATE_CASES_ON_EVERY_BACKEND(SalesFigures, figureCases());

// Which rows a statement lists, in its order, read from one column.
struct ListingCase {
  const char* name;
  const char* fixture;
  SalesQuery query;
  std::function<void(Filters&)> filters;
  const char* column;
  QStringList values;
};

const std::vector<ListingCase>& listingCases() {
  static const std::vector<ListingCase> cases = {
      // The product summary orders by the code as text, the synthetic statement by its number.
      {"SummaryOrdersCodeAsText",
       "kg_base",
       SalesQuery::Q_ResumoProduto,
       none,
       "CODIGO_PRODUTO",
       {"10", "9"}},
      {"SyntheticOrdersCodeAsNumber",
       "kg_base",
       SalesQuery::Q_RelatorioSintetico,
       none,
       "CODIGO_PRODUTO",
       {"9", "10"}},
      // A customer whose state the state table lacks drops out of the analytic statement only.
      {"MissingStateAnalytic", "estado_ausente", SalesQuery::Q_Relatorio, none, "CODIGO_PRODUTO", {"10"}},
      {"MissingStateSynthetic",
       "estado_ausente",
       SalesQuery::Q_RelatorioSintetico,
       none,
       "CODIGO_PRODUTO",
       {"9", "10"}},
      {"MissingStateByCustomer",
       "estado_ausente",
       SalesQuery::Q_RelatorioSinteticoCliente,
       none,
       "DESCRICAO_CLIENTE",
       {"1 - BOM", "3 - SEMUF"}},
      {"MissingStateSummary", "estado_ausente", SalesQuery::Q_ResumoProduto, none, "CODIGO_PRODUTO", {"10"}},
      // Date grouping on: one row per billing date, in date order.
      {"DateGroupingOnRows",
       "agrupar_data",
       SalesQuery::Q_Relatorio,
       [](Filters& f) { f.agruparFaturamento = 1; },
       "VENDA_BRUTA",
       {"100", "200"}},
      // Returns of nothing (quantity and weight 0) and returns on a cancelled invoice are left out.
      {"ReturnsListed", "devolucao", SalesQuery::Q_DevolucaoSintetico, none, "CODIGO_PRODUTO", {"9"}},
      {"ReturnsListedAnalytic", "devolucao", SalesQuery::Q_Devolucoes, none, "CODIGO_PRODUTO", {"9"}},
      {"ReturnsListedByCustomer",
       "devolucao",
       SalesQuery::Q_DevolucaoSinteticoCliente,
       none,
       "CODIGO_PRODUTO",
       {"9"}},
      // The kinds, and the movement date the layout filters the analytic returns on, as text.
      {"ReturnKind", "devolucao", SalesQuery::Q_DevolucaoSintetico, none, "DESCRICAO_TIPO", {"DEVOLUÇÃO"}},
      {"BonusKind", "bonificacao", SalesQuery::Q_DevolucaoSintetico, none, "DESCRICAO_TIPO", {"BONIFICACAO"}},
      {"ReturnMovementDate", "devolucao", SalesQuery::Q_Devolucoes, none, "DATA_MOVIMENTO", {"15/03/2026"}},
      // Returns are not sales.
      {"ReturnsAreNotSales", "devolucao", SalesQuery::Q_RelatorioSintetico, none, "CODIGO_PRODUTO", {}},
      // Sales only, transfers only, both.
      {"SalesOnly", "transferencia", SalesQuery::Q_RelatorioSintetico, none, "CODIGO_PRODUTO", {"9"}},
      {"TransfersOnly",
       "transferencia",
       SalesQuery::Q_RelatorioSintetico,
       [](Filters& f) { f.vendas = 1; },
       "CODIGO_PRODUTO",
       {"10"}},
      {"SalesAndTransfers",
       "transferencia",
       SalesQuery::Q_RelatorioSintetico,
       [](Filters& f) { f.vendas = 2; },
       "CODIGO_PRODUTO",
       {"9", "10"}},
      // A cost warehouse that does not exist yields nothing.
      {"UnknownWarehouse",
       "kg_base",
       SalesQuery::Q_RelatorioSintetico,
       [](Filters& f) { f.almoxarifado = 99; },
       "CODIGO_PRODUTO",
       {}},
  };
  return cases;
}

class SalesListings : public testing::TestWithParam<std::tuple<ListingCase, test::Backend>> {};

TEST_P(SalesListings, ListRowsInOrder) {
  const auto& [c, backend] = GetParam();
  QStringList values;
  for (const Row& row : run(c.fixture, c.query, c.filters, backend)) {
    values << row.value(QString::fromLatin1(c.column)).toString();
  }
  EXPECT_EQ(values, c.values);
}

DM_INSTANTIATE_CASES_ON_EVERY_BACKEND(SalesListings, listingCases());

}  // namespace
}  // namespace salestest

// Figures of the billing-based statement's queries on small fixtures, each worked out by hand from
// the fixture's rows (tests/fixtures/billing). Costs: product 9 costs 4 a kilogram, product 10 20 a
// unit; the dollar is quoted at 5 reais.
#include "BillingTestDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using statements::billing::BillingQuery;

namespace billingtest {
namespace {

constexpr double kNull = std::numeric_limits<double>::quiet_NaN();  // an empty cell

struct Figure {
  const char* column;
  double value;  // kNull: the cell is null
};

struct FigureCase {
  const char* name;
  QStringList fixtures;
  BillingQuery query;
  std::function<void(Filters&)> filters;  // changes from the window's defaults
  const char* key;                        // "COLUMN=value,COLUMN=value": the row these read
  std::vector<Figure> figures;
};

void none(Filters&) {}

void convertByDate(Filters& f) {
  f.converter = true;
  f.dataCotacao = day(2026, 3, 10);
}

// The eleven sales totals of the analytic statement that the period totals take.
void salesTotals(Filters& f) {
  f.totaisVendas = {{"CUSTO_TOTAL_GERAL_V", 188},
                    {"QUANTIDADE_GERAL_V", 15},
                    {"PESO_GERAL_V", 35},
                    {"VENDA_BRUTA_GERAL_V", 393},
                    {"COMISSAO_GERAL_V", 3.5},
                    {"ICMS_GERAL_V", 16},
                    {"STIPI_GERAL_V", 3},
                    {"PIS_COFINS_GERAL_V", 3},
                    {"DESCONTO_GERAL_V", 4},
                    {"DESPESAS_ACESSORIAS_GERAL_V", 3},
                    {"TOTAL_VENDA_LIQUIDA_GERAL_V", 353.5}};
}

const std::vector<FigureCase>& figureCases() {
  static const std::vector<FigureCase> cases = {
      // Filter mode, reais: invoices 1 and 3 (product 9: 258 + 30; product 10: 105); the cancelled
      // invoice, the transfer and the dollar invoice are left out.
      {"SyntheticProduct",
       {"vendas"},
       BillingQuery::Q_RelatorioSintetico,
       none,
       "CODIGO_PRODUTO=9",
       {{"QUANTIDADE", 11},
        {"PESO", 27},
        {"PESO_MEDIO", 2.45},  // 27 / 11 = 2.4545
        {"VENDA_BRUTA", 288},
        {"PRECO", 10.67},  // 288 / 27 kg = 10.6667
        {"COMISSAO", 2.5},
        {"ICMS", 12},
        {"DESCONTO", 4},
        {"CUSTO", 4},
        {"CUSTO_TOTAL", 108},
        {"VENDA_LIQUIDA", 258.5},  // 228.5 + 30
        {"TOTAL_VENDA_LIQUIDA", 258.5},
        {"APURACAO", 150.5},
        {"PERC_LIQUIDO_ITEM", 150.5 / 288 * 100},
        {"PRAZO_MEDIO", 45}}},  // invoice 1's titles of 30 and 60 days; invoice 3 has none
      {"SyntheticOverall",
       {"vendas"},
       BillingQuery::Q_RelatorioSintetico,
       none,
       "CODIGO_PRODUTO=9",
       {{"QUANTIDADE_GERAL", 15},
        {"PESO_GERAL", 35},
        {"PESO_MEDIO_GERAL", 2.33},  // 35 / 15
        {"VENDA_BRUTA_GERAL", 393},
        {"PRECO_GERAL", 12.68},  // 393 / (27 kg + 4 units) = 12.677
        {"COMISSAO_GERAL", 3.5},
        {"CUSTO_TOTAL_GERAL", 188},
        {"CUSTO_GERAL", 188.0 / 35},  // by the row's kilograms
        {"TOTAL_VENDA_LIQUIDA_GERAL", 353.5},
        {"APURACAO_GERAL", 165.5},
        {"PERC_LIQUIDA", 353.5 / 393 * 100},
        {"PORCENTAGEM_CUSTO", (393.0 - 188) / 188 * 100},
        {"PERC_MARGEM", 165.5 / 393 * 100},
        {"PERC_APURACAO_GERAL", 165.5 / 393 * 100},
        {"PRAZO_MEDIO_GERAL", 45}}},
      // Convert mode at the quote of 10/03: the dollar invoice joins as its own row, 20 x 5.
      {"ConvertByDate",
       {"vendas"},
       BillingQuery::Q_RelatorioSintetico,
       convertByDate,
       "CODIGO_PRODUTO=10,MOEDA_ITEM=2",
       {{"VENDA_BRUTA", 100}, {"CUSTO_TOTAL", 200}, {"VENDA_LIQUIDA", 100}, {"VENDA_BRUTA_GERAL", 493}}},
      // Filter mode in dollars: only the dollar invoice, as stored.
      {"FilterDollar",
       {"vendas"},
       BillingQuery::Q_RelatorioSintetico,
       [](Filters& f) { f.moeda = 2; },
       "CODIGO_PRODUTO=10",
       {{"VENDA_BRUTA", 20}, {"VENDA_BRUTA_GERAL", 20}, {"PRECO", 10}}},
      // Into dollars at a typed quote of 4 reais: reais count a quarter; 258.5 / 4 = 64.625 rounds up.
      {"ConvertByValue",
       {"vendas"},
       BillingQuery::Q_RelatorioSintetico,
       [](Filters& f) {
         f.converter = true;
         f.moeda = 2;
         f.valorCotacao = 4;
       },
       "CODIGO_PRODUTO=9",
       {{"VENDA_BRUTA", 72},
        {"CUSTO_TOTAL", 27},
        {"VENDA_LIQUIDA", 64.63},
        {"VENDA_BRUTA_GERAL", 72 + 26.25 + 20}}},
      // Paraguay: the national currency in whole units, the dollar's prices to three places.
      {"WholeUnitsInTheNationalCurrency",
       {"paraguai"},
       BillingQuery::Q_RelatorioSintetico,
       none,
       "CODIGO_PRODUTO=10",
       {{"VENDA_BRUTA", 101},
        {"PRECO", 34},
        {"DESCONTO", 0},
        {"VENDA_LIQUIDA", 101},
        {"TOTAL_VENDA_LIQUIDA", 101}}},
      {"DollarPricesToThreePlaces",
       {"paraguai"},
       BillingQuery::Q_RelatorioSintetico,
       [](Filters& f) { f.moeda = 2; },
       "CODIGO_PRODUTO=10",
       {{"VENDA_BRUTA", 10}, {"PRECO", 3.333}}},
      // Converted into dollars at 4 the national item still rounds to whole units: 100.6 / 4 = 25.15.
      {"WholeUnitsAfterConversion",
       {"paraguai"},
       BillingQuery::Q_RelatorioSintetico,
       [](Filters& f) {
         f.converter = true;
         f.moeda = 2;
         f.valorCotacao = 4;
       },
       "CODIGO_PRODUTO=10,MOEDA_ITEM=1",
       {{"VENDA_BRUTA", 25}, {"PRECO", 8}}},  // 25.15 / 3 = 8.38
      // A price complement without quantity counts one unit and one kilogram.
      {"ComplementNote",
       {"complemento"},
       BillingQuery::Q_RelatorioSintetico,
       none,
       "CODIGO_PRODUTO=10",
       {{"QUANTIDADE", 1}, {"PESO", 1}, {"PRECO", 10}, {"CUSTO_TOTAL", 20}, {"VENDA_LIQUIDA", 10}}},
      // Nothing sold at no value: the ratios over zero totals are empty, the guarded ones 0.
      {"ZeroTotalsSynthetic",
       {"zerado"},
       BillingQuery::Q_RelatorioSintetico,
       none,
       "CODIGO_PRODUTO=10",
       {{"PRECO", 0},
        {"CUSTO", 0},
        {"VENDA_LIQUIDA", 0},
        {"PESO_MEDIO_GERAL", 0},
        {"PERC_LIQUIDA", 0},
        {"PORCENTAGEM_CUSTO", 0},
        {"PERC_LIQUIDO_ITEM", 0},
        {"PRECO_GERAL", kNull},
        {"CUSTO_GERAL", kNull},
        {"PERC_MARGEM", kNull},
        {"PERC_APURACAO_GERAL", kNull},
        {"PRAZO_MEDIO_GERAL", kNull}}},
      // Head office "A": the head office and its branch, in reais only invoice 1.
      {"HeadOffice",
       {"vendas"},
       BillingQuery::Q_RelatorioSintetico,
       [](Filters& f) { f.matriz = QStringLiteral("A"); },
       "CODIGO_PRODUTO=9",
       {{"VENDA_BRUTA", 258}, {"VENDA_BRUTA_GERAL", 363}}},
      {"HeadOfficeConverted",
       {"vendas"},
       BillingQuery::Q_RelatorioSintetico,
       [](Filters& f) {
         convertByDate(f);
         f.matriz = QStringLiteral("A");
       },
       "CODIGO_PRODUTO=9",
       {{"VENDA_BRUTA", 258}, {"VENDA_BRUTA_GERAL", 463}}},
      // IN-clause lists: company 2, line SECOS (sequence 2), price table 102 (sequence 2).
      {"CompanyList",
       {"vendas"},
       BillingQuery::Q_RelatorioSintetico,
       [](Filters& f) { f.empresas = {2}; },
       "CODIGO_PRODUTO=9",
       {{"VENDA_BRUTA", 30}, {"VENDA_BRUTA_GERAL", 30}}},
      {"LineList",
       {"vendas"},
       BillingQuery::Q_RelatorioSintetico,
       [](Filters& f) { f.linhas = {2}; },
       "CODIGO_PRODUTO=10",
       {{"VENDA_BRUTA", 105}, {"VENDA_BRUTA_GERAL", 105}}},
      {"PriceTableList",
       {"vendas"},
       BillingQuery::Q_RelatorioSintetico,
       [](Filters& f) {
         convertByDate(f);
         f.tabelas = {2};
       },
       "CODIGO_PRODUTO=10",
       {{"VENDA_BRUTA", 100}, {"VENDA_BRUTA_GERAL", 100}}},
      // Shown price tables split the product: table 101 (invoice 1) and none (invoice 3).
      {"PriceTableShown",
       {"vendas"},
       BillingQuery::Q_RelatorioSintetico,
       [](Filters& f) { f.listaTabelaPreco = 1; },
       "CODIGO_PRODUTO=9,NUMERO_TABELA=101",
       {{"VENDA_BRUTA", 258}, {"VENDA_BRUTA_GERAL", 393}}},
      {"TransfersOnly",
       {"vendas"},
       BillingQuery::Q_RelatorioSintetico,
       [](Filters& f) { f.vendas = 1; },
       "CODIGO_PRODUTO=10",
       {{"VENDA_BRUTA", 50}, {"VENDA_BRUTA_GERAL", 50}}},
      // Period totals: the returns at their full returned quantity (weight break too) and the bonus.
      // Returned gross less discount 49 + 60 + 20; nets 42 + 60 + 20; costs 20 + 60 + 8.
      {"PeriodTotals",
       {"vendas", "devolucoes"},
       BillingQuery::Q_Total,
       salesTotals,
       "",
       {{"QUANTIDADE_GERAL_D", 6},
        {"PESO_GERAL_D", 13},
        {"PESO_MEDIO_D", 2.17},  // 13 / 6
        {"VENDA_BRUTA_GERAL_D", 129},
        {"COMISSAO_GERAL_D", 1},
        {"ICMS_GERAL_D", 3},
        {"STIPI_GERAL_D", 2},
        {"DESCONTO_GERAL_D", 4},
        {"CUSTO_TOTAL_GERAL_D", 88},
        {"TOTAL_VENDA_LIQUIDA_GERAL_D", 122},
        {"VENDA_BRUTA_GERAL_L", 264},
        {"QUANTIDADE_GERAL_L", 9},
        {"PESO_MEDIO_L", 2.44},  // 22 / 9
        {"CUSTO_TOTAL_GERAL_L", 100},
        {"TOTAL_VENDA_LIQUIDA_GERAL_L", 231.5},
        {"DESCONTO_GERAL_L", 0},
        {"MARGEM_CONTIBUICAO_D", 34},
        {"PERC_MARGEM_CONTIBUICAO_D", 26.36},  // 34 / 129
        {"MARGEM_CONTIBUICAO_L", 131.5},
        {"PERC_MARGEM_CONTIBUICAO_L", 49.81}}},  // 131.5 / 264
      // Without returns or sales the one row holds zeros.
      {"PeriodTotalsEmpty",
       {},
       BillingQuery::Q_Total,
       [](Filters& f) {
         salesTotals(f);
         for (auto it = f.totaisVendas.begin(); it != f.totaisVendas.end(); ++it) it.value() = 0;
       },
       "",
       {{"VENDA_BRUTA_GERAL_D", 0},
        {"TOTAL_VENDA_LIQUIDA_GERAL_L", 0},
        {"PESO_MEDIO_L", 0},
        {"PERC_MARGEM_CONTIBUICAO_D", 0},
        {"PERC_MARGEM_CONTIBUICAO_L", 0}}},
  };
  return cases;
}

bool rowMatches(const Row& row, const QString& key) {
  for (const QString& part : key.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QString column = part.section(QLatin1Char('='), 0, 0);
    if (row.value(column).toString() != part.section(QLatin1Char('='), 1)) return false;
  }
  return true;
}

std::vector<Row> run(const QStringList& fixtures, BillingQuery query,
                     const std::function<void(Filters&)>& change) {
  const std::unique_ptr<Database> db = billingDatabase(fixtures);
  Filters filters;
  change(filters);
  return run(*db, query, filters);
}

class BillingFigures : public testing::TestWithParam<FigureCase> {};

TEST_P(BillingFigures, MatchHandWorkedValues) {
  const FigureCase& c = GetParam();
  const std::vector<Row> rows = run(c.fixtures, c.query, c.filters);
  const QString key = QString::fromLatin1(c.key);
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return rowMatches(r, key); });
  ASSERT_NE(row, rows.end()) << "no row with " << c.key;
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

INSTANTIATE_TEST_SUITE_P(Fixtures, BillingFigures, testing::ValuesIn(figureCases()),
                         [](const testing::TestParamInfo<FigureCase>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
}  // namespace billingtest

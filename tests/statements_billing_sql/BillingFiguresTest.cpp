// Figures of the billing-based statement's queries on small fixtures, each worked out by hand from
// the fixture's rows (tests/fixtures/billing), on the embedded database and on the server alike.
// Costs: product 9 costs 4 a kilogram, product 10 20 a unit; the dollar is quoted at 5 reais.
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
      // Convert mode at the quote of 10/03: the dollar invoice joins as its own row, 20 x 5; its cost
      // is already in reais, 2 units at 20.
      {"ConvertByDate",
       {"vendas"},
       BillingQuery::Q_RelatorioSintetico,
       convertByDate,
       "CODIGO_PRODUTO=10,MOEDA_ITEM=2",
       {{"VENDA_BRUTA", 100}, {"CUSTO_TOTAL", 40}, {"VENDA_LIQUIDA", 100}, {"VENDA_BRUTA_GERAL", 493}}},
      // The average cost is in reais whatever the item's currency; the statement shows it in its own
      // currency (tests/fixtures/billing/custo_dolar.sql). Filtering dollars, each item at its billing
      // date's quote: 2 units at 20 / 5 and 1 at 20 / 4.
      {"CostInTheFilteredCurrency",
       {"custo_dolar"},
       BillingQuery::Q_RelatorioSintetico,
       [](Filters& f) { f.moeda = 2; },
       "CODIGO_PRODUTO=10",
       {{"VENDA_BRUTA", 32},
        {"CUSTO_TOTAL", 13},
        {"CUSTO", 4.3333},  // 13 / 3 units
        {"APURACAO", 19},
        {"CUSTO_TOTAL_GERAL", 13}}},
      // Converting into dollars every cost takes the chosen quote: of 10/03 (5), or typed (4).
      {"CostConvertedAtTheQuoteOfTheDay",
       {"custo_dolar"},
       BillingQuery::Q_RelatorioSintetico,
       [](Filters& f) {
         convertByDate(f);
         f.moeda = 2;
       },
       "CODIGO_PRODUTO=10,MOEDA_ITEM=2",
       {{"VENDA_BRUTA", 32}, {"CUSTO", 4}, {"CUSTO_TOTAL", 12}}},
      {"CostConvertedAtATypedQuote",
       {"custo_dolar"},
       BillingQuery::Q_RelatorioSintetico,
       [](Filters& f) {
         f.converter = true;
         f.moeda = 2;
         f.valorCotacao = 4;
       },
       "CODIGO_PRODUTO=10,MOEDA_ITEM=2",
       {{"VENDA_BRUTA", 32}, {"CUSTO", 5}, {"CUSTO_TOTAL", 15}}},
      // Into reais at the quote of 20/03 the sales count 4 reais a dollar and the cost stays 20 a unit.
      {"CostOfForeignItemsConvertedIntoReais",
       {"custo_dolar"},
       BillingQuery::Q_RelatorioSintetico,
       [](Filters& f) {
         f.converter = true;
         f.dataCotacao = day(2026, 3, 20);
       },
       "CODIGO_PRODUTO=10,MOEDA_ITEM=2",
       {{"VENDA_BRUTA", 128}, {"CUSTO", 20}, {"CUSTO_TOTAL", 60}, {"APURACAO", 68}}},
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
      // The analytic statement: invoice 1's product 10 on 10/03, agent 1 (who sold 363 that day at a
      // cost of 180, net 228.5 + 95).
      {"AnalyticGroup",
       {"vendas"},
       BillingQuery::Q_Relatorio,
       none,
       "CODIGO_PRODUTO=10,NUMERO_NOTA_FISCAL=1001",
       {{"QUANTIDADE", 4},
        {"VENDA_BRUTA", 105},
        {"PRECO", 26.25},
        {"CUSTO", 20},
        {"CUSTO_TOTAL", 80},
        {"COMISSAO", 1},
        {"VENDA_LIQUIDA", 95},
        {"TOTAL_VENDA_LIQUIDA", 95},
        {"APURACAO", 15},
        {"PERC_LIQUIDO_ITEM", 15.0 / 105 * 100},
        {"PRAZO_MEDIO", 45}}},
      {"AnalyticAgentAndDate",
       {"vendas"},
       BillingQuery::Q_Relatorio,
       none,
       "CODIGO_PRODUTO=10,NUMERO_NOTA_FISCAL=1001",
       {{"VENDA_BRUTA_GERAL_AGENTE", 363},
        {"QUANTIDADE_GERAL_AGENTE", 14},
        {"PESO_MEDIO_GERAL_AGENTE", 2.36},  // 33 kg / 14
        {"PRECO_GERAL_AGENTE", 12.52},      // 363 / (25 kg + 4 units)
        {"COMISSAO_GERAL_AGENTE", 3.5},
        {"CUSTO_TOTAL_GERAL_AGENTE", 180},
        {"CUSTO_GERAL_AGENTE", 180.0 / 14},  // by the row's units
        {"VENDA_LIQUIDA_AGENTE", 323.5},
        {"APURACAO_GERAL_AGENTE", 143.5},
        {"PERC_GERAL_AGENTE", 143.5 / 363 * 100},
        {"PERCENTUAL", 143.5 / 363 * 100},
        {"PERC_TOTAL_VENDA_LIQ_AGENTE", 323.5 / 363 * 100},
        {"PORCENTAGEM_CUSTO_AGENTE", 183.0 / 180 * 100},
        {"TOTAL_VENDA_LIQUIDA_DATA", 323.5},
        {"VENDA_BRUTA_GERAL_DATA", 363},
        {"COMISSAO_GERAL_DATA", 3.5},
        {"TOTAL_VENDA_LIQUIDA_GERAL", 353.5},
        {"VENDA_BRUTA_GERAL", 393},
        {"APURACAO_GERAL", 165.5},
        {"PERC_MARGEM", 165.5 / 393 * 100},
        {"PRAZO_MEDIO_GERAL_AGENTE", 45},
        {"PRAZO_MEDIO_GERAL", 45}}},
      // Invoice 3 (12/03) has no receivable titles: no payment term of its own.
      {"AnalyticOtherDate",
       {"vendas"},
       BillingQuery::Q_Relatorio,
       none,
       "NUMERO_NOTA_FISCAL=2001",
       {{"VENDA_BRUTA_GERAL_DATA", 30},
        {"APURACAO_GERAL_DATA", 22},
        {"PERC_GERAL_DATA", 22.0 / 30 * 100},
        {"PRAZO_MEDIO", kNull},
        {"PRAZO_MEDIO_GERAL_DATA", kNull},
        {"PRAZO_MEDIO_GERAL", 45}}},
      // Sales with no agent are an agent group of their own, with that group's sums.
      {"AnalyticWithoutAgent",
       {"sem_agente"},
       BillingQuery::Q_Relatorio,
       none,
       "NUMERO_NOTA_FISCAL=3002",
       {{"VENDA_BRUTA_GERAL_AGENTE", 50}, {"VENDA_BRUTA_GERAL_DATA", 80}, {"VENDA_BRUTA_GERAL", 80}}},
      {"AnalyticZeroTotals",
       {"zerado"},
       BillingQuery::Q_Relatorio,
       none,
       "CODIGO_PRODUTO=10",
       {{"PERC_LIQUIDO_ITEM", kNull},
        {"PERC_GERAL_AGENTE", kNull},
        {"PERC_GERAL_DATA", kNull},
        {"PRECO_GERAL", kNull},
        {"PRECO_GERAL_AGENTE", 0},
        {"PERCENTUAL", 0},
        {"PORCENTAGEM_CUSTO_AGENTE", 0},
        {"PESO_MEDIO_GERAL_AGENTE", 0}}},
      // Per customer: customer 1 bought both products (363, cost 180, net 323.5).
      {"ByCustomer",
       {"vendas"},
       BillingQuery::Q_RelatorioSinteticoCliente,
       none,
       "DESCRICAO_CLIENTE=1 - BOM,CODIGO_PRODUTO=9",
       {{"VENDA_BRUTA", 258},
        {"VENDA_BRUTA_CLIENTE", 363},
        {"QUANTIDADE_CLIENTE", 14},
        {"PESO_MEDIO_CLIENTE", 2.36},
        {"PRECO_CLIENTE", 12.52},
        {"COMISSAO_CLIENTE", 3.5},
        {"CUSTO_TOTAL_CLIENTE", 180},
        {"CUSTO_CLIENTE", 180.0 / 33},  // by the row's kilograms
        {"PORCENTAGEM_CUSTO_CLIENTE", 183.0 / 180 * 100},
        {"PERC_LIQUIDA_CLIENTE", 323.5 / 393 * 100},
        {"APURACAO_CLIENTE", 143.5},
        {"PERC_LIQUIDO_CLIENTE", 143.5 / 363 * 100},
        {"TOTAL_VENDA_LIQUIDA_CLIENTE", 323.5},
        {"PRAZO_MEDIO_GERAL_CLIENTE", 45},
        {"TOTAL_VENDA_LIQUIDA_GERAL", 353.5},
        {"PERC_LIQUIDO_GERAL", 165.5 / 393 * 100}}},
      {"ByCustomerWithoutTerms",
       {"vendas"},
       BillingQuery::Q_RelatorioSinteticoCliente,
       none,
       "DESCRICAO_CLIENTE=3 - OUTRO",
       {{"VENDA_BRUTA_CLIENTE", 30}, {"PRAZO_MEDIO_GERAL_CLIENTE", kNull}, {"PRAZO_MEDIO", kNull}}},
      // Returns: the damaged return keeps ST and discount in its net, the weight break counts no
      // pieces and so no base, the bonus nets its value. Overall net as sales count it: 42 + 0 + 20.
      {"ReturnDamaged",
       {"devolucoes"},
       BillingQuery::Q_DevolucaoSintetico,
       none,
       "MOTIVO_DEVOLUCAO_BO=AVARIA NO TRANSPORTE",
       {{"QUANTIDADE", 2},
        {"PESO", 5},
        {"PRECO", 10.6},  // 53 / 5 kg
        {"VENDA_BRUTA", 53},
        {"COMISSAO", 1},
        {"ICMS", 3},
        {"STIPI", 2},
        {"CUSTO_TOTAL", 20},
        {"VENDA_LIQUIDA", 48},
        {"TOTAL_VENDA_LIQUIDA", 48},
        {"QUANTIDADE_GERAL", 3},
        {"PESO_GERAL", 13},
        {"PESO_MEDIO_GERAL", 1.5},  // (2.5 + 0 + 2) / 3
        {"VENDA_BRUTA_GERAL", 133},
        {"CUSTO_TOTAL_GERAL", 28},
        {"TOTAL_VENDA_LIQUIDA_GERAL", 62},
        {"BONIFICACAO", 0}}},
      {"ReturnWeightBreak",
       {"devolucoes"},
       BillingQuery::Q_DevolucaoSintetico,
       none,
       "MOTIVO_DEVOLUCAO_BO=QUEBRA DE PESO",
       {{"QUANTIDADE", 0}, {"PESO", 6}, {"VENDA_BRUTA", 60}, {"VENDA_LIQUIDA", 0}, {"CUSTO_TOTAL", 0}}},
      {"ReturnBonus",
       {"devolucoes"},
       BillingQuery::Q_DevolucaoSintetico,
       none,
       "TIPO_DEVOLUCAO=99,DESCRICAO_TIPO=BONIFICACAO,MOTIVO_DEVOLUCAO_BO=BONIFICACAO",
       {{"QUANTIDADE", 1}, {"COMISSAO", 0}, {"VENDA_LIQUIDA", 20}, {"CUSTO_TOTAL", 8}}},
      {"ReturnWithoutMotiveBreak",
       {"devolucoes"},
       BillingQuery::Q_DevolucaoSintetico,
       [](Filters& f) { f.quebraMotivo = 0; },
       "DESCRICAO_TIPO=DEVOLUÇÃO,CODIGO_PRODUTO=9,MOTIVO_DEVOLUCAO_BO=",
       {{"VENDA_LIQUIDA", 48}}},
      // A return without a known commission still nets its value.
      {"ReturnWithoutCommission",
       {"devolucao_sem_comissao"},
       BillingQuery::Q_DevolucaoSintetico,
       none,
       "CODIGO_PRODUTO=9",
       {{"VENDA_LIQUIDA", 19}, {"COMISSAO", 0}}},
      {"ReturnsByCustomer",
       {"devolucoes"},
       BillingQuery::Q_DevolucaoSinteticoCliente,
       none,
       "DESCRICAO_CLIENTE=1 - MERCADO BOM LTDA,TIPO_DEVOLUCAO=D,CODIGO_PRODUTO=9",
       {{"VENDA_LIQUIDA", 48}, {"COMISSAO", 1}, {"TOTAL_VENDA_LIQUIDA_GERAL", 68}}},  // 48 + 0 + 20
      // Line summary: FRIOS billed 288 (net 258.5) and got back 53 + 20 (net as sales 42 + 20).
      {"LineSummary",
       {"vendas", "devolucoes"},
       BillingQuery::Q_ResumoFaturamento,
       none,
       "DESCRICAO_LINHA=FRIOS",
       {{"QUANTIDADE_FAT", 11},
        {"PESO_FAT", 27},
        {"TOTAL_VENDA_BRUTA_FAT", 288},
        {"TOTAL_VENDA_FAT", 258.5},
        {"QUANTIDADE_DEV", 3},
        {"PESO_DEV", 7},
        {"TOTAL_VENDA_BRUTA_DEV", 73},
        {"TOTAL_VENDA_DEV", 62},
        {"QUANTIDADE_LIQUIDA", 8},
        {"PESO_LIQUIDO", 20},
        {"TOTAL_VENDA_BRUTA", 215},
        {"TOTAL_VENDA_LIQUIDA", 196.5},
        {"TOTAL_MEDIO_BRUTO", 10.75},                 // 215 / 20 kg
        {"TOTAL_MEDIO_BRUTO_GERAL", 260.0 / 22}}},    // (215 + 45) / (20 + 2)
      // SECOS: the weight-break return counts its 3 units here.
      {"LineSummaryWeightBreak",
       {"vendas", "devolucoes"},
       BillingQuery::Q_ResumoFaturamento,
       none,
       "DESCRICAO_LINHA=SECOS",
       {{"QUANTIDADE_DEV", 3}, {"TOTAL_VENDA_DEV", 60}, {"TOTAL_VENDA_LIQUIDA", 35}, {"TOTAL_MEDIO_BRUTO", 22.5}}},
      // "Somente Resumo": the returned net is the product's returns net, 48 + 20.
      {"SummaryOnly",
       {"vendas", "devolucoes"},
       BillingQuery::Q_RelatorioSomenteResumo,
       none,
       "DESCRICAO_LINHA=FRIOS",
       {{"TOTAL_VENDA_FAT", 258.5}, {"TOTAL_VENDA_DEV", 68}, {"TOTAL_VENDA_LIQUIDA", 190.5}, {"UTILIZA_QUEBRA_MOTIVO", 1}}},
      // Returns without sales: a negative net weight gives no average.
      {"SummaryReturnsOnly",
       {"devolucoes"},
       BillingQuery::Q_RelatorioSomenteResumo,
       none,
       "DESCRICAO_LINHA=FRIOS",
       {{"TOTAL_VENDA_FAT", 0}, {"PESO_LIQUIDO", -7}, {"TOTAL_MEDIO_BRUTO", 0}, {"TOTAL_MEDIO_BRUTO_GERAL", 0}}},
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
      // The returns of customer 1 are not in region 2.
      {"PeriodTotalsRegion",
       {"vendas", "devolucoes"},
       BillingQuery::Q_Total,
       [](Filters& f) {
         salesTotals(f);
         f.regiao = 2;
       },
       "",
       {{"VENDA_BRUTA_GERAL_D", 0}, {"VENDA_BRUTA_GERAL_L", 393}}},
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
                     const std::function<void(Filters&)>& change, test::Backend backend) {
  const std::unique_ptr<Database> db = billingDatabase(fixtures, backend);
  Filters filters;
  change(filters);
  return run(*db, query, filters);
}

class BillingFigures : public testing::TestWithParam<std::tuple<FigureCase, test::Backend>> {};

TEST_P(BillingFigures, MatchHandWorkedValues) {
  const auto& [c, backend] = GetParam();
  const std::vector<Row> rows = run(c.fixtures, c.query, c.filters, backend);
  const QString key = QString::fromUtf8(c.key);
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

DM_INSTANTIATE_CASES_ON_EVERY_BACKEND(BillingFigures, figureCases());

// Which rows a statement lists, in its order, read from one column.
struct ListingCase {
  const char* name;
  QStringList fixtures;
  BillingQuery query;
  std::function<void(Filters&)> filters;
  const char* column;
  QStringList values;
};

const std::vector<ListingCase>& listingCases() {
  static const std::vector<ListingCase> cases = {
      // The analytic returns of 15/03 in kind, motive and product order, with running totals.
      {"ReturnsRunningTotals",
       {"devolucoes"},
       BillingQuery::Q_Devolucoes,
       none,
       "VENDA_BRUTA_GERAL",
       {"20", "73", "133"}},
      {"ReturnsDate",
       {"devolucoes"},
       BillingQuery::Q_Devolucoes,
       none,
       "DATA_FATURAMENTO",
       {"15/03/2026", "15/03/2026", "15/03/2026"}},
      // Returns and bonus are read whatever the operation kinds; they are not sales.
      {"ReturnsWithTransfers",
       {"devolucoes"},
       BillingQuery::Q_DevolucaoSintetico,
       [](Filters& f) { f.vendas = 1; },
       "CODIGO_PRODUTO",
       {"9", "9", "10"}},
      {"ReturnsAreNotSales", {"devolucoes"}, BillingQuery::Q_RelatorioSintetico, none, "CODIGO_PRODUTO", {}},
      // A bonus shipment without an order never shows; the returns of another customer's head office
      // do not either.
      {"ReturnsOfAnotherHeadOffice",
       {"devolucoes"},
       BillingQuery::Q_DevolucaoSintetico,
       [](Filters& f) { f.matriz = QStringLiteral("B"); },
       "CODIGO_PRODUTO",
       {}},
      {"AnalyticOrder",
       {"vendas"},
       BillingQuery::Q_Relatorio,
       [](Filters& f) { convertByDate(f); },
       "NUMERO_NOTA_FISCAL",
       {"1001", "1001", "1002", "2001"}},
      // The code filters, each on the invoices of every currency.
      {"AgentFilter",
       {"vendas"},
       BillingQuery::Q_Relatorio,
       [](Filters& f) {
         convertByDate(f);
         f.agente = 2;
       },
       "NUMERO_NOTA_FISCAL",
       {"1002"}},
      {"OrderFilter",
       {"vendas"},
       BillingQuery::Q_Relatorio,
       [](Filters& f) {
         convertByDate(f);
         f.pedido = 11;
       },
       "NUMERO_NOTA_FISCAL",
       {"1001", "1001"}},
      {"ProductFilter",
       {"vendas"},
       BillingQuery::Q_Relatorio,
       [](Filters& f) {
         convertByDate(f);
         f.produto = 10;
       },
       "NUMERO_NOTA_FISCAL",
       {"1001", "1002"}},
      {"CustomerFilter",
       {"vendas"},
       BillingQuery::Q_Relatorio,
       [](Filters& f) {
         convertByDate(f);
         f.cliente = 3;
       },
       "NUMERO_NOTA_FISCAL",
       {"2001"}},
      {"RegionFilter",
       {"vendas"},
       BillingQuery::Q_Relatorio,
       [](Filters& f) {
         convertByDate(f);
         f.regiao = 2;
       },
       "NUMERO_NOTA_FISCAL",
       {"2001"}},
      {"CustomerTypeFilter",
       {"vendas"},
       BillingQuery::Q_Relatorio,
       [](Filters& f) {
         convertByDate(f);
         f.tipoCliente = 1;
       },
       "NUMERO_NOTA_FISCAL",
       {"1001", "1001", "1002"}},
      {"OrderCategoryFilter",
       {"vendas"},
       BillingQuery::Q_Relatorio,
       [](Filters& f) {
         f.vendas = 2;
         f.categoria = 2;
       },
       "NUMERO_NOTA_FISCAL",
       {"1004"}},
      {"UnknownWarehouse",
       {"vendas"},
       BillingQuery::Q_Relatorio,
       [](Filters& f) { f.almoxarifado = 99; },
       "NUMERO_NOTA_FISCAL",
       {}},
      {"ByCustomerOrder",
       {"vendas"},
       BillingQuery::Q_RelatorioSinteticoCliente,
       none,
       "DESCRICAO_CLIENTE",
       {"1 - BOM", "1 - BOM", "3 - OUTRO"}},
      {"SummaryLines",
       {"vendas", "devolucoes"},
       BillingQuery::Q_ResumoFaturamento,
       none,
       "DESCRICAO_LINHA",
       {"FRIOS", "SECOS"}},
      // A product of no line is in no line summary.
      {"SummaryWithoutLine",
       {"vendas", "devolucoes", "sem_linha"},
       BillingQuery::Q_ResumoFaturamento,
       none,
       "DESCRICAO_LINHA",
       {"FRIOS", "SECOS"}},
      {"SummaryLineList",
       {"vendas", "devolucoes"},
       BillingQuery::Q_RelatorioSomenteResumo,
       [](Filters& f) { f.linhas = {2}; },
       "DESCRICAO_LINHA",
       {"SECOS"}},
      {"PeriodWithoutRows",
       {"vendas", "devolucoes"},
       BillingQuery::Q_RelatorioSintetico,
       [](Filters& f) { f.dataInicial = f.dataFinal = day(2026, 4, 1); },
       "CODIGO_PRODUTO",
       {}},
      // Every row shows the chosen currency's symbol.
      {"SymbolOfTheTargetCurrency",
       {"vendas"},
       BillingQuery::Q_RelatorioSintetico,
       [](Filters& f) {
         f.converter = true;
         f.moeda = 2;
         f.valorCotacao = 4;
       },
       "CIFRA_CONVERSAO",
       {"US$", "US$", "US$"}},
      // Header texts: all, or the filter's value and name.
      {"HeaderAll",
       {"vendas"},
       BillingQuery::Q_RelatorioSintetico,
       none,
       "P_CODIGO_CLIENTE",
       {"<Todos>", "<Todos>"}},
      {"HeaderCustomer",
       {"vendas"},
       BillingQuery::Q_RelatorioSintetico,
       [](Filters& f) { f.cliente = 3; },
       "P_CODIGO_CLIENTE",
       {"3 - OUTRO LTDA"}},
      {"HeaderCustomerAnalytic",
       {"vendas"},
       BillingQuery::Q_Relatorio,
       [](Filters& f) { f.cliente = 3; },
       "P_CODIGO_CLIENTE",
       {"3 - OUTRO"}},
      {"HeaderCustomerReturns",
       {"devolucoes"},
       BillingQuery::Q_DevolucaoSintetico,
       [](Filters& f) { f.cliente = 1; },
       "P_CODIGO_CLIENTE",
       {"MERCADO BOM LTDA", "MERCADO BOM LTDA", "MERCADO BOM LTDA"}},
      {"HeaderCustomerType",
       {"vendas"},
       BillingQuery::Q_RelatorioSintetico,
       [](Filters& f) { f.tipoCliente = 2; },
       "P_TIPO_CLIENTE",
       {"20 - VAREJO"}},
      {"HeaderRegion",
       {"vendas"},
       BillingQuery::Q_RelatorioSintetico,
       [](Filters& f) { f.regiao = 1; },
       "P_REGIAO_VENDA",
       {"1 - CENTRO-OESTE", "1 - CENTRO-OESTE"}},
  };
  return cases;
}

class BillingListings : public testing::TestWithParam<std::tuple<ListingCase, test::Backend>> {};

TEST_P(BillingListings, ListRowsInOrder) {
  const auto& [c, backend] = GetParam();
  QStringList values;
  for (const Row& row : run(c.fixtures, c.query, c.filters, backend))
    values << row.value(QString::fromLatin1(c.column)).toString();
  EXPECT_EQ(values, c.values);
}

DM_INSTANTIATE_CASES_ON_EVERY_BACKEND(BillingListings, listingCases());

}  // namespace
}  // namespace billingtest

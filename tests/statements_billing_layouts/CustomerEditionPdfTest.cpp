// The customer edition's layouts printed to PDF and read back with pdftotext, over March 2026's
// sales of company 1 in R$ (vendas.sql), a return on the same day (devolucao_na_data.sql) and the
// purchases of custo_compra.sql. Figures worked out by hand:
//   purchase costs of company 1: product 9 330 / 50 = 6.6 a kilogram, product 10 25 a unit
//   10/03, agent 1, invoice 1: product 9 25 kg, gross 250 + 5 freight + 3 expenses = 258, net
//     250 - 2.5 commission - 4 discount = 243.5, cost 25 x 6.6 = 165; product 10 4 units, gross
//     100 + 2 = 102, net 100 - 1 = 99, cost 4 x 25 = 100
//   sales: gross 360, net 342.5, cost 265, discount 4, margin 77.5 = 21.53 % of the gross
//   the return: product 9 1 piece, 2 kg, gross and net 20, purchase cost 2 x 6.6 = 13.2 (average
//     cost 2 x 4 = 8 in the period totals)
//   sales net of the return: gross 340, net 322.5, cost 251.8, margin 70.7 = 20.79 %; in the period
//     totals cost 257, margin 65.5 = 19.26 %, and the return's own margin 20 - 8 = 12 = 60.00 %
#include "BillingTestDatabase.h"
#include "PdfText.h"
#include "report/Render.h"
#include "statements/billing/BillingStatement.h"
#include "statements/billing/layouts/BillingRun.h"

#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using statements::billing::BillingEdition;
using statements::billing::BillingStatement;
using Layout = BillingStatement::Layout;

// The `occurrence`-th line holding `caption`, with its runs of blanks squeezed to one.
QString lineWith(const QString& text, const QString& caption, int occurrence = 0) {
  for (const QString& line : text.split(QLatin1Char('\n')))
    if (line.contains(caption) && occurrence-- == 0) return line.simplified();
  return {};
}

class CustomerEditionPdf : public ::testing::TestWithParam<test::Backend> {
 protected:
  void SetUp() override {
    if (!db_)
      db_ = billingtest::billingDatabase(
          {QStringLiteral("vendas"), QStringLiteral("devolucao_na_data"), QStringLiteral("custo_compra")},
          GetParam());
  }
  static void TearDownTestSuite() { db_.reset(); }

  // Company 1 in R$, March 2026, through the purchase-cost step and the edition's queries.
  // `sequencialLinha` the one product line (0 for all), `tituloImposto` the tax caption.
  QString render(Layout layout, int sequencialLinha = 0,
                 const QString& tituloImposto = QStringLiteral("ICMS")) {
    billingtest::purchaseCosts(*db_, {1});
    statements::common::StatementRequest request;
    request.dataInicial = QStringLiteral("01/03/2026");
    request.dataFinal = QStringLiteral("31/03/2026");
    request.almoxarifado = 1;
    request.moeda = 1;
    request.selecao.empresa = 1;
    request.selecao.empresas = QStringLiteral("( 01) Empresa 1");
    request.selecao.moeda = QStringLiteral("R$ - REAL");
    request.selecao.linha = sequencialLinha;
    request.tituloImposto = tituloImposto;
    BillingStatement statement(BillingEdition::Tessal);
    for (data::Query* query :
         {&statement.Q_Relatorio, &statement.Q_RelatorioSintetico, &statement.Q_RelatorioSinteticoCliente,
          &statement.Q_Devolucoes, &statement.Q_DevolucaoSintetico, &statement.Q_DevolucaoSinteticoCliente,
          &statement.Q_ResumoFaturamento})
      statement.PreparaConsulta(*query, request);
    statements::billing::layouts::BillingRun run(request, statement, layout);
    const QString pdf = dir_.filePath(QStringLiteral("edition.pdf"));
    report::renderToPdf(run.report(), pdf);
    return pdfText(pdf);
  }

  static std::unique_ptr<billingtest::Database> db_;
  QTemporaryDir dir_;
};

std::unique_ptr<billingtest::Database> CustomerEditionPdf::db_;

// A row of a footer or summary, the line printed under it (the percentages) and what each ends with.
struct TotalsRow {
  const char* caption;
  const char* ends;
  const char* percentages;  // null: the line under it is not the row's
};

void expectRows(const QString& text, const std::vector<TotalsRow>& rows) {
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (const TotalsRow& row : rows) {
    SCOPED_TRACE(row.caption);
    const auto at = std::find_if(lines.begin(), lines.end(), [&](const QString& line) {
      return line.contains(QString::fromUtf8(row.caption));
    });
    ASSERT_NE(at, lines.end());
    EXPECT_TRUE(at->simplified().endsWith(QString::fromUtf8(row.ends))) << qPrintable(at->simplified());
    if (row.percentages != nullptr) {
      ASSERT_NE(at + 1, lines.end());
      EXPECT_EQ((at + 1)->simplified().toStdString(), row.percentages);
    }
  }
}

// Net sale, total cost and contribution margin end each row (no unit-cost total between them), the
// discount before the accessory expenses (3,00); the margin's percentage of the gross under it.
TEST_P(CustomerEditionPdf, AnalyticFootersAndSummaryShowTheContributionMarginAndItsPercentage) {
  const QString text = render(Layout::PPR_ResultadoVenda);
  expectRows(text, {
                       // 77.5 / 360; over the net and the cost their own percentages
                       {"Total Agente:", "342,50 265,00 77,50", "95,14 % 35,85 % 21,53 %"},
                       {"Total Data:", "4,00 3,00 342,50 265,00 77,50", nullptr},
                       // the date's sales less its return: discount 4, margin 322.5 - 251.8 over 340
                       {"Total Líquido:", "4,00 3,00 322,50 251,80 70,70", "20,79 %"},
                       // the average term of 30 and 60 days, the discount, 77.5 / 360
                       {"Total Vendas Período:",
                        "45 360,00 3,500 16,00 3,00 3,00 4,00 3,00 342,50 265,00 77,50", "21,53 %"},
                       // the return at its average cost 8: 20 - 8 over 20
                       {"Total Dev./Bonificações Período:", "0,00 0,00 20,00 8,00 12,00", "60,00 %"},
                       // 322.5 - 257 over 340
                       {"Total Líquido Período:", "4,00 3,00 322,50 257,00 65,50", "19,26 %"},
                   });
}

TEST_P(CustomerEditionPdf, SyntheticSummariesShowTheMarginPercentageUnderTheMargin) {
  for (const Layout layout :
       {Layout::PPR_ResultadoVendaSintetico, Layout::PPR_ResultadoVendaSinteticoCliente}) {
    SCOPED_TRACE(static_cast<int>(layout));
    const QString text = render(layout);
    expectRows(text, {
                         {"Total Geral:", "342,50 265,00 77,50", "95,14 % 35,85 % 21,53 %"},
                         {"Total Líquido:", "4,00 3,00 322,50 251,80 70,70", "20,79 %"},
                     });
    // The customer's total has no margin percentage.
    if (layout == Layout::PPR_ResultadoVendaSinteticoCliente)
      expectRows(text, {{"Total Cliente:", "342,50 265,00 77,50", "95,14 % 35,85 %"}});
  }
}

// Every layout: one product line from the query ("<Todas>" or code - description), no price table
// (no "Tabela" heading either), the window's tax caption; the sales layouts head the margin
// "Margem de" / "Contribuição R$" with no "%" column after the total cost.
TEST_P(CustomerEditionPdf, HeadingsOfEveryLayout) {
  struct Case {
    Layout layout;
    bool sales;
  };
  const Case cases[] = {{Layout::PPR_ResultadoVenda, true},
                        {Layout::PPR_ResultadoVendaSintetico, true},
                        {Layout::PPR_ResultadoVendaSinteticoCliente, true},
                        {Layout::ppReportDevAnalitico, false},
                        {Layout::ppReportDevSintetico, false},
                        {Layout::ppReportDevSinteticoCliente, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.layout));
    const QString todas = render(c.layout);
    EXPECT_TRUE(lineWith(todas, QStringLiteral("Linha:")).startsWith(QStringLiteral("Linha: <Todas>")));
    const QString frios = render(c.layout, 1, QStringLiteral("IVA"));
    EXPECT_TRUE(lineWith(frios, QStringLiteral("Linha:")).startsWith(QStringLiteral("Linha: 10 - FRIOS")));
    EXPECT_FALSE(frios.contains(QStringLiteral("Tabela")));
    const QString headings = lineWith(frios, QStringLiteral("Unitário"));
    EXPECT_TRUE(headings.contains(QStringLiteral(" Moeda ")));
    EXPECT_TRUE(headings.contains(QStringLiteral(" IVA ")));
    EXPECT_FALSE(headings.contains(QStringLiteral("ICMS")));
    // The margin's heading last, on the lines of the cost's.
    EXPECT_TRUE(headings.endsWith(c.sales ? QStringLiteral("Unitário Total Contribuição R$")
                                          : QStringLiteral("Unitário Total")))
        << qPrintable(headings);
    EXPECT_EQ(lineWith(frios, QStringLiteral("Margem de")).endsWith(QStringLiteral("Custo Custo Margem de")),
              c.sales);
  }
}

// The returned block of the line summary: quantity, weight and value (the returned net), no
// returned gross nor average gross. FRIOS: billed 10 pieces, 25 kg, gross 258, net 243.5; 1 piece
// and 2 kg back for 20; left 9, 23 kg, 238 and 223.5.
TEST_P(CustomerEditionPdf, LineSummaryReturnsQuantityWeightAndValue) {
  const QString text = render(Layout::PPR_ResultadoVendaSintetico);
  EXPECT_EQ(
      lineWith(text, QStringLiteral("Linha Produto")),
      QStringLiteral("Linha Produto Moeda Qtde Peso Venda Bruta Venda Líquida Qtde Peso Valor Qtde Peso "
                     "Total Bruto Total Líquido"));
  EXPECT_EQ(lineWith(text, QStringLiteral("FRIOS")),
            QStringLiteral("FRIOS R$ 10 25,000 258,00 243,50 1 2,000 20,00 9 23,000 238,00 223,50"));
  EXPECT_FALSE(text.contains(QStringLiteral("Médio Bruto")));
}

DM_INSTANTIATE_ON_EVERY_BACKEND(CustomerEditionPdf);

}  // namespace

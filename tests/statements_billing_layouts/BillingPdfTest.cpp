// The billing-based statement printed to PDF through its window over the billing fixtures
// (tests/fixtures/billing), on the embedded database and on the server alike, read back with
// pdftotext. Figures are worked out by hand from the
// fixtures: product 9 "LINGUICA" is sold by the kilogram and costs 4 a kilogram, product 10
// "PRESUNTO" by the unit at a cost of 20; the national currency R$ is filtered, so the dollar
// invoice 2 stays out.
#include "BillingTestDatabase.h"
#include "PdfText.h"
#include "forms/TNumEdit.h"
#include "report/Render.h"
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamento.h"
#include "statements/billing/layouts/BillingRun.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"
#include "support/NamedChild.h"
#include "support/ScriptedInteraction.h"
#include "support/UserKeys.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using billingtest::day;
using Window = TF_RDemonstrativoResultadoVendaFaturamento;

// On 12/03/2026 (46093) the whole of invoice 3 came back: 1 piece, 2 kg, 30.
const char* const kTudoDevolvido = R"sql(
INSERT INTO NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, SITUACAO_NOTA,
  DATA_FATURAMENTO, DATA_MOVIMENTO, ESTADO_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE,
  CODIGO_REPRESENTANTE, SEQUENCIAL_MOTIVO_DEVOLUCAO, SEQUENCIAL_TABELA_PRECO, CODIGO_INDICE)
VALUES (22, 2, 3022, '1', 'F', 46093, 46093, 'SP', 3, NULL, 3, 1, 1, NULL, 1);
INSERT INTO ITEM_NOTA (ID_ITEM_NOTA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, CFOP, CODIGO_UNIDADE_MEDIDA,
  QUANTIDADE_UNITARIA, QUANTIDADE_PESO, QUANTIDADE_DEVOLVIDA, PESO_DEVOLVIDO, VALOR_UNITARIO, VALOR_PRODUTO_ITEM,
  VALOR_FRETE, COMISSAO, VALOR_ICMS, ICMS_ST, DESCONTO_ITEM)
VALUES (22, 22, 1, 1202, 'KG', 1, 2, 1, 2, 30, 30, 0, 0, 0, 0, 0);
)sql";

// The window with its layouts written to a PDF file instead of the preview.
class PdfWindow : public Window {
 public:
  QString pdf;
  Layout printed = Layout::PPR_ResultadoVendaSintetico;

  std::unique_ptr<statements::billing::layouts::BillingRun> PreparaImpressao(Layout layout,
                                                                             Output output) override {
    printed = layout;
    return Window::PreparaImpressao(layout, output);
  }
  void imprime(report::Report& report, Output) override { report::renderToPdf(report, pdf); }
};

// The `occurrence`-th line holding `caption`, with its runs of blanks squeezed to one.
QString lineWith(const QString& text, const QString& caption, int occurrence = 0) {
  for (const QString& line : text.split(QLatin1Char('\n')))
    if (line.contains(caption) && occurrence-- == 0) return line.simplified();
  return {};
}

enum Tipo { Analitico = 0, Sintetico = 1, Cliente = 2, SomenteResumo = 3 };

class BillingPdf : public ::testing::TestWithParam<test::Backend> {
 protected:
  test::ScriptedInteraction seam;
  QTemporaryDir dir;
  std::unique_ptr<billingtest::Database> db;
  std::unique_ptr<PdfWindow> window;

  void open(const QStringList& fixtures, const char* extra = nullptr) {
    db = billingtest::billingDatabase(fixtures, GetParam(), extra);
    window = std::make_unique<PdfWindow>();
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    test::child<QPlainTextEdit>(*window, "dbeEmpresa")->setPlainText(QString());
    test::child<forms::TNumEdit>(*window, "dbeAlmoxarifado")->setValue(1);
    window->cxDataInicial->setDate(day(2026, 3, 1));
    window->cxDataFinal->setDate(day(2026, 3, 31));
  }

  QString render(Tipo tipo) {
    window->pdf = dir.filePath(QStringLiteral("statement.pdf"));
    QFile::remove(window->pdf);
    window->rdgTipoRel->setItemIndex(tipo);
    window->B_Visualiza->click();
    QApplication::processEvents();
    EXPECT_TRUE(seam.messages.empty()) << (seam.messages.empty() ? "" : qPrintable(seam.messages[0].text));
    return pdfText(window->pdf);
  }
};

TEST_P(BillingPdf, PageHeaderEchoesTheFiltersAndTheCurrency) {
  open({QStringLiteral("vendas")});
  const QString text = render(Sintetico);
  EXPECT_TRUE(text.contains(QStringLiteral("Demonstrativo de Resultado de Venda")));
  EXPECT_TRUE(text.contains(QStringLiteral("VEN50")));
  EXPECT_TRUE(lineWith(text, QStringLiteral("Empresa:")).startsWith(QStringLiteral("Empresa: <Todas>")));
  EXPECT_TRUE(lineWith(text, QStringLiteral("Matriz:")).startsWith(QStringLiteral("Matriz: <Todos>")));
  EXPECT_TRUE(lineWith(text, QStringLiteral("Moeda:")).contains(QStringLiteral("Moeda: R$ - REAL")));
  EXPECT_TRUE(lineWith(text, QStringLiteral("Período:"))
                  .contains(QStringLiteral("Período: 01/03/2026 a 31/03/2026")));
  EXPECT_TRUE(
      lineWith(text, QStringLiteral("Tabela Preço:")).contains(QStringLiteral("Tabela Preço: <Todas>")));
  EXPECT_TRUE(text.contains(QStringLiteral("TAVRENNO Software")));
  EXPECT_TRUE(lineWith(text, QStringLiteral("Página:")).endsWith(QStringLiteral("Página: 1")));
}

TEST_P(BillingPdf, ConvertedCurrencyIsNamedWithItsTypedQuote) {
  open({QStringLiteral("vendas")});
  window->rgMoeda->setItemIndex(1);
  test::child<forms::TNumEdit>(*window, "edtConverterPara")->setValue(2);
  window->rgConverterPara->setItemIndex(1);
  window->edtValorCotacao->setValue(5);
  const QString text = render(Sintetico);
  // A typed quote has no date.
  EXPECT_TRUE(lineWith(text, QStringLiteral("Moeda Convertida:"))
                  .endsWith(QStringLiteral("Moeda Convertida: US$ - DOLAR Data: Valor Cotação: 5,00")))
      << qPrintable(lineWith(text, QStringLiteral("Moeda Convertida:")));
  EXPECT_TRUE(lineWith(text, QStringLiteral("LINGUICA")).contains(QStringLiteral(" US$ ")));
}

// As a user types: a refused agent first, then the target currency changed from 2 to 4 with a typed
// quote. The quote, the header and the figures are currency 4's, as a window that never saw the
// refusal prints them.
TEST_P(BillingPdf, CurrencyChangedAfterARefusalPrintsWithItsOwnQuote) {
  const char* euro =
      "INSERT INTO INDICE VALUES (4, 'E$', 'EURO'); INSERT INTO COTACAO_INDICE VALUES (4, 46082, 6);";
  open({QStringLiteral("vendas")}, euro);
  window->rgMoeda->setItemIndex(1);
  window->rgConverterPara->setItemIndex(1);
  test::child<forms::TNumEdit>(*window, "edtConverterPara")->setValue(4);
  window->leave(statements::panel::FieldId::ConverterPara);
  const QString reference = lineWith(render(Sintetico), QStringLiteral("Total Geral:"));
  ASSERT_FALSE(reference.isEmpty());

  window.reset();
  open({QStringLiteral("vendas")}, euro);
  seam.messagesTakeFocus = true;
  window->rgMoeda->setItemIndex(1);
  window->rgConverterPara->setItemIndex(1);
  test::typeIn(*window, "edtConverterPara", "2");
  test::tab(*window);
  EXPECT_EQ(window->edtValorCotacao->value(), 5);
  test::typeIn(*window, "dbeAgente", "999");
  test::tab(*window);
  ASSERT_EQ(seam.messages.size(), 1u);
  test::typeIn(*window, "dbeAgente", "0");
  test::tab(*window);
  test::typeIn(*window, "edtConverterPara", "4");
  test::tab(*window);
  EXPECT_EQ(test::child<QLabel>(*window, "txtConverterPara")->text(), "EURO");
  EXPECT_EQ(window->edtValorCotacao->value(), 6);
  seam.messages.clear();
  seam.messagesTakeFocus = false;
  const QString text = render(Sintetico);
  EXPECT_TRUE(lineWith(text, QStringLiteral("Moeda Convertida:"))
                  .endsWith(QStringLiteral("Moeda Convertida: E$ - EURO Data: Valor Cotação: 6,00")))
      << qPrintable(lineWith(text, QStringLiteral("Moeda Convertida:")));
  EXPECT_EQ(lineWith(text, QStringLiteral("Total Geral:")), reference);
}

TEST_P(BillingPdf, HeadOfficeIsNamedWithItsCode) {
  open({QStringLiteral("vendas")}, "INSERT INTO ENTIDADE VALUES (1, 'GRUPO BOM');");
  test::child<forms::TNumEdit>(*window, "edtMatriz")->setValue(1);
  window->leave(statements::panel::FieldId::Matriz);
  const QString text = render(Sintetico);
  const QString matriz = lineWith(text, QStringLiteral("Matriz:"));
  EXPECT_TRUE(matriz.startsWith(QStringLiteral("Matriz: 1 - GRUPO BOM"))) << qPrintable(matriz);
  // The head office and its branch: only invoice 1 is in reais.
  EXPECT_TRUE(
      lineWith(text, QStringLiteral("Total Geral:")).startsWith(QStringLiteral("Total Geral: 14 33,000")));
}

TEST_P(BillingPdf, PerProductStatementNetsThePeriodOfItsReturns) {
  open({QStringLiteral("vendas"), QStringLiteral("devolucoes")});
  const QString text = render(Sintetico);
  EXPECT_EQ(window->printed, Window::Layout::PPR_ResultadoVendaSintetico);
  // Product 9: invoices 1 and 3, 11 pieces, 27 kg, gross 258 + 30, net 228.5 + 30, cost 108; the
  // average weight 27 / 11, the price 288 / 27 kg to 2 places; the margin 258.5 - 108 is 52.26 % of the
  // gross.
  const QString produto = lineWith(text, QStringLiteral("LINGUICA"));
  EXPECT_TRUE(produto.startsWith(QStringLiteral("9 LINGUICA 11 27,000 2,45 R$ 10,670")))
      << qPrintable(produto);
  EXPECT_TRUE(produto.endsWith(QStringLiteral("258,50 4,000 108,00 150,50 52,26"))) << qPrintable(produto);
  // Sales: 15 pieces, 35 kg, gross 393, commission 3.5, ICMS 16, PIS/COFINS 3, ST/IPI 3, discount 4,
  // accessory expenses 3, net 353.5, cost 188.
  const QString geral = lineWith(text, QStringLiteral("Total Geral:"));
  EXPECT_TRUE(geral.startsWith(QStringLiteral("Total Geral: 15 35,000"))) << qPrintable(geral);
  EXPECT_TRUE(geral.contains(QStringLiteral("393,00"))) << qPrintable(geral);
  EXPECT_TRUE(geral.contains(QStringLiteral("353,50"))) << qPrintable(geral);
  // Returns of the period (15/03): 3 pieces, 13 kg, gross 133, commission 1, ICMS 3, ST 2, net as
  // sales 62, cost 28. Net: 12 pieces, 22 kg (22 / 12 = 1.83 a piece), gross 260, commission 2.5,
  // ICMS 13, PIS/COFINS 3, ST/IPI 1, the sales discount 4, expenses 3, net 291.5, cost 160,
  // margin 131.5 = 50.58 % of 260.
  const QString liquido = lineWith(text, QStringLiteral("Total Líquido:"));
  EXPECT_EQ(liquido, QStringLiteral("Total Líquido: 12 22,000 1,83 260,00 2,500 13,00 3,00 1,00 4,00 3,00 "
                                    "291,50 160,00 131,50 50,58"));
  // The returns between the two rows, by type and motive: the damage (2 pieces, 5 kg) and the
  // weight break (6 kg, no pieces) are returns, the bonus its own type; their totals are the
  // query's overall columns, the discount position showing the bonus total 0.
  EXPECT_TRUE(lineWith(text, QStringLiteral("Total DEVOLUÇÃO:"))
                  .startsWith(QStringLiteral("Total DEVOLUÇÃO: 2 11,000")));
  EXPECT_TRUE(lineWith(text, QStringLiteral("Total BONIFICACAO:"))
                  .startsWith(QStringLiteral("Total BONIFICACAO: 1 2,000")));
  EXPECT_FALSE(lineWith(text, QStringLiteral("AVARIA NO TRANSPORTE")).isEmpty());
  const QString devolucoes = lineWith(text, QStringLiteral("Total Devoluções/Bonificações:"));
  EXPECT_TRUE(devolucoes.startsWith(QStringLiteral("Total Devoluções/Bonificações: 3 13,000 1,50 133,00")))
      << qPrintable(devolucoes);
  EXPECT_TRUE(devolucoes.endsWith(QStringLiteral("0,00 0,00 62,00 28,00"))) << qPrintable(devolucoes);
  // The line summary after the totals: FRIOS billed 288 (net 258.5), 73 back (net as sales 62).
  EXPECT_TRUE(text.contains(QStringLiteral("Resumo por Linha de Produção")));
  EXPECT_TRUE(text.contains(QStringLiteral("(-) Devolução/Bonificação")));
  const QString frios = lineWith(text, QStringLiteral("FRIOS"));
  EXPECT_TRUE(frios.startsWith(QStringLiteral("FRIOS R$ 11 27,000 288,00 258,50"))) << qPrintable(frios);
}

TEST_P(BillingPdf, PerProductWithoutReturnsNetsToItsSales) {
  open({QStringLiteral("vendas")});
  const QString text = render(Sintetico);
  // Nothing came back: net cost and margin are those of the sales (353.5 - 188 = 165.5 of 393,
  // 42.11 %), not empty.
  const QString liquido = lineWith(text, QStringLiteral("Total Líquido:"));
  EXPECT_EQ(liquido, QStringLiteral("Total Líquido: 15 35,000 2,33 393,00 3,500 16,00 3,00 3,00 4,00 3,00 "
                                    "353,50 188,00 165,50 42,11"));
}

TEST_P(BillingPdf, PrintingAgainGivesTheSameTotals) {
  open({QStringLiteral("vendas"), QStringLiteral("devolucoes")});
  for (Tipo tipo : {Analitico, Sintetico, Cliente}) {
    SCOPED_TRACE(tipo);
    const QString first = render(tipo);
    const QString again = render(tipo);
    for (const char* caption :
         {"Total Líquido:", "Total Devoluções/Bonificações:", "Total Líquido Período:"}) {
      EXPECT_EQ(lineWith(again, QString::fromUtf8(caption)), lineWith(first, QString::fromUtf8(caption)));
    }
  }
}

TEST_P(BillingPdf, PerCustomerStatementTotalsEachCustomer) {
  open({QStringLiteral("vendas"), QStringLiteral("devolucoes")});
  const QString text = render(Cliente);
  EXPECT_EQ(window->printed, Window::Layout::PPR_ResultadoVendaSinteticoCliente);
  EXPECT_EQ(lineWith(text, QStringLiteral("1 - BOM")), QStringLiteral("Cliente: 1 - BOM"));
  EXPECT_EQ(lineWith(text, QStringLiteral("3 - OUTRO")), QStringLiteral("Cliente: 3 - OUTRO"));
  // Customer 1 bought invoice 1: 14 pieces, 33 kg, gross 363; customer 3 invoice 3: 1, 2 kg, 30.
  EXPECT_TRUE(lineWith(text, QStringLiteral("Total Cliente:"), 0)
                  .startsWith(QStringLiteral("Total Cliente: 14 33,000")));
  EXPECT_TRUE(lineWith(text, QStringLiteral("Total Cliente:"), 1)
                  .startsWith(QStringLiteral("Total Cliente: 1 2,000")));
  // Returns by customer: net as sales 48 + 0 + 20 = 68, so the net sale is 353.5 - 68 = 285.5 and
  // the margin 285.5 - 160 = 125.5, 48.27 % of 260.
  const QString liquido = lineWith(text, QStringLiteral("Total Líquido:"));
  EXPECT_TRUE(liquido.startsWith(QStringLiteral("Total Líquido: 12 22,000 1,83 260,00")))
      << qPrintable(liquido);
  EXPECT_TRUE(liquido.endsWith(QStringLiteral("285,50 160,00 125,50 48,27"))) << qPrintable(liquido);
  EXPECT_FALSE(text.contains(QStringLiteral("Resumo por Linha de Produção")));
}

// devolucao_na_data.sql: on 10/03 1 piece (2 kg, 20) of product 9 came back, cost 2 kg x 4 = 8.
TEST_P(BillingPdf, AnalyticStatementNetsEachBillingDateOfItsReturns) {
  open({QStringLiteral("vendas"), QStringLiteral("devolucao_na_data")});
  const QString text = render(Analitico);
  EXPECT_EQ(window->printed, Window::Layout::PPR_ResultadoVenda);
  EXPECT_EQ(lineWith(text, QStringLiteral("Data Faturamento:"), 0),
            QStringLiteral("Data Faturamento: 10/03/2026"));
  EXPECT_EQ(lineWith(text, QStringLiteral("Data Faturamento:"), 1),
            QStringLiteral("Data Faturamento: 12/03/2026"));
  EXPECT_TRUE(
      lineWith(text, QStringLiteral("Agente:"), 1).startsWith(QStringLiteral("Agente: 000001 - AGENTE UM")));
  // 10/03: invoice 1, 14 pieces, 33 kg, gross 363, commission 3.5, ICMS 16, PIS/COFINS 3, ST/IPI 3,
  // expenses 3, net 323.5, cost 180; 1 piece, 2 kg worth 20 (cost 8) came back that day.
  EXPECT_TRUE(
      lineWith(text, QStringLiteral("Total Data:"), 0).startsWith(QStringLiteral("Total Data: 14 33,000")));
  // Net of 10/03: 13 pieces, 31 kg (2.38 a piece), gross 343, net 303.5, cost 172.
  EXPECT_EQ(lineWith(text, QStringLiteral("Total Líquido:"), 0),
            QStringLiteral("Total Líquido: 13 31,000 2,38 343,00 3,500 16,00 3,00 3,00 3,00 303,50 172,00"));
  // That return is listed under 10/03 only; 12/03 prints an empty totals line.
  EXPECT_TRUE(lineWith(text, QStringLiteral("Total DEVOLUÇÃO:"))
                  .startsWith(QStringLiteral("Total DEVOLUÇÃO: 1,00 2,000")));
  EXPECT_EQ(lineWith(text, QStringLiteral("Total DEVOLUÇÃO:"), 1), QString());
  EXPECT_TRUE(lineWith(text, QStringLiteral("Total Devoluções/Bonificações:"), 0)
                  .startsWith(QStringLiteral("Total Devoluções/Bonificações: 1,00 2,000 2,00 20,00")));
  EXPECT_EQ(lineWith(text, QStringLiteral("Total Devoluções/Bonificações:"), 1),
            QStringLiteral("Total Devoluções/Bonificações:"));
  // 12/03 had no returns: its net is its sales (1 piece, 2 kg, 30, cost 8).
  EXPECT_EQ(lineWith(text, QStringLiteral("Total Líquido:"), 1),
            QStringLiteral("Total Líquido: 1 2,000 2,00 30,00 0,000 0,00 0,00 0,00 0,00 30,00 8,00"));
  // The period: sales 15 pieces, 35 kg, 393; returns 1, 2 kg, 20 (cost 8); net 14, 33 kg, 373,
  // net sale 353.5 - 20 = 333.5, cost 188 - 8 = 180.
  EXPECT_TRUE(lineWith(text, QStringLiteral("Total Vendas Período:"))
                  .startsWith(QStringLiteral("Total Vendas Período: 15 35,000")));
  EXPECT_TRUE(lineWith(text, QStringLiteral("Total Dev./Bonificações Período:"))
                  .startsWith(QStringLiteral("Total Dev./Bonificações Período: 1 2,000 2,00 20,00")));
  const QString periodo = lineWith(text, QStringLiteral("Total Líquido Período:"));
  EXPECT_TRUE(periodo.startsWith(QStringLiteral("Total Líquido Período: 14 33,000"))) << qPrintable(periodo);
  EXPECT_TRUE(periodo.endsWith(QStringLiteral("333,50 180,00"))) << qPrintable(periodo);
}

// Invoice 1's last row, product 10, without its commission of 1; the return of 10/03 with a
// commission of 0.5.
const char* const kUltimaLinhaSemComissao =
    "UPDATE ITEM_NOTA SET COMISSAO = 0 WHERE ID_ITEM_NOTA = 2;"
    "UPDATE ITEM_NOTA SET COMISSAO = 0.5 WHERE ID_ITEM_NOTA = 21;";

TEST_P(BillingPdf, GroupFootersTotalTheCommissionWhateverTheLastRowCarries) {
  open({QStringLiteral("vendas"), QStringLiteral("devolucao_na_data")}, kUltimaLinhaSemComissao);
  const QString text = render(Analitico);
  // 10/03, agent 1: commission 2.5 of product 9 alone, so product 10 nets 96 and the sales 324.5
  // (result 324.5 - 180 = 144.5, 39.81 % of 363). Net of the return (20 less its commission 0.5):
  // commission 2.5 - 0.5 = 2, net 324.5 - 19.5 = 305.
  const char* const vendas =
      "14 33,000 2,36 12,520 45 363,00 7,000 2,500 16,00 3,00 3,00 4,00 3,00 324,50 12,857 180,00 144,50 "
      "39,81";
  const struct {
    const char* caption;
    std::string line;
  } footers[] = {
      {"Total Agente:", std::string("Total Agente: ") + vendas},
      {"Total Data:", std::string("Total Data: ") + vendas},
      {"Total Líquido:", "Total Líquido: 13 31,000 2,38 343,00 2,000 16,00 3,00 3,00 3,00 305,00 172,00"},
  };
  for (const auto& footer : footers) {
    SCOPED_TRACE(footer.caption);
    EXPECT_EQ(lineWith(text, QString::fromUtf8(footer.caption)).toStdString(), footer.line);
  }
}

TEST_P(BillingPdf, DateWhoseSalesAllCameBackNetsToNothing) {
  open({QStringLiteral("vendas")}, kTudoDevolvido);
  const QString text = render(Analitico);
  // 12/03: 1 piece, 2 kg, 30 sold and returned; no average weight of no pieces, and the statement
  // goes on.
  EXPECT_EQ(lineWith(text, QStringLiteral("Total Líquido:"), 1),
            QStringLiteral("Total Líquido: 0 0,000 0,00 0,00 0,000 0,00 0,00 0,00 0,00 0,00 0,00"));
  EXPECT_FALSE(lineWith(text, QStringLiteral("Total Líquido Período:")).isEmpty());
}

TEST_P(BillingPdf, LineSummaryOnlyListsEachLineAndTheirSums) {
  open({QStringLiteral("vendas"), QStringLiteral("devolucoes")});
  const QString text = render(SomenteResumo);
  EXPECT_EQ(window->printed, Window::Layout::PPR_ResultadoVendaResumo);
  EXPECT_TRUE(text.contains(QStringLiteral("Resumo por Linha de Produção")));
  EXPECT_TRUE(text.contains(QStringLiteral("(+) Faturamento")));
  const QString frios = lineWith(text, QStringLiteral("FRIOS"));
  EXPECT_TRUE(frios.startsWith(QStringLiteral("FRIOS R$ 11 27,000 288,00"))) << qPrintable(frios);
  EXPECT_FALSE(lineWith(text, QStringLiteral("SECOS")).isEmpty());
}

TEST_P(BillingPdf, PeriodWithOnlyReturnsPrintsTheReturnsOnlyLayout) {
  const struct {
    Tipo tipo;
    Window::Layout layout;
    const char* total;  // the totals line: running sums (analytic) or the query's overall columns
  } cases[] = {
      {Analitico, Window::Layout::ppReportDevAnalitico, "Total Devoluções/Bonificações 3 13,000"},
      {Sintetico, Window::Layout::ppReportDevSintetico, "Total Devoluções/Bonificações 3 13,000 1,50"},
      {Cliente, Window::Layout::ppReportDevSinteticoCliente, "Total Devoluções/Bonificações 3 13,000 1,50"},
  };
  open({QStringLiteral("devolucoes")});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tipo);
    const QString text = render(c.tipo);
    EXPECT_EQ(window->printed, c.layout);
    EXPECT_TRUE(text.contains(QStringLiteral("Devoluções / Bonificações")));
    EXPECT_TRUE(text.contains(QStringLiteral("Acréscimo")));
    const QString total = lineWith(text, QStringLiteral("Total Devoluções/Bonificações"));
    EXPECT_TRUE(total.startsWith(QString::fromUtf8(c.total))) << qPrintable(total);
    EXPECT_FALSE(lineWith(text, QStringLiteral("Total Motivo Devolução")).endsWith(QLatin1Char(':')));
  }
}

TEST_P(BillingPdf, WithoutTheMotiveBreakNoMotiveGroupPrints) {
  open({QStringLiteral("vendas"), QStringLiteral("devolucoes")});
  window->ckbQuebraMotivoDevolucao->setChecked(false);
  const QString text = render(Sintetico);
  EXPECT_EQ(lineWith(text, QStringLiteral("Total Motivo Devolução")), QString());
  EXPECT_EQ(lineWith(text, QStringLiteral("AVARIA NO TRANSPORTE")), QString());
  EXPECT_TRUE(lineWith(text, QStringLiteral("Total DEVOLUÇÃO:"))
                  .startsWith(QStringLiteral("Total DEVOLUÇÃO: 2 11,000")));
}

TEST_P(BillingPdf, PriceTableColumnAndOperationMarksFollowTheWindow) {
  open({QStringLiteral("vendas")});
  window->CkBExibiTabelaPreco->setChecked(true);
  window->rdjVendas->setItemIndex(2);
  const QString text = render(Sintetico);
  // The price table's number under "Tabela" / "Preço" instead of the currency: invoice 1 is of
  // table 101, invoice 3 of none, so product 9 splits in two rows, the one without a table last as
  // on Oracle; with transfers, invoice 5 (one unit of product 10 at 50) adds to table 101.
  EXPECT_TRUE(text.simplified().contains(QStringLiteral("Peso Tabela Preço Prazo Venda")));
  EXPECT_TRUE(lineWith(text, QStringLiteral("LINGUICA"), 0)
                  .startsWith(QStringLiteral("9 LINGUICA 10 25,000 2,50 101")));
  const QString withoutTable = lineWith(text, QStringLiteral("LINGUICA"), 1);
  EXPECT_TRUE(withoutTable.startsWith(QStringLiteral("9 LINGUICA ")) &&
              !withoutTable.contains(QStringLiteral(" 101 ")))
      << qPrintable(withoutTable);
  EXPECT_TRUE(
      lineWith(text, QStringLiteral("PRESUNTO")).startsWith(QStringLiteral("10 PRESUNTO 5 10,000 2,00 101")));
  statements::billing::layouts::BillingRun run(window->requisicao(), *window,
                                               Window::Layout::PPR_ResultadoVendaSintetico);
  report::renderToPdf(run.report(), dir.filePath(QStringLiteral("marks.pdf")));
  EXPECT_TRUE(run.report().element(QStringLiteral("chkVendas")).checked);
  EXPECT_TRUE(run.report().element(QStringLiteral("chkTransferencia")).checked);
}

TEST_P(BillingPdf, RowWhoseGrossIsZeroInDecimalNetsToMinusItsFreight) {
  open({QStringLiteral("venda_bruta_zero")});
  test::child<forms::TNumEdit>(*window, "edtFiltrarMoeda")->setValue(2);
  const QString text = render(Sintetico);
  // Gross -14 + 12.34 + 1.5 + 0.16 is 0, so the deductions (commission 1, ICMS 2, ST/IPI 1.66) are
  // not taken: net -12.34 (not -17); the unit cost of 20 in the national currency is 4 dollars at that
  // day's quote of 5, so the result is -12.34 - 4 = -16.34, with no percentage of a zero gross.
  // Quantity, weight, average weight, currency, price, gross, freight, commission, ICMS, PIS/COFINS,
  // ST/IPI, discount, expenses, net, unit cost, cost, result, percentage.
  EXPECT_EQ(
      lineWith(text, QStringLiteral("PRESUNTO")),
      QStringLiteral("10 PRESUNTO 1 2,000 2,00 US$ 0,000 0,00 12,340 1,000 2,00 0,00 1,66 0,00 0,00 -12,34 "
                     "4,000 4,00 -16,34 0,00"));
  const QString liquido = lineWith(text, QStringLiteral("Total Líquido:"));
  EXPECT_TRUE(liquido.contains(QStringLiteral(" -12,34 4,00 -16,34 "))) << qPrintable(liquido);
}

DM_INSTANTIATE_ON_EVERY_BACKEND(BillingPdf);

}  // namespace

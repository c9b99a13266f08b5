// The sales statement printed to PDF through its window over small ERP databases, on the embedded
// database and on the server alike, read back with pdftotext. Figures are worked out by hand from the
// fixtures (tests/fixtures/sales): product 9 "LINGUICA" is sold by the kilogram and costs 4 per kilogram.
#include "PdfText.h"
#include "SalesTestDatabase.h"
#include "forms/TNumEdit.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"
#include "statements/sales/TF_RDemonstrativoResultadoVendaNovo.h"
#include "support/NamedChild.h"
#include "support/ScriptedInteraction.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using salestest::day;

// On 11/03/2026 (46092) 5 of the 10 kg billed on 10/03/2026 came back: a return invoice of 5 kg
// worth 50.
const char* const kDevolucaoNaData = R"sql(
INSERT INTO NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, SITUACAO_NOTA,
  DATA_FATURAMENTO, DATA_MOVIMENTO, ESTADO_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE,
  CODIGO_REPRESENTANTE, SEQUENCIAL_ROMANEIO, CODIGO_INDICE)
VALUES (3, 1, 9001, '1', 'F', 46091, 46092, 'SP', 3, NULL, 1, 1, NULL, 1);
INSERT INTO ITEM_NOTA (ID_ITEM_NOTA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, CFOP, CODIGO_UNIDADE_MEDIDA,
  QUANTIDADE_UNITARIA, QUANTIDADE_PESO, QUANTIDADE_DEVOLVIDA, PESO_DEVOLVIDO, VALOR_UNITARIO, VALOR_PRODUTO_ITEM,
  VALOR_FRETE, VALOR_FRETE_NOTA, COMISSAO, VALOR_CUSTO_ICMS, VALOR_IPI, DESCONTO_ITEM)
VALUES (3, 3, 1, 1202, 'KG', 5, 5, 5, 5, 10, 50, 0, 0, 0, 0, 0, 0);
)sql";

enum Tipo { Analitico = 0, Sintetico = 1, Cliente = 2 };

class StatementPdf : public ::testing::TestWithParam<test::Backend> {
 protected:
  test::ScriptedInteraction seam;
  QTemporaryDir dir;
  std::unique_ptr<salestest::SalesTestDatabase> db;
  std::unique_ptr<TF_RDemonstrativoResultadoVendaNovo> window;

  void open(const QStringList& fixtures, const char* extra = nullptr) {
    db = std::make_unique<salestest::SalesTestDatabase>(fixtures, GetParam(), extra);
    window = std::make_unique<TF_RDemonstrativoResultadoVendaNovo>();
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    test::child<QPlainTextEdit>(*window, "dbeEmpresa")->setPlainText(QStringLiteral("1"));
    test::child<forms::TNumEdit>(*window, "dbeAlmoxarifado")->setValue(1);
    window->cxDataInicial->setDate(day(2026, 3, 1));
    window->cxDataFinal->setDate(day(2026, 3, 31));
  }

  QString render(Tipo tipo, bool porData = false) {
    const QString pdf = dir.filePath(QStringLiteral("statement.pdf"));
    QFile::remove(pdf);
    window->rdgTipoRel->setItemIndex(tipo);
    window->cbAgruparDataFaturramento->setChecked(porData);
    window->setPdfOutput(pdf);
    window->B_Visualiza->click();
    QApplication::processEvents();
    EXPECT_TRUE(seam.messages.empty()) << (seam.messages.empty() ? "" : qPrintable(seam.messages[0].text));
    return pdfText(pdf);
  }

  // Imprime with the print dialog accepted, the printer writing a PDF file.
  QString print(Tipo tipo, bool porData = false) {
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    QFile::remove(pdf);
    window->rdgTipoRel->setItemIndex(tipo);
    window->cbAgruparDataFaturramento->setChecked(porData);
    window->PrintDialog1.setOutputFormat(QPrinter::PdfFormat);
    window->PrintDialog1.setOutputFileName(pdf);
    seam.printAnswers.push_back(true);
    window->B_Imprime->click();
    QApplication::processEvents();
    EXPECT_TRUE(seam.printAnswers.empty());
    EXPECT_TRUE(seam.messages.empty()) << (seam.messages.empty() ? "" : qPrintable(seam.messages[0].text));
    return pdfText(pdf);
  }
};

// Every totals line of a statement, in print order.
QStringList totalLines(const QString& text) {
  QStringList lines;
  for (const QString& line : text.split(QLatin1Char('\n')))
    if (line.contains(QStringLiteral("Total"))) lines << line.simplified();
  return lines;
}

TEST_P(StatementPdf, AnalyticByBillingDateNetsEachDateOfItsReturns) {
  open({QStringLiteral("agrupar_data")}, kDevolucaoNaData);
  const QString text = render(Analitico, true);
  EXPECT_EQ(pdfLine(text, QStringLiteral("Data Faturamento:"), 0),
            QStringLiteral("Data Faturamento: 10/03/2026"));
  EXPECT_EQ(pdfLine(text, QStringLiteral("Data Faturamento:"), 1),
            QStringLiteral("Data Faturamento: 11/03/2026"));
  // 11/03: sold 20 kg for 200 (10 a kilogram) at a cost of 80; 5 kg worth 50 (cost 20) came back
  // that day and are listed in its returns section, none on 10/03.
  const QString totalData = pdfLine(text, QStringLiteral("Total Data:"), 1);
  EXPECT_TRUE(totalData.startsWith(QStringLiteral("Total Data: 20 20,000 10,00 200,000")))
      << qPrintable(totalData);
  const QString devolucao = pdfLine(text, QStringLiteral("Total DEVOLUÇÃO:"));
  EXPECT_TRUE(devolucao.startsWith(QStringLiteral("Total DEVOLUÇÃO: 5,00 5,000 50,000")))
      << qPrintable(devolucao);
  EXPECT_EQ(pdfLine(text, QStringLiteral("Total DEVOLUÇÃO:"), 1), QString());
  // Net of 11/03: 200 - 50 = 150 on 15 kg, average weight 1 - 1 = 0, cost 80 - 20 = 60 (under the
  // unit profit), margin 90, 60 % of the net gross.
  const QString liquido = pdfLine(text, QStringLiteral("Total Líquido:"), 1);
  EXPECT_TRUE(liquido.startsWith(QStringLiteral("Total Líquido: 15 15,000 150,000"))) << qPrintable(liquido);
  EXPECT_TRUE(liquido.endsWith(QStringLiteral("150,000 0,000 60,000 90,000 60,00"))) << qPrintable(liquido);
  EXPECT_TRUE(text.contains(QStringLiteral("60,00 %")));
  // 10/03 had no returns: its net equals its sales (100 on 10 kg, cost 40, margin 60).
  const QString liquido10 = pdfLine(text, QStringLiteral("Total Líquido:"), 0);
  EXPECT_TRUE(liquido10.startsWith(QStringLiteral("Total Líquido: 10 10,000 100,000")))
      << qPrintable(liquido10);
  // The period: 30 kg sold for 300; the summary lists the product once.
  EXPECT_TRUE(pdfLine(text, QStringLiteral("Total Vendas Período:"))
                  .startsWith(QStringLiteral("Total Vendas Período: 30 30,000")));
  EXPECT_TRUE(text.contains(QStringLiteral("Resumo por Produto")));
  EXPECT_TRUE(
      pdfLine(text, QStringLiteral("Total Produtos")).startsWith(QStringLiteral("Total Produtos 30 30,000")));
}

TEST_P(StatementPdf, AnalyticWithoutDateGroupingShowsReturnsOnlyInThePeriodRows) {
  open({QStringLiteral("agrupar_data")}, kDevolucaoNaData);
  const QString text = render(Analitico, false);
  EXPECT_FALSE(text.contains(QStringLiteral("Data Faturamento:")));
  EXPECT_FALSE(text.contains(QStringLiteral("Total Data:")));
  EXPECT_TRUE(text.contains(QStringLiteral("Cliente:")));
  EXPECT_TRUE(pdfLine(text, QStringLiteral("Total:")).startsWith(QStringLiteral("Total: 30 30,000")));
  // Q_Total: 5 kg returned worth 50; the net of the period 25 kg.
  EXPECT_TRUE(
      pdfLine(text, QStringLiteral("Total Dev./Bonificações Período:")).contains(QStringLiteral("5,000")));
  EXPECT_TRUE(pdfLine(text, QStringLiteral("Total Líquido Período:")).contains(QStringLiteral("25,000")));
}

// Returns in two units: besides the 5 kg of product 9 worth 50 (cost 4 a kilogram), 2 units of
// product 11 worth 60 (cost 10 a unit) came back on 12/03/2026.
const char* const kDevolucoesEmDuasUnidades = R"sql(
INSERT INTO NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, SITUACAO_NOTA,
  DATA_FATURAMENTO, DATA_MOVIMENTO, ESTADO_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE,
  CODIGO_REPRESENTANTE, SEQUENCIAL_ROMANEIO, CODIGO_INDICE)
VALUES (3, 1, 9001, '1', 'F', 46091, 46092, 'SP', 3, NULL, 1, 1, NULL, 1),
       (4, 1, 9002, '1', 'F', 46091, 46093, 'SP', 3, NULL, 1, 1, NULL, 1);
INSERT INTO ITEM_NOTA (ID_ITEM_NOTA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, CFOP, CODIGO_UNIDADE_MEDIDA,
  QUANTIDADE_UNITARIA, QUANTIDADE_PESO, QUANTIDADE_DEVOLVIDA, PESO_DEVOLVIDO, VALOR_UNITARIO, VALOR_PRODUTO_ITEM,
  VALOR_FRETE, VALOR_FRETE_NOTA, COMISSAO, VALOR_CUSTO_ICMS, VALOR_IPI, DESCONTO_ITEM)
VALUES (3, 3, 1, 1202, 'KG', 5, 5, 5, 5, 10, 50, 0, 0, 0, 0, 0, 0),
       (4, 4, 3, 1202, 'UN', 2, 2, 2, 0, 30, 60, 0, 0, 0, 0, 0, 0);
)sql";

TEST_P(StatementPdf, AnalyticPeriodRowsSubtractTheReturnsOfEveryUnit) {
  open({QStringLiteral("agrupar_data")}, kDevolucoesEmDuasUnidades);
  const QString text = render(Analitico);
  // Sold: 30 kg for 300, cost 120. Returned: 5 + 2 = 7 pieces, 5 + 0 = 5 kg, worth 50 + 60 = 110, at
  // a cost of 20 + 20 = 40; their profit 70, 63,64 % of 110. The unit values go by the kilogram, the
  // unit of the sales row above: 110 / 5 = 22 of net sale, 40 / 5 = 8 of cost, 14 of profit.
  const QString devolucoes = pdfLine(text, QStringLiteral("Total Dev./Bonificações Período:"));
  EXPECT_TRUE(devolucoes.startsWith(QStringLiteral("Total Dev./Bonificações Período: 7 5,000 110,000")))
      << qPrintable(devolucoes);
  EXPECT_TRUE(devolucoes.endsWith(QStringLiteral("110,000 22,000 8,000 14,000 70,000 63,64")))
      << qPrintable(devolucoes);
  // Net of the period: 23 pieces, 25 kg, 190 at a cost of 80: per kilogram 7,6 of net sale, 3,2 of
  // cost, 4,4 of profit; profit 110, 57,895 % of 190.
  const QString liquido = pdfLine(text, QStringLiteral("Total Líquido Período:"));
  EXPECT_TRUE(liquido.startsWith(QStringLiteral("Total Líquido Período: 23 25,000 190,000")))
      << qPrintable(liquido);
  EXPECT_TRUE(liquido.endsWith(QStringLiteral("190,000 7,600 3,200 4,400 110,000 57,90")))
      << qPrintable(liquido);
}

TEST_P(StatementPdf, SyntheticNetSubtractsThePeriodReturns) {
  open({QStringLiteral("agrupar_data")}, kDevolucaoNaData);
  for (Tipo tipo : {Sintetico, Cliente}) {
    SCOPED_TRACE(tipo);
    const QString text = render(tipo);
    EXPECT_TRUE(
        pdfLine(text, QStringLiteral("Total Geral:")).startsWith(QStringLiteral("Total Geral: 30 30,000")));
    EXPECT_TRUE(text.contains(QStringLiteral("Devoluções / Bonificações")));
    // 30 - 5 pieces, 300 - 50 on 25 kg; per kilogram 250 / 25 = 10 of net sale, (120 - 20) / 25 = 4
    // of cost, 6 of profit; margin 180 - 30 = 150, 60 % of 250.
    const QString liquido = pdfLine(text, QStringLiteral("Total Líquido:"));
    EXPECT_TRUE(liquido.startsWith(QStringLiteral("Total Líquido: 25 25,000 250,000")))
        << qPrintable(liquido);
    EXPECT_TRUE(liquido.endsWith(QStringLiteral("250,000 10,000 4,000 6,000 150,000 60,00")))
        << qPrintable(liquido);
    EXPECT_TRUE(text.contains(QStringLiteral("60,00 %")));
  }
}

// All 30 kg sold came back on 12/03/2026 (return invoice worth 300): the unit values divide by a
// net weight of 0 and print 0, and the statement still prints.
const char* const kTudoDevolvido = R"sql(
INSERT INTO NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, SITUACAO_NOTA,
  DATA_FATURAMENTO, DATA_MOVIMENTO, ESTADO_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE,
  CODIGO_REPRESENTANTE, SEQUENCIAL_ROMANEIO, CODIGO_INDICE)
VALUES (3, 1, 9001, '1', 'F', 46092, 46093, 'SP', 3, NULL, 1, 1, NULL, 1);
INSERT INTO ITEM_NOTA (ID_ITEM_NOTA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, CFOP, CODIGO_UNIDADE_MEDIDA,
  QUANTIDADE_UNITARIA, QUANTIDADE_PESO, QUANTIDADE_DEVOLVIDA, PESO_DEVOLVIDO, VALOR_UNITARIO, VALOR_PRODUTO_ITEM,
  VALOR_FRETE, VALOR_FRETE_NOTA, COMISSAO, VALOR_CUSTO_ICMS, VALOR_IPI, DESCONTO_ITEM)
VALUES (3, 3, 1, 1202, 'KG', 30, 30, 30, 30, 10, 300, 0, 0, 0, 0, 0, 0);
)sql";

TEST_P(StatementPdf, SyntheticNetOfEverythingReturnedPrintsZeroUnitValues) {
  open({QStringLiteral("agrupar_data")}, kTudoDevolvido);
  for (Tipo tipo : {Sintetico, Cliente}) {
    SCOPED_TRACE(tipo);
    const QString liquido = pdfLine(render(tipo), QStringLiteral("Total Líquido:"));
    EXPECT_TRUE(liquido.startsWith(QStringLiteral("Total Líquido: 0 0,000 0,000"))) << qPrintable(liquido);
    EXPECT_TRUE(liquido.endsWith(QStringLiteral("0,000 0,000 0,000 0,000 0,000 0,00")))
        << qPrintable(liquido);
  }
}

TEST_P(StatementPdf, NoSalesPrintsTheReturnsOnlyLayoutOfTheType) {
  open({QStringLiteral("devolucao")});
  for (Tipo tipo : {Analitico, Sintetico, Cliente}) {
    SCOPED_TRACE(tipo);
    const QString text = render(tipo);
    EXPECT_TRUE(text.contains(QStringLiteral("Devoluções / Bonificações")));
    EXPECT_FALSE(text.contains(QStringLiteral("Total Geral:")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total DEVOLUÇÃO:")));
    EXPECT_TRUE(
        pdfLine(text, QStringLiteral("Total Devoluções/Bonificações")).contains(QStringLiteral("5,000")));
  }
}

// One sale on 11/03/2026 (46092) of kItensNaData products "ITEM 001".. at 1 kg for 10 each (cost 4
// a kilogram), and the same day 1 kg of each of the first three came back (10 each): enough detail
// rows that the date's footer, with its returns section, falls across the first page break.
constexpr int kItensNaData = 39;

std::string vendasDeUmDia() {
  return QStringLiteral(R"sql(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)
INSERT INTO PRODUTO SELECT 100 + i, CAST(100 + i AS TEXT), printf('ITEM %03d', i), 1, 'KG', 1, 5000 + i FROM n;
INSERT INTO CUSTO_PRODUTO SELECT SEQUENCIAL_PRODUTO, 1, 0, 46054, 4, NULL FROM PRODUTO WHERE SEQUENCIAL_PRODUTO > 100;
INSERT INTO NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, SITUACAO_NOTA,
  DATA_FATURAMENTO, DATA_MOVIMENTO, ESTADO_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE,
  CODIGO_REPRESENTANTE, SEQUENCIAL_ROMANEIO, CODIGO_INDICE)
VALUES (10, 1, 8100, '1', 'F', 46092, 46092, 'SP', 1, NULL, 1, 1, NULL, 1),
       (11, 1, 9100, '1', 'F', 46092, 46092, 'SP', 3, NULL, 1, 1, NULL, 1);
INSERT INTO ITEM_NOTA (ID_ITEM_NOTA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, CFOP, CODIGO_UNIDADE_MEDIDA,
  QUANTIDADE_UNITARIA, QUANTIDADE_PESO, QUANTIDADE_DEVOLVIDA, PESO_DEVOLVIDO, VALOR_UNITARIO, VALOR_PRODUTO_ITEM,
  VALOR_FRETE, VALOR_FRETE_NOTA, COMISSAO, VALOR_CUSTO_ICMS, VALOR_IPI, DESCONTO_ITEM)
SELECT SEQUENCIAL_PRODUTO, 10, SEQUENCIAL_PRODUTO, 5102, 'KG', 1, 1, 0, 0, 10, 10, 0, 0, 0, 0, 0, 0
  FROM PRODUTO WHERE SEQUENCIAL_PRODUTO > 100
UNION ALL
SELECT 1000 + SEQUENCIAL_PRODUTO, 11, SEQUENCIAL_PRODUTO, 1202, 'KG', 1, 1, 1, 1, 10, 10, 0, 0, 0, 0, 0, 0
  FROM PRODUTO WHERE SEQUENCIAL_PRODUTO BETWEEN 101 AND 103;
)sql")
      .arg(kItensNaData)
      .toStdString();
}

TEST_P(StatementPdf, DateFooterBrokenAcrossPagesKeepsItsReturnsAndNet) {
  open({}, vendasDeUmDia().c_str());
  const QString text = render(Analitico, true);
  // The page break falls inside the date's footer, between its sales total and its net.
  const qsizetype totalData = text.indexOf(QStringLiteral("Total Data:"));
  const qsizetype liquido = text.indexOf(QStringLiteral("Total Líquido:"));
  ASSERT_GE(totalData, 0);
  ASSERT_GT(liquido, totalData);
  ASSERT_TRUE(text.mid(totalData, liquido - totalData).contains(QLatin1Char('\f')))
      << "the footer no longer breaks across pages; adjust kItensNaData";

  const int n = kItensNaData;
  const QString vendas = pdfLine(text, QStringLiteral("Total Data:"));
  EXPECT_TRUE(vendas.startsWith(QStringLiteral("Total Data: %1 %1,000 10,00 %2,000").arg(n).arg(10 * n)))
      << qPrintable(vendas);
  // The returns section is printed whole, once: its three rows and its totals (3 kg worth 30).
  for (const char* item : {"ITEM 001", "ITEM 002", "ITEM 003"}) {
    SCOPED_TRACE(item);
    EXPECT_EQ(text.count(QString::fromLatin1(item)), 3);  // the day's sale, its return, the summary
  }
  EXPECT_EQ(text.count(QStringLiteral("Devoluções / Bonificações")), 1);
  EXPECT_TRUE(pdfLine(text, QStringLiteral("Total DEVOLUÇÃO:"))
                  .startsWith(QStringLiteral("Total DEVOLUÇÃO: 3,00 3,000 30,000")));
  EXPECT_EQ(pdfLine(text, QStringLiteral("Total DEVOLUÇÃO:"), 1), QString());
  EXPECT_TRUE(
      pdfLine(text, QStringLiteral("Total Devoluções/Bonificações:")).contains(QStringLiteral("30,000")));
  // Net of the day: n - 3 kg for 10 each, cost 4 a kilogram, margin 6, 60 % of the net.
  const int net = n - 3;
  const QString liquidoData = pdfLine(text, QStringLiteral("Total Líquido:"));
  EXPECT_TRUE(
      liquidoData.startsWith(QStringLiteral("Total Líquido: %1 %1,000 %2,000").arg(net).arg(10 * net)))
      << qPrintable(liquidoData);
  EXPECT_TRUE(liquidoData.endsWith(
      QStringLiteral("%1,000 0,000 %2,000 %3,000 60,00").arg(10 * net).arg(4 * net).arg(6 * net)))
      << qPrintable(liquidoData);
  EXPECT_EQ(pdfLine(text, QStringLiteral("Total Líquido:"), 1), QString());
}

// On 10/03/2026 (46091) customer 1 bought 10 kg of product 9 "LINGUICA" for 100 with a commission
// of 7 and 5 units of product 11 "SALAME" for 50 without one: the group's last row has no commission.
// The same day 2 kg of the sausage (20) came back with a commission of 1.5.
const char* const kUltimaLinhaSemComissao = R"sql(
INSERT INTO NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, SITUACAO_NOTA,
  DATA_FATURAMENTO, DATA_MOVIMENTO, ESTADO_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE,
  CODIGO_REPRESENTANTE, SEQUENCIAL_ROMANEIO, CODIGO_INDICE)
VALUES (1, 1, 8001, '1', 'F', 46091, 46091, 'SP', 1, NULL, 1, 1, NULL, 1),
       (2, 1, 9001, '1', 'F', 46091, 46091, 'SP', 3, NULL, 1, 1, NULL, 1);
INSERT INTO ITEM_NOTA (ID_ITEM_NOTA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, CFOP, CODIGO_UNIDADE_MEDIDA,
  QUANTIDADE_UNITARIA, QUANTIDADE_PESO, QUANTIDADE_DEVOLVIDA, PESO_DEVOLVIDO, VALOR_UNITARIO, VALOR_PRODUTO_ITEM,
  VALOR_FRETE, VALOR_FRETE_NOTA, COMISSAO, VALOR_CUSTO_ICMS, VALOR_IPI, DESCONTO_ITEM)
VALUES (1, 1, 1, 5102, 'KG', 10, 10, 0, 0, 10, 100, 0, 0, 7, 0, 0, 0),
       (2, 1, 3, 5102, 'UN', 5, 5, 0, 0, 10, 50, 0, 0, 0, 0, 0, 0),
       (3, 2, 1, 1202, 'KG', 2, 2, 2, 2, 10, 20, 0, 0, 1.5, 0, 0, 0);
)sql";

TEST_P(StatementPdf, GroupFootersTotalTheCommissionWhateverTheLastRowCarries) {
  open({}, kUltimaLinhaSemComissao);
  // Sales: 15 pieces and kilograms for 150, commission 7, net 143 (9.533 a unit), cost 40 + 50 = 90
  // (6 a unit), profit 53 = 35.33 % of the gross. Net of the return: 13 for 130, commission
  // 7 - 1.5 = 5.5, net 124.5, cost 90 - 8 = 82, margin 42.5 = 32.69 %.
  const char* const vendas =
      "15 15,000 10,00 150,000 0,000 7,000 0,000 0,000 0,000 0,000 0,000 143,000 9,533 6,000 3,533 53,000 "
      "35,33";
  const struct {
    bool porData;
    const char* caption;
    std::string line;
  } cases[] = {
      {false, "Total:", std::string("Total: ") + vendas},
      {true, "Total:", std::string("Total: ") + vendas},
      {true, "Total Data:", std::string("Total Data: ") + vendas},
      {true, "Total Líquido:",
       "Total Líquido: 13 13,000 130,000 0,000 5,500 0,000 0,000 0,000 0,000 0,000 124,500 0,000 82,000 "
       "42,500 32,69"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.caption << " by date " << c.porData);
    EXPECT_EQ(pdfLine(render(Analitico, c.porData), QString::fromUtf8(c.caption)).toStdString(), c.line);
  }
}

// A second run in the same window starts afresh: the billing date and the period queries the first
// run handled leave nothing behind, whether it was previewed or printed.
TEST_P(StatementPdf, PreviewThenPrintGiveTheSameTotals) {
  open({QStringLiteral("agrupar_data")}, kDevolucaoNaData);
  struct Case {
    Tipo tipo;
    bool porData;
  };
  for (const Case& c :
       {Case{Analitico, true}, Case{Analitico, false}, Case{Sintetico, false}, Case{Cliente, false}}) {
    SCOPED_TRACE(testing::Message() << c.tipo << " by date " << c.porData);
    const QStringList previewed = totalLines(render(c.tipo, c.porData));
    ASSERT_FALSE(previewed.isEmpty());
    EXPECT_EQ(totalLines(render(c.tipo, c.porData)), previewed);
    EXPECT_EQ(totalLines(print(c.tipo, c.porData)), previewed);
  }
}

// The date-grouped run leaves the returns filtered to its last billing date (11/03); the next run,
// over a period without sales, still lists the return of 12/03.
TEST_P(StatementPdf, ReturnsOnlyRunAfterADateGroupedRunListsEveryReturn) {
  open({QStringLiteral("agrupar_data")}, kTudoDevolvido);
  ASSERT_EQ(pdfLine(render(Analitico, true), QStringLiteral("Data Faturamento:"), 1),
            QStringLiteral("Data Faturamento: 11/03/2026"));
  window->cxDataInicial->setDate(day(2026, 3, 12));
  const QString text = render(Analitico);
  EXPECT_FALSE(text.contains(QStringLiteral("Data Faturamento:")));
  EXPECT_TRUE(pdfLine(text, QStringLiteral("Total DEVOLUÇÃO:"))
                  .startsWith(QStringLiteral("Total DEVOLUÇÃO: 30,00 30,000 1,00 300,00")));
}

TEST_P(StatementPdf, NeitherSalesNorReturnsPrintsTheReturnsOnlyLayoutEmpty) {
  open({});
  for (Tipo tipo : {Analitico, Sintetico, Cliente}) {
    SCOPED_TRACE(tipo);
    const QString text = render(tipo);
    for (const char* present :
         {"Demonstrativo de Resultado de Venda", "Devoluções / Bonificações", "TAVRENNO Software", "Página:"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(present))) << present;
    for (const char* absent : {"Total Geral:", "Total DEVOLUÇÃO:", "Total Cliente", "LINGUICA"})
      EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
    // The summary prints its caption with empty totals.
    EXPECT_EQ(pdfLine(text, QStringLiteral("Total Devoluções/Bonificações")),
              QStringLiteral("Total Devoluções/Bonificações"));
  }
}

// With nothing to print, each type's page header still tells what was asked: the period and the
// filters.
TEST_P(StatementPdf, AnEmptyStatementEchoesItsPeriodAndFilters) {
  open({});
  for (Tipo tipo : {Analitico, Sintetico, Cliente}) {
    SCOPED_TRACE(tipo);
    const QString text = render(tipo).simplified();
    for (const char* echo :
         {"Período: 01/03/2026 a 31/03/2026", "Agente: <Todos>", "Cliente: <Todos>", "Pedido: <Todos>",
          "Produto: <Todos>", "Cfop: <Todas>", "Estado: <Todos>", "Almoxarifado Custo: 1 - "})
      EXPECT_TRUE(text.contains(QString::fromUtf8(echo))) << echo << "\n" << qPrintable(text);
  }
}

DM_INSTANTIATE_ON_EVERY_BACKEND(StatementPdf);

}  // namespace

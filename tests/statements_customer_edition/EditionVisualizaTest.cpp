// The customer edition printed by its window's own Visualiza to PDF and read back with pdftotext,
// over the purchases of tests/fixtures/billing/custo_compra.sql and the March 2026 sales of
// edicao_cliente.sql there (the figures below are worked out from both).
// Company 1's purchase costs for March (worked out in that fixture): product 9 at 330 / 50 = 6.60
// from the month itself, 10 at 100 / 4 = 25 from 30 days back, 11 at 30 / 2 = 15 from 60 days back,
// 12 at 60 / 5 = 12 from 90 days back; 13 was last bought 102 days back and has no cost.
#include "BillingTestDatabase.h"
#include "PdfText.h"
#include "forms/TNumEdit.h"
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamentoTessal.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"
#include "support/NamedChild.h"
#include "support/ScriptedInteraction.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using billingtest::day;
using Window = TF_RDemonstrativoResultadoVendaFaturamentoTessal;

enum Tipo { Analitico = 0, Sintetico = 1, PorCliente = 2 };

class CustomerEditionPdf : public ::testing::TestWithParam<test::Backend> {
 protected:
  test::ScriptedInteraction seam;
  QTemporaryDir dir;
  std::unique_ptr<billingtest::Database> db = billingtest::billingDatabase(
      {QStringLiteral("custo_compra"), QStringLiteral("edicao_cliente")}, GetParam());
  Window window;

  void SetUp() override {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    test::child<QPlainTextEdit>(window, "dbeEmpresa")->setPlainText(QStringLiteral("1"));
    window.cxDataInicial->setDate(day(2026, 3, 1));
    window.cxDataFinal->setDate(day(2026, 3, 31));
  }

  // What Visualiza previews, written to PDF by the window itself.
  QString visualiza(Tipo tipo) {
    const QString pdf = dir.filePath(QStringLiteral("edicao.pdf"));
    QFile::remove(pdf);
    window.setPdfOutput(pdf);
    window.rdgTipoRel->setItemIndex(tipo);
    window.B_Visualiza->click();
    QApplication::processEvents();
    EXPECT_TRUE(seam.messages.empty()) << (seam.messages.empty() ? "" : qPrintable(seam.messages[0].text));
    return pdfText(pdf);
  }
};

TEST_P(CustomerEditionPdf, PerProductStatementCostsEachProductAtItsPurchaseCost) {
  const QString text = visualiza(Sintetico);
  struct Case {
    const char* produto;
    const char* figures;  // net, unit cost, cost, margin
  };
  const Case cases[] = {
      {"9 LINGUICA", "182,00 6,600 132,00 50,00"},    // within the month
      {"10 PRESUNTO", "198,00 25,000 100,00 98,00"},  // 30 days back
      {"11 SALAME", "50,00 15,000 30,00 20,00"},      // 60 days back
      {"12 PATE", "100,00 12,000 60,00 40,00"},       // 90 days back
  };
  for (const Case& c : cases) {
    const QString line = pdfLine(text, QString::fromLatin1(c.produto));
    EXPECT_TRUE(line.contains(QString::fromLatin1(c.figures))) << qPrintable(line);
  }
  // No purchase within 90 days: the line ends with its net (discount, expenses, net 30), no unit or
  // total cost after it.
  const QString mortadela = pdfLine(text, QStringLiteral("13 MORTADELA"));
  EXPECT_TRUE(mortadela.endsWith(QStringLiteral(" 0,00 0,00 30,00"))) << qPrintable(mortadela);
  // The totals: gross 586, net 560, cost 322 (nothing for 13), margin 238.
  const QString geral = pdfLine(text, QStringLiteral("Total Geral:"));
  EXPECT_TRUE(geral.contains(QStringLiteral("586,00"))) << qPrintable(geral);
  EXPECT_TRUE(geral.contains(QStringLiteral("560,00 322,00 238,00"))) << qPrintable(geral);
  EXPECT_TRUE(text.contains(QStringLiteral("40,61"))) << "the margin's share of the gross";
}

TEST_P(CustomerEditionPdf, AnalyticStatementKeepsTheTaxesInTheNetAndSumsTheMargins) {
  const QString text = visualiza(Analitico);
  // Product 9 on each day: ICMS 12 and PIS/COFINS 3 on the 10th, none on the 11th, the same net.
  const QString taxed = pdfLine(text, QStringLiteral("9 LINGUICA"), 0);
  const QString untaxed = pdfLine(text, QStringLiteral("9 LINGUICA"), 1);
  EXPECT_TRUE(taxed.contains(QStringLiteral("12,00 3,00"))) << qPrintable(taxed);
  EXPECT_FALSE(untaxed.contains(QStringLiteral("12,00"))) << qPrintable(untaxed);
  for (const QString& line : {taxed, untaxed})
    EXPECT_TRUE(line.contains(QStringLiteral("91,00 6,600 66,00 25,00"))) << qPrintable(line);
  // The agent footers: on the 10th net 91 + 198 + 50 + 100 + 30 = 469, cost 66 + 100 + 30 + 60 = 256,
  // margin 213, 44.10 % of the gross 483; on the 11th 91, 66, 25, 24.27 % of 103; the period 560,
  // 322, 238, 40.61 % of 586.
  const struct {
    const char* caption;
    int occurrence;
    const char* figures;
    const char* percentage;  // of the margin, on the line below
  } footers[] = {
      {"Total Agente:", 0, "483,00", "44,10 %"},
      {"Total Agente:", 1, "103,00", "24,27 %"},
      {"Total Vendas Período:", 0, "586,00", "40,61 %"},
  };
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (const auto& footer : footers) {
    SCOPED_TRACE(footer.caption);
    const QString line = pdfLine(text, QString::fromUtf8(footer.caption), footer.occurrence);
    EXPECT_TRUE(line.contains(QString::fromLatin1(footer.figures))) << qPrintable(line);
    const qsizetype at =
        lines.indexOf(lines.filter(QString::fromUtf8(footer.caption)).value(footer.occurrence));
    ASSERT_GE(at, 0);
    EXPECT_TRUE(lines.value(at + 1).trimmed().endsWith(QString::fromLatin1(footer.percentage)))
        << qPrintable(lines.value(at + 1));
  }
  EXPECT_TRUE(
      pdfLine(text, QStringLiteral("Total Agente:"), 0).endsWith(QStringLiteral("469,00 256,00 213,00")));
  EXPECT_TRUE(
      pdfLine(text, QStringLiteral("Total Agente:"), 1).endsWith(QStringLiteral("91,00 66,00 25,00")));
  EXPECT_TRUE(pdfLine(text, QStringLiteral("Total Vendas Período:"))
                  .endsWith(QStringLiteral("560,00 322,00 238,00")));
}

TEST_P(CustomerEditionPdf, AnEmptyPeriodPrintsTheEmptyReturnsOnlyStatement) {
  window.cxDataInicial->setDate(day(2026, 5, 1));
  window.cxDataFinal->setDate(day(2026, 5, 31));
  const QString text = visualiza(Sintetico);
  EXPECT_TRUE(text.contains(QStringLiteral("Demonstrativo de Resultado de Venda"))) << qPrintable(text);
  EXPECT_FALSE(text.contains(QStringLiteral("LINGUICA")));
}

// With nothing to print, each kind's page header still tells what was asked: the period, the
// filters and the user.
TEST_P(CustomerEditionPdf, AnEmptyStatementEchoesItsPeriodAndFilters) {
  window.cxDataInicial->setDate(day(2026, 5, 1));
  window.cxDataFinal->setDate(day(2026, 5, 31));
  for (Tipo tipo : {Analitico, Sintetico, PorCliente}) {
    SCOPED_TRACE(tipo);
    const QString text = visualiza(tipo);
    for (const char* echo :
         {"Período: 01/05/2026 a 31/05/2026", "Agente: <Todos>", "Cliente: <Todos>", "Pedido: <Todos>",
          "Linha: <Todas>", "Produto: <Todos>", "Almoxarifado Custo: 1 - ", "Região Venda: <Todas>",
          "Categoria Pedido: <Todas>", "Tipo Cliente: <Todos>"})
      EXPECT_TRUE(text.simplified().contains(QString::fromUtf8(echo))) << echo << "\n" << qPrintable(text);
  }
}

DM_INSTANTIATE_ON_EVERY_BACKEND(CustomerEditionPdf);

}  // namespace

// The customer edition printed by its window's own Visualiza to PDF and read back with pdftotext,
// over the purchases of tests/fixtures/billing/custo_compra.sql and the March 2026 sales below.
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

#include <stdexcept>
#include <string>

namespace {

using billingtest::day;
using Window = TF_RDemonstrativoResultadoVendaFaturamentoTessal;

// Company 1, customer 1, agent 1, in reais, every item sold by the piece with its weight equal to
// its quantity:
//   10/03, invoice 31: product 9, 10 for 100, commission 5, discount 4, accessory expenses 3, ICMS
//     12, PIS 1, COFINS 2: gross 100 + 3 = 103, net 100 - 5 - 4 = 91 (taxes stay in it), cost
//     10 x 6.60 = 66; product 10, 4 for 200, commission 2: net 198, cost 100; product 11, 2 for 50:
//     cost 30; product 12, 5 for 100: cost 60; product 13, 3 for 30: no cost.
//   11/03, invoice 32: product 9 again, the same but without ICMS, PIS and COFINS: net 91 again.
// Per product: 9 nets 182 at a cost of 132 (margin 50); 10 98, 11 20, 12 40, 13 nets 30 with no
// cost. Overall: gross 206 + 200 + 50 + 100 + 30 = 586, net 560, cost 322, margin 238, 40.61 % of
// the gross.
const char* const kVendas = R"sql(
INSERT INTO NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, SITUACAO_NOTA,
  DATA_FATURAMENTO, DATA_MOVIMENTO, ESTADO_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_PEDIDO, CODIGO_CLIENTE,
  CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, CODIGO_INDICE)
VALUES (31, 1, 3001, '1', 'F', 46091, 46091, 'MS', 1, 901, 1, 1, NULL, 1),
       (32, 1, 3002, '1', 'F', 46092, 46092, 'MS', 1, 901, 1, 1, NULL, 1);
INSERT INTO ITEM_NOTA (ID_ITEM_NOTA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, CFOP, CODIGO_UNIDADE_MEDIDA,
  QUANTIDADE_UNITARIA, QUANTIDADE_PESO, VALOR_UNITARIO, VALOR_PRODUTO_ITEM, VALOR_FRETE, COMISSAO, VALOR_ICMS,
  ICMS_ST, VALOR_IPI, VALOR_PIS, VALOR_COFINS, DESCONTO_ITEM, DESPESAS_ACESSORIAS)
VALUES (31, 31, 1, 5102, 'KG', 10, 10, 10, 100, 0, 5, 12, 0, 0, 1, 2, 4, 3),
       (32, 31, 2, 5102, 'UN', 4, 4, 50, 200, 0, 2, 0, 0, 0, 0, 0, 0, 0),
       (33, 31, 3, 5102, 'UN', 2, 2, 25, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0),
       (34, 31, 4, 5102, 'UN', 5, 5, 20, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0),
       (35, 31, 5, 5102, 'UN', 3, 3, 10, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0),
       (36, 32, 1, 5102, 'KG', 10, 10, 10, 100, 0, 5, 0, 0, 0, 0, 0, 4, 3);
)sql";

void exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    const std::string text = message ? message : "";
    sqlite3_free(message);
    throw std::runtime_error(text);
  }
}

// The `occurrence`-th line holding `caption`, with its runs of blanks squeezed to one.
QString lineWith(const QString& text, const QString& caption, int occurrence = 0) {
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    const QString squeezed = line.simplified();
    if (squeezed.contains(caption) && occurrence-- == 0) return squeezed;
  }
  return {};
}

enum Tipo { Analitico = 0, Sintetico = 1 };

class CustomerEditionPdf : public ::testing::Test {
 protected:
  test::ScriptedInteraction seam;
  QTemporaryDir dir;
  std::unique_ptr<billingtest::Database> db = billingtest::billingDatabase({QStringLiteral("custo_compra")});
  Window window;

  void SetUp() override {
    exec(db->handle(), kVendas);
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

TEST_F(CustomerEditionPdf, PerProductStatementCostsEachProductAtItsPurchaseCost) {
  const QString text = visualiza(Sintetico);
  struct Case {
    const char* produto;
    const char* figures;  // net, unit cost, cost, margin
  };
  const Case cases[] = {
      {"9 LINGUICA", "182,00 6,600 132,00 50,00"},   // within the month
      {"10 PRESUNTO", "198,00 25,000 100,00 98,00"},  // 30 days back
      {"11 SALAME", "50,00 15,000 30,00 20,00"},      // 60 days back
      {"12 PATE", "100,00 12,000 60,00 40,00"},       // 90 days back
  };
  for (const Case& c : cases) {
    const QString line = lineWith(text, QString::fromLatin1(c.produto));
    EXPECT_TRUE(line.contains(QString::fromLatin1(c.figures))) << qPrintable(line);
  }
  // No purchase within 90 days: the line ends with its net (discount, expenses, net 30), no unit or
  // total cost after it.
  const QString mortadela = lineWith(text, QStringLiteral("13 MORTADELA"));
  EXPECT_TRUE(mortadela.endsWith(QStringLiteral(" 0,00 0,00 30,00"))) << qPrintable(mortadela);
  // The totals: gross 586, net 560, cost 322 (nothing for 13), margin 238.
  const QString geral = lineWith(text, QStringLiteral("Total Geral:"));
  EXPECT_TRUE(geral.contains(QStringLiteral("586,00"))) << qPrintable(geral);
  EXPECT_TRUE(geral.contains(QStringLiteral("560,00 322,00 238,00"))) << qPrintable(geral);
  EXPECT_TRUE(text.contains(QStringLiteral("40,61"))) << "the margin's share of the gross";
}

TEST_F(CustomerEditionPdf, AnalyticStatementKeepsTheTaxesInTheNetAndSumsTheMargins) {
  const QString text = visualiza(Analitico);
  // Product 9 on each day: ICMS 12 and PIS/COFINS 3 on the 10th, none on the 11th, the same net.
  const QString taxed = lineWith(text, QStringLiteral("9 LINGUICA"), 0);
  const QString untaxed = lineWith(text, QStringLiteral("9 LINGUICA"), 1);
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
    const QString line = lineWith(text, QString::fromUtf8(footer.caption), footer.occurrence);
    EXPECT_TRUE(line.contains(QString::fromLatin1(footer.figures))) << qPrintable(line);
    const qsizetype at = lines.indexOf(lines.filter(QString::fromUtf8(footer.caption)).value(footer.occurrence));
    ASSERT_GE(at, 0);
    EXPECT_TRUE(lines.value(at + 1).trimmed().endsWith(QString::fromLatin1(footer.percentage)))
        << qPrintable(lines.value(at + 1));
  }
  EXPECT_TRUE(lineWith(text, QStringLiteral("Total Agente:"), 0).endsWith(QStringLiteral("469,00 256,00 213,00")));
  EXPECT_TRUE(lineWith(text, QStringLiteral("Total Agente:"), 1).endsWith(QStringLiteral("91,00 66,00 25,00")));
  EXPECT_TRUE(
      lineWith(text, QStringLiteral("Total Vendas Período:")).endsWith(QStringLiteral("560,00 322,00 238,00")));
}

TEST_F(CustomerEditionPdf, AnEmptyPeriodPrintsTheEmptyReturnsOnlyStatement) {
  window.cxDataInicial->setDate(day(2026, 5, 1));
  window.cxDataFinal->setDate(day(2026, 5, 31));
  const QString text = visualiza(Sintetico);
  EXPECT_TRUE(text.contains(QStringLiteral("Demonstrativo de Resultado de Venda"))) << qPrintable(text);
  EXPECT_FALSE(text.contains(QStringLiteral("LINGUICA")));
}

}  // namespace

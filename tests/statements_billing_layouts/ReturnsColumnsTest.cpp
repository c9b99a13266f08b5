// The returns listed inside the billing sales layouts sit under the sales columns: each returns
// total ends where the page header's heading of its column ends (both are right-aligned), read from
// the generated display list.
#include "BillingTestDatabase.h"
#include "forms/TNumEdit.h"
#include "report/Document.h"
#include "report/Generator.h"
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamento.h"
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamentoTessal.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"
#include "support/NamedChild.h"
#include "support/ScriptedInteraction.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

namespace {

using billingtest::day;

// A statement window whose layouts are generated into a document instead of previewed.
template <typename Window>
class Generated : public Window {
 public:
  report::Document document;

  void imprime(report::Report& report, typename Window::Output) override {
    document = report::generate(report);
  }
};

struct Text {
  QString text;
  double left, right, baseline;
};

std::vector<Text> textsOf(const report::Document& document) {
  std::vector<Text> texts;
  for (int page = 0; page < document.pageCount(); ++page)
    for (const report::DrawOp& op : document.page(page).ops)
      if (op.kind == report::OpKind::Text) texts.push_back({document.text(op), op.x, op.x + op.w, op.y});
  return texts;
}

// The first text that reads `text`: on the first page the page header's comes before any other.
std::optional<Text> first(const std::vector<Text>& texts, const QString& text) {
  for (const Text& t : texts)
    if (t.text == text) return t;
  return std::nullopt;
}

// The texts printed on the line of `caption`.
std::vector<Text> lineOf(const std::vector<Text>& texts, const QString& caption) {
  const std::optional<Text> at = first(texts, caption);
  std::vector<Text> line;
  if (!at) return line;
  for (const Text& t : texts)
    if (std::abs(t.baseline - at->baseline) < 0.1 && t.text != caption) line.push_back(t);
  return line;
}

// The last heading line of the columns that returns total too.
const char* const kHeadings[] = {"Qtde", "Bruta", "Frete", "Comissão", "ICMS", "COFINS", "ST/IPI", "Líquida"};

template <typename Window>
void expectReturnsUnderTheirHeadings(const QStringList& fixtures, const char* empresa) {
  test::ScriptedInteraction seam;
  const auto db = billingtest::billingDatabase(fixtures, test::Backend::Embedded);
  Generated<Window> window;
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  test::child<QPlainTextEdit>(window, "dbeEmpresa")->setPlainText(QString::fromLatin1(empresa));
  test::child<forms::TNumEdit>(window, "dbeAlmoxarifado")->setValue(1);
  window.cxDataInicial->setDate(day(2026, 3, 1));
  window.cxDataFinal->setDate(day(2026, 3, 31));
  // The per-product and per-customer statements, whose summaries list the period's returns.
  for (int kind : {1, 2}) {
    SCOPED_TRACE(kind);
    window.rdgTipoRel->setItemIndex(kind);
    window.B_Visualiza->click();
    QApplication::processEvents();
    ASSERT_TRUE(seam.messages.empty()) << qPrintable(seam.messages.front().text);
    const std::vector<Text> texts = textsOf(window.document);
    const std::vector<Text> totals = lineOf(texts, QStringLiteral("Total Devoluções/Bonificações:"));
    ASSERT_FALSE(totals.empty()) << "the returns are listed";
    for (const char* caption : kHeadings) {
      const std::optional<Text> heading = first(texts, QString::fromUtf8(caption));
      ASSERT_TRUE(heading) << caption;
      const bool under = std::any_of(totals.begin(), totals.end(), [&](const Text& figure) {
        return std::abs(figure.right - heading->right) < 0.1;
      });
      EXPECT_TRUE(under) << "no returns total ends under \"" << caption << "\" at " << heading->right
                         << " mm";
    }
  }
}

class ReturnsColumns : public ::testing::Test {};

TEST_F(ReturnsColumns, ReturnsTotalsSitUnderTheSalesHeadings) {
  expectReturnsUnderTheirHeadings<TF_RDemonstrativoResultadoVendaFaturamento>(
      {QStringLiteral("vendas"), QStringLiteral("devolucoes")}, "");
}

TEST_F(ReturnsColumns, TheCustomerEditionsReturnsTotalsSitUnderTheSalesHeadings) {
  expectReturnsUnderTheirHeadings<TF_RDemonstrativoResultadoVendaFaturamentoTessal>(
      {QStringLiteral("vendas"), QStringLiteral("devolucao_na_data"), QStringLiteral("custo_compra")}, "1");
}

}  // namespace

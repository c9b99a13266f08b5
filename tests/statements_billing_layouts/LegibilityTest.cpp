// Every layout of the three statements is legible: no printed text under 6 pt at 100 % and no
// two texts over each other, read from the generated display lists, over amounts as large as those
// of a year of a large company.
#include "BillingTestDatabase.h"
#include "SalesTestDatabase.h"
#include "forms/TNumEdit.h"
#include "report/Generator.h"
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamento.h"
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamentoTessal.h"
#include "statements/billing/layouts/BillingRun.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"
#include "statements/sales/TF_RDemonstrativoResultadoVendaNovo.h"
#include "statements/sales/layouts/SalesRun.h"
#include "support/Legibility.h"
#include "support/NamedChild.h"
#include "support/ScriptedInteraction.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using billingtest::day;

// A statement window whose layouts are generated and read for legibility instead of previewed.
template <typename Window>
class Checked : public Window {
 public:
  QStringList faults;
  int printed = 0;

  void imprime(report::Report& report, typename Window::Output) override {
    faults << test::legibilityFaults(report::generate(report));
    ++printed;
  }
};

using Sales = Checked<TF_RDemonstrativoResultadoVendaNovo>;
using Billing = Checked<TF_RDemonstrativoResultadoVendaFaturamento>;
using Edition = Checked<TF_RDemonstrativoResultadoVendaFaturamentoTessal>;

// The fixtures grown to a large company's year: a hundred thousand times the quantities and weights at
// ten thousand times the unit prices, so the amounts reach some hundreds of thousands of millions.
const char* const kScaledToAYear =
    "UPDATE ITEM_NOTA SET QUANTIDADE_UNITARIA = QUANTIDADE_UNITARIA * 1e5, "
    "QUANTIDADE_PESO = QUANTIDADE_PESO * 1e5, QUANTIDADE_DEVOLVIDA = QUANTIDADE_DEVOLVIDA * 1e5, "
    "PESO_DEVOLVIDO = PESO_DEVOLVIDO * 1e5, VALOR_UNITARIO = VALOR_UNITARIO * 1e4, "
    "VALOR_PRODUTO_ITEM = VALOR_PRODUTO_ITEM * 1e9, VALOR_FRETE = VALOR_FRETE * 1e9, "
    "COMISSAO = COMISSAO * 1e9, VALOR_ICMS = VALOR_ICMS * 1e9, ICMS_ST = ICMS_ST * 1e9, "
    "DESCONTO_ITEM = DESCONTO_ITEM * 1e9;";

// Shows the window over the period of the fixtures, prints every report kind and returns the faults.
template <typename Window>
QStringList printEveryKind(Window& window, const char* empresa) {
  window.show();
  QApplication::setActiveWindow(&window);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  test::child<QPlainTextEdit>(window, "dbeEmpresa")->setPlainText(QString::fromLatin1(empresa));
  test::child<forms::TNumEdit>(window, "dbeAlmoxarifado")->setValue(1);
  window.cxDataInicial->setDate(day(2026, 3, 1));
  window.cxDataFinal->setDate(day(2026, 3, 31));
  for (int kind = 0; kind < window.rdgTipoRel->count(); ++kind) {
    SCOPED_TRACE(kind);
    window.rdgTipoRel->setItemIndex(kind);
    const int before = window.printed;
    window.B_Visualiza->click();
    QApplication::processEvents();
    EXPECT_EQ(window.printed, before + 1) << "the kind printed";
  }
  return window.faults;
}

class Legibility : public ::testing::Test {
 protected:
  test::ScriptedInteraction seam;
};

QStringList salesFaults(const char* amounts) {
  salestest::SalesTestDatabase db({QStringLiteral("agrupar_data")}, test::Backend::Embedded, amounts);
  Sales window;
  window.cbAgruparDataFaturramento->setChecked(true);
  return printEveryKind(window, "1");
}

QStringList billingFaults(const char* amounts) {
  const auto db = billingtest::billingDatabase({QStringLiteral("vendas"), QStringLiteral("devolucoes")},
                                               test::Backend::Embedded, amounts);
  Billing window;
  return printEveryKind(window, "");
}

QStringList editionFaults(const char* amounts) {
  const auto db = billingtest::billingDatabase(
      {QStringLiteral("vendas"), QStringLiteral("devolucao_na_data"), QStringLiteral("custo_compra")},
      test::Backend::Embedded, amounts);
  Edition window;
  return printEveryKind(window, "1");
}

TEST_F(Legibility, EveryLayoutOfTheThreeStatements) {
  for (const auto& faults : {salesFaults(nullptr), billingFaults(nullptr), editionFaults(nullptr)})
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

TEST_F(Legibility, EveryLayoutOfTheThreeStatementsWithAYearsAmounts) {
  for (const auto& faults :
       {salesFaults(kScaledToAYear), billingFaults(kScaledToAYear), editionFaults(kScaledToAYear)})
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

}  // namespace

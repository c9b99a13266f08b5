// The page header's check marks follow the window's choices on every run.
#include "SalesTestDatabase.h"
#include "report/Generator.h"
#include "statements/common/PageBands.h"
#include "statements/panel/RadioGroup.h"
#include "statements/sales/TF_RDemonstrativoResultadoVendaNovo.h"
#include "statements/sales/layouts/SalesPageHeader.h"
#include "statements/sales/layouts/SalesRun.h"
#include "support/ScriptedInteraction.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace {

using namespace statements::sales::layouts;
using statements::common::kTransferencia;
using statements::common::kVendas;
using Layout = TF_RDemonstrativoResultadoVendaNovo::Layout;

// One window serves all three cases, and each of the five marks changes at least once from one
// case to the next, so a mark left over from an earlier run fails the test.
TEST(HeaderMarks, FollowOperationsValueAndIcmsChoices) {
  test::ScriptedInteraction seam;
  salestest::SalesTestDatabase db(QStringList{});
  TF_RDemonstrativoResultadoVendaNovo window;
  // The returns of an empty period: the layouts print just their bands, which is all the marks need.
  statements::common::StatementRequest empty;
  empty.dataInicial = empty.dataFinal = QStringLiteral("01/03/2026");
  window.PreparaConsulta(window.Q_Devolucoes, empty);
  window.PreparaConsulta(window.Q_DevolucaoSinteticoCliente, empty);
  // Choice 0 of vendas expects the sales mark alone, 1 the transfer mark alone and 2 both; valor 0
  // expects gerencial and 1 comercial, never both.
  const struct {
    int vendas, valor;
    bool icms;
    bool vendasMark, transferenciaMark, gerencialMark, comercialMark;
  } cases[] = {
      {0, 0, false, true, false, true, false},
      {1, 1, true, false, true, false, true},
      {2, 0, true, true, true, true, false},
  };
  for (const auto& c : cases) {
    // The vendas index differs in every row, so it is enough to tell which case failed.
    SCOPED_TRACE(c.vendas);
    window.rdjVendas->setItemIndex(c.vendas);
    window.rdgOpcaoValor->setItemIndex(c.valor);
    window.CHK_RecuperaICMS->setChecked(c.icms);
    for (Layout layout : {Layout::ppReportDevAnalitico, Layout::ppReportDevSinteticoCliente}) {
      // The request is taken from the window after the three controls are set, and each layout
      // gets its own run.
      SalesRun run(window.montaRequisicao(), window, layout);
      // The returned document is dropped: the marks are read from the run's own report, once
      // generating has finished.
      report::generate(run.report());
      report::Report& r = run.report();
      EXPECT_EQ(r.element(kVendas).checked, c.vendasMark);
      EXPECT_EQ(r.element(kTransferencia).checked, c.transferenciaMark);
      EXPECT_EQ(r.element(kValorGerencial).checked, c.gerencialMark);
      EXPECT_EQ(r.element(kValorComercial).checked, c.comercialMark);
      EXPECT_EQ(r.element(kApurarIcms).checked, c.icms);
    }
  }
}

}  // namespace

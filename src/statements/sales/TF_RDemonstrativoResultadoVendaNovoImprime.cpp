// Printing of the sales result statement: the run of the chosen layout over its open queries, to
// the preview, the printer or a PDF file.
#include "forms/WaitCursor.h"
#include "statements/sales/TF_RDemonstrativoResultadoVendaNovo.h"
#include "statements/sales/layouts/SalesRun.h"

void TF_RDemonstrativoResultadoVendaNovo::B_VisualizaClick(QObject* sender) {
  TF_StatementWindow::B_VisualizaClick(sender);
  requisicao_ = montaRequisicao();
  const auto run = [this] {
    forms::WaitCursor wait;  // the statement's queries: a year of a large company takes a while
    return statements::common::abreExecucao<statements::sales::layouts::SalesRun>(*this, requisicao_,
                                                                                  notificacao());
  }();
  ImprimeRelatorio(*run, saida(sender));
}

void TF_RDemonstrativoResultadoVendaNovo::ImprimeRelatorio(statements::sales::layouts::SalesRun& run,
                                                           Output output) {
  // The preview shows the generation's progress itself.
  imprime(run.report(), output);
}

// Printing of the sales result statement: the run of the chosen layout over its open queries, to
// the preview, the printer or a PDF file.
#include "statements/sales/TF_RDemonstrativoResultadoVendaNovo.h"
#include "statements/sales/layouts/SalesRun.h"

void TF_RDemonstrativoResultadoVendaNovo::B_VisualizaClick(QObject* sender) {
  TF_StatementWindow::B_VisualizaClick(sender);
  requisicao_ = montaRequisicao();
  const Output output = saida(sender);
  std::unique_ptr<statements::sales::layouts::SalesRun> run;
  // The statement's queries, off the window's thread: a year of a large company takes a while.
  executaConsultas([&] {
    requisicao_.logotipo = logotipo();
    run = statements::common::abreExecucao(*this, requisicao_, notificacao(),
                                           [&](Layout layout) { return PreparaImpressao(layout, output); });
  });
  // The preview shows the generation's progress itself.
  if (run) imprime(run->report(), output);
}

std::unique_ptr<statements::sales::layouts::SalesRun> TF_RDemonstrativoResultadoVendaNovo::PreparaImpressao(
    Layout layout, Output) {
  return std::make_unique<statements::sales::layouts::SalesRun>(requisicao_, *this, layout);
}

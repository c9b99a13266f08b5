// Printing of the billing-based statement: the run of the chosen layout over its open queries, to
// the preview, the printer or a PDF file.
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamento.h"
#include "statements/billing/layouts/BillingRun.h"

void TF_RDemonstrativoResultadoVendaFaturamento::B_VisualizaClick(QObject* sender) {
  TF_StatementWindow::B_VisualizaClick(sender);
  requisicao_ = montaRequisicao();
  const Output output = saida(sender);
  std::unique_ptr<statements::billing::layouts::BillingRun> run;
  // The statement's queries, off the window's thread: a year of a large company takes a while.
  executaConsultas([&] {
    requisicao_.logotipo = logotipo();
    run = statements::common::abreExecucao(*this, requisicao_, notificacao(),
                                           [&](Layout layout) { return PreparaImpressao(layout, output); });
  });
  // The preview shows the generation's progress itself.
  if (run) imprime(run->report(), output);
}

std::unique_ptr<statements::billing::layouts::BillingRun>
TF_RDemonstrativoResultadoVendaFaturamento::PreparaImpressao(Layout layout, Output) {
  return std::make_unique<statements::billing::layouts::BillingRun>(requisicao_, *this, layout);
}

// Printing of the billing-based statement: the run of the chosen layout over its open queries, to
// the preview, the printer or a PDF file.
#include "forms/WaitCursor.h"
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamento.h"
#include "statements/billing/layouts/BillingRun.h"

void TF_RDemonstrativoResultadoVendaFaturamento::B_VisualizaClick(QObject* sender) {
  TF_StatementWindow::B_VisualizaClick(sender);
  requisicao_ = montaRequisicao();
  const auto run = [this] {
    forms::WaitCursor wait;  // the statement's queries: a year of a large company takes a while
    return statements::common::abreExecucao<statements::billing::layouts::BillingRun>(*this, requisicao_,
                                                                                      notificacao());
  }();
  ImprimeRelatorio(*run, saida(sender));
}

void TF_RDemonstrativoResultadoVendaFaturamento::ImprimeRelatorio(
    statements::billing::layouts::BillingRun& run, Output output) {
  // The preview shows the generation's progress itself.
  imprime(run.report(), output);
}

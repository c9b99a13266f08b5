// Printing of the billing-based statement: the run of the chosen layout over its open queries, to
// the preview, the printer or a PDF file.
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamento.h"
#include "statements/billing/layouts/BillingRun.h"

void TF_RDemonstrativoResultadoVendaFaturamento::B_VisualizaClick(QObject* sender) {
  TF_StatementWindow::B_VisualizaClick(sender);
  executaImpressao(*this, sender,
                   [this](Layout layout, Output output) { return PreparaImpressao(layout, output); });
}

std::unique_ptr<statements::billing::layouts::BillingRun>
TF_RDemonstrativoResultadoVendaFaturamento::PreparaImpressao(Layout layout, Output) {
  return std::make_unique<statements::billing::layouts::BillingRun>(requisicao_, *this, layout);
}

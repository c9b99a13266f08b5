// Printing of the billing-based statement: the chosen layout over the open queries, to the
// preview, the printer or a PDF file.
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamento.h"

#include "statements/billing/layouts/BillingRun.h"

#include <memory>

void TF_RDemonstrativoResultadoVendaFaturamento::ImprimeRelatorio(Layout layout, Output output) {
  // The run opens the layout's own queries; the preview shows its progress itself.
  std::unique_ptr<statements::billing::layouts::BillingRun> run;
  executaConsultas(
      [&] { run = std::make_unique<statements::billing::layouts::BillingRun>(requisicao(), *this, layout); });
  imprime(run->report(), output);
}

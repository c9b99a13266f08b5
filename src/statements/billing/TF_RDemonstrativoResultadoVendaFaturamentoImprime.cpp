// Printing of the billing-based statement: the chosen layout over the open queries, to the
// preview, the printer or a PDF file.
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamento.h"
#include "statements/billing/layouts/BillingRun.h"

void TF_RDemonstrativoResultadoVendaFaturamento::ImprimeRelatorio(Layout layout, Output output) {
  statements::billing::layouts::BillingRun run(requisicao(), *this, layout);
  imprime(run.report(), output);
}

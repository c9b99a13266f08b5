// Printing of the billing-based statement: the chosen layout over the open queries, to the
// preview or the printer.
#include "report/Render.h"
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamento.h"
#include "statements/billing/layouts/BillingRun.h"
#include "ui/Interaction.h"

#include <QToolButton>

void TF_RDemonstrativoResultadoVendaFaturamento::ImprimeRelatorio(Layout layout, Output output) {
  statements::billing::layouts::BillingRun run(*this, layout);
  if (output == Output::Printer) {
    if (ui::interaction().printDialog(this, PrintDialog1))
      report::renderToPrinter(run.report(), PrintDialog1);
  } else {
    Preview(B_Visualiza, run.report());
  }
}

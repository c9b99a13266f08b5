// The line-summary-only layout (PPR_ResultadoVendaResumo): the summary per product line as the
// whole body, its headings in the page header.
#include "statements/billing/layouts/BillingRun.h"
#include "statements/billing/layouts/LineSummary.h"

namespace statements::billing::layouts {

void buildResultadoVendaResumo(BillingRun& run) {
  run.addPageBands(nullptr);
  addLineSummary(run, run.report().body, run.statement().Q_RelatorioSomenteResumo, run.report().pageHeader);
}

}  // namespace statements::billing::layouts

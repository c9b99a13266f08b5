// The returns-only layouts, printed instead of a sales layout when no sale matches the selection:
// the returns family under the common page header, whose texts come from a query of their own as
// there may be no return to read them from.
#include "statements/billing/layouts/BillingRun.h"
#include "statements/billing/layouts/Returns.h"
#include "statements/common/PageBands.h"

namespace statements::billing::layouts {

namespace {

void build(BillingRun& run, ReturnsKind kind) {
  run.addPageBands(nullptr);
  addReturns(run, run.report().body, kind, false);
  common::readPageBandsFrom(run.report(), run.dataSet(run.prepara(run.statement().Q_Cabecalho)));
}

}  // namespace

void buildDevAnalitico(BillingRun& run) { build(run, ReturnsKind::Analitico); }

void buildDevSintetico(BillingRun& run) { build(run, ReturnsKind::Sintetico); }

void buildDevSinteticoCliente(BillingRun& run) { build(run, ReturnsKind::SinteticoCliente); }

}  // namespace statements::billing::layouts

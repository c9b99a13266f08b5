// Printing of the sales result statement: the chosen layout over the open queries, to the preview,
// the printer or a PDF file.
#include "statements/sales/TF_RDemonstrativoResultadoVendaNovo.h"

#include "statements/sales/layouts/SalesRun.h"

#include <memory>

void TF_RDemonstrativoResultadoVendaNovo::ImprimeRelatorio(Layout layout, Output output) {
  // The run opens the layout's own queries; the preview shows its progress itself.
  std::unique_ptr<statements::sales::layouts::SalesRun> run;
  executaConsultas(
      [&] { run = std::make_unique<statements::sales::layouts::SalesRun>(requisicao(), *this, layout); });
  imprime(run->report(), output);
}

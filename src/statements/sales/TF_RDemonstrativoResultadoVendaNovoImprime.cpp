// Printing of the sales result statement: the chosen layout over the open queries, to the preview,
// the printer or a PDF file.
#include "statements/sales/TF_RDemonstrativoResultadoVendaNovo.h"
#include "statements/sales/layouts/SalesRun.h"

void TF_RDemonstrativoResultadoVendaNovo::ImprimeRelatorio(Layout layout, Output output) {
  statements::sales::layouts::SalesRun run(requisicao(), *this, layout);
  imprime(run.report(), output);
}

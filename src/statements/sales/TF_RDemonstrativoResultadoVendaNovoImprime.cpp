// Printing of the sales result statement: the chosen layout over the open queries, to the preview,
// the printer or a PDF file.
#include "report/Render.h"
#include "statements/sales/TF_RDemonstrativoResultadoVendaNovo.h"
#include "statements/sales/layouts/StatementRun.h"
#include "ui/Interaction.h"

#include <QToolButton>

void TF_RDemonstrativoResultadoVendaNovo::ImprimeRelatorio(Layout layout, Output output) {
  statements::sales::layouts::StatementRun run(*this, layout);
  if (output == Output::Printer) {
    if (ui::interaction().printDialog(this, PrintDialog1))
      report::renderToPrinter(run.report(), PrintDialog1);
  } else if (!pdfOutput_.isEmpty()) {
    report::renderToPdf(run.report(), pdfOutput_);
  } else {
    Preview(B_Visualiza, run.report());
  }
}

// Printing of the sales result statement: the chosen layout over the open queries, to the preview,
// the printer or a PDF file.
#include "data/Helpers.h"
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

const QImage& TF_RDemonstrativoResultadoVendaNovo::logotipo() {
  if (!logoMarcado_) {
    // Marked before the attempt: a logo that cannot be fetched is not asked for again, and the
    // statement prints without it.
    logoMarcado_ = true;
    try {
      logo_ = data::LogotipoEmpresa().value_or(QImage());
    } catch (const std::exception&) {
      logo_ = QImage();
    }
  }
  return logo_;
}

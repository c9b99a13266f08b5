// Printing of the sales result statement: the run of the chosen layout over its open queries, to
// the preview, the printer or a PDF file.
#include "statements/sales/TF_RDemonstrativoResultadoVendaNovo.h"
#include "statements/sales/layouts/SalesRun.h"

void TF_RDemonstrativoResultadoVendaNovo::B_VisualizaClick(QObject* sender) {
  TF_StatementWindow::B_VisualizaClick(sender);
  executaImpressao(*this, sender,
                   [this](Layout layout, Output output) { return PreparaImpressao(layout, output); });
}

std::unique_ptr<statements::sales::layouts::SalesRun> TF_RDemonstrativoResultadoVendaNovo::PreparaImpressao(
    Layout layout, Output) {
  return std::make_unique<statements::sales::layouts::SalesRun>(requisicao_, *this, layout);
}

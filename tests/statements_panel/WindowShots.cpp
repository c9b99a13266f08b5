// Writes a picture of each statement window, shown with its defaults over the panel's fixture.
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamento.h"
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamentoTessal.h"
#include "statements/panel/RadioGroup.h"
#include "statements/sales/TF_RDemonstrativoResultadoVendaNovo.h"
#include "statements_panel/PanelDb.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>

namespace {

// Events are processed before the grab so that the picture shows the window after its pending
// layout and paint work. A picture that cannot be saved only gets a line on stderr: the run goes
// on, and main still returns 0.
void shoot(QWidget& window, const QString& path) {
  window.show();
  QApplication::processEvents();
  if (!window.grab().save(path)) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/shots");
  QDir().mkpath(folder);
  // Outlives the windows, each of which is destroyed at the end of its own block.
  test::PanelDb db;
  {
    TF_RDemonstrativoResultadoVendaNovo novo;
    shoot(novo, folder + "/novo.png");
    // Item 0 is the analytic type, so the second picture shows the same window with the break
    // format group visible.
    novo.rdgTipoRel->setItemIndex(0);
    shoot(novo, folder + "/novo_analitico.png");
  }
  {
    TF_RDemonstrativoResultadoVendaFaturamento faturamento;
    shoot(faturamento, folder + "/faturamento.png");
    faturamento.rgMoeda->setItemIndex(1);
    shoot(faturamento, folder + "/faturamento_converter.png");
  }
  {
    TF_RDemonstrativoResultadoVendaFaturamentoTessal tessal;
    shoot(tessal, folder + "/tessal.png");
  }
  return 0;
}

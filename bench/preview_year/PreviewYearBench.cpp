// preview_year_bench DB [from] [to]: the sales result statement's analytic layout for company 1,
// cost warehouse 1, from `from` to `to` (dd/mm/yyyy; default the year 2026) over the demo database
// DB, through its window's Visualiza as a user runs it: the seconds until the first page is painted
// in the preview and until the last page is made (wall clock, and the program's processor time for a
// shared machine), and the page count. The ERP routines come from $DEMONSTRATIVO_ERP_EXTENSION
// (install/lib/demonstrativo/erp.so).
#include "data/DataModule_Library.h"
#include "data/Formats.h"
#include "forms/TF_Preview.h"
#include "forms/TNumEdit.h"
#include "report/PageViewer.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"
#include "statements/sales/TF_RDemonstrativoResultadoVendaNovo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <ctime>

namespace {

double processorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Watches the preview from the event loop: the first paint with a page, and the end of generation.
class PreviewWatch : public QObject {
 public:
  explicit PreviewWatch(const QElapsedTimer& clock) : clock_(clock) {
    poll_.setInterval(2);
    connect(&poll_, &QTimer::timeout, this, [this] { look(); });
    poll_.start();
  }

  qint64 firstPaintMs = -1;
  qint64 lastPageMs = -1;
  double firstPaintCpu = 0;
  double lastPageCpu = 0;
  int pages = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && firstPaintMs < 0 && forms::F_Preview != nullptr &&
        forms::F_Preview->ppViewer1->pageNumber() > 0) {
      firstPaintMs = clock_.elapsed();
      firstPaintCpu = processorSeconds();
    }
    return false;
  }

 private:
  void look() {
    forms::TF_Preview* preview = forms::F_Preview;
    if (preview == nullptr) return;
    if (!watching_) {
      preview->ppViewer1->viewport()->installEventFilter(this);
      watching_ = true;
    }
    if (preview->executed() && !preview->B_Cancela->isVisible() && preview->ppViewer1->pageCount() > 0 &&
        firstPaintMs >= 0) {
      lastPageMs = clock_.elapsed();
      lastPageCpu = processorSeconds();
      pages = preview->ppViewer1->pageCount();
      preview->close();
    }
  }

  const QElapsedTimer& clock_;
  QTimer poll_;
  bool watching_ = false;
};

double dayOf(const char* text) { return data::Formats::parseDate(QString::fromLatin1(text)).value_or(0); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: preview_year_bench DB [from dd/mm/yyyy] [to dd/mm/yyyy]\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  data::TDataModule_Library module;
  module.Database1.setParams({QStringLiteral("SERVER NAME=") + QString::fromLocal8Bit(argv[1]),
                              QStringLiteral("DEFAULT COMPANY=1")});

  TF_RDemonstrativoResultadoVendaNovo window;
  window.show();
  window.findChild<QPlainTextEdit*>(QStringLiteral("dbeEmpresa"))->setPlainText(QStringLiteral("1"));
  window.findChild<forms::TNumEdit*>(QStringLiteral("dbeAlmoxarifado"))->setValue(1);
  window.cxDataInicial->setDate(dayOf(argc > 2 ? argv[2] : "01/01/2026"));
  window.cxDataFinal->setDate(dayOf(argc > 3 ? argv[3] : "31/12/2026"));
  window.rdgTipoRel->setItemIndex(0);

  QElapsedTimer clock;
  clock.start();
  PreviewWatch watch(clock);
  window.B_Visualiza->click();
  if (watch.lastPageMs < 0) {
    std::fprintf(stderr, "preview_year_bench: the preview did not show the report\n");
    return 1;
  }
  std::printf(
      "first page on screen %.2f s (processor %.2f s), last page made %.2f s (processor %.2f s), %d pages\n",
      watch.firstPaintMs / 1000.0, watch.firstPaintCpu, watch.lastPageMs / 1000.0, watch.lastPageCpu,
      watch.pages);
  return 0;
}

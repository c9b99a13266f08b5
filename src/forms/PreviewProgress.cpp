/*
 * Shows a report's progress after each page, then runs pending events before reading cancelled_,
 * so a cancel made there takes effect at this page.
 */
#include "forms/PreviewProgress.h"

#include "report/Report.h"

#include <QApplication>
#include <QLabel>

namespace forms {

bool PreviewProgress::pageDone(const report::Report& report) {
  if (report.twoPass && report.pass() == 1)
    status_.setText(QStringLiteral("Preparando o relatório: %1 páginas").arg(report.pageNumber()));
  else
    pagesMade_(report.pagesFinished());
  QApplication::processEvents();
  return !cancelled_;
}

}  // namespace forms

#include "forms/PreviewProgress.h"

#include "report/Report.h"

#include <QApplication>
#include <QLabel>

namespace forms {

bool PreviewProgress::pageDone(const report::Report& report) {
  const bool counting = report.twoPass && report.pass() == 1;
  if (counting)
    status_.setText(QStringLiteral("Preparando o relatório: %1 páginas").arg(report.pageNumber()));
  else if (report.pageCount() > 0)
    status_.setText(
        QStringLiteral("Gerando página %1 de %2").arg(report.pageNumber()).arg(report.pageCount()));
  else
    status_.setText(QStringLiteral("Gerando página %1").arg(report.pageNumber()));
  QApplication::processEvents();
  return !cancelled_;
}

}  // namespace forms

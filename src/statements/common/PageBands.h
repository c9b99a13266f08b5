#pragma once

#include "report/Report.h"

#include <QString>

#include <cstddef>

namespace statements::common {

// Names of the page header's elements that every statement's print run sets.
inline const QString kLogo = QStringLiteral("imgLogo");
inline const QString kVendas = QStringLiteral("chkVendas");
inline const QString kTransferencia = QStringLiteral("chkTransferencia");

// The filter lines of the page headers: line n starts at kFilterTop + n * kFilterLine.
inline constexpr double kFilterTop = 9.5;
inline constexpr double kFilterLine = 3;

// A caption and its value in a page header: the text when no column is named, else the column of
// the current row; the run sets the elements given a name.
struct HeaderFilter {
  const char* caption;
  QString text;
  const char* column;
  const QString* valueName = nullptr;
  const QString* captionName = nullptr;
};

// The filter on filter line `line`, its caption `captionWidth` wide and its value `valueWidth`.
void addFilter(report::Band& band, double x, double captionWidth, double valueWidth, int line,
               const HeaderFilter& filter);
// A check mark named `name` with its caption, on filter line `line`.
void addCheck(report::Band& band, double x, int line, const QString& name, const QString& caption);
// The top of every statement's page header: its name, the logo and the title in `titleBox`.
void addLogoAndTitle(report::Band& band, const report::Box& titleBox, report::Align titleAlign);
// A framed caption across the page at `y`, as over the returns and the summaries.
report::Element captionBar(double y, double width, const QString& caption);
inline const QString kDevolucoesBonificacoes = QStringLiteral("Devoluções / Bonificações");

// Names the element `caption` of a returns kind's footer and sets it to "Total " + the kind + ":"
// of the returns' current row before the footer prints.
void captionByKind(report::Band& footer, std::size_t caption, report::DataSet* returns);

// Has the page header's and footer's columns read `echo`, the one-row filter echo of a layout
// that may print without a row of its own.
void readPageBandsFrom(report::Report& report, report::DataSet* echo);

// The page footer: user of the current row (after "Usuário:" when `userCaption`), print date-time
// and page number.
void addPageFooter(report::Report& report, bool userCaption = true);

}  // namespace statements::common

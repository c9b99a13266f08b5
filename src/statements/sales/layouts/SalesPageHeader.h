#pragma once

#include <QString>

namespace report {
class Report;
}

namespace statements::common {
class ColumnTable;
struct StatementRequest;
}  // namespace statements::common

namespace statements::sales::layouts {

// Names of the sales page header's own elements that the print run sets.
inline const QString kValorGerencial = QStringLiteral("chkValorGerencial");
inline const QString kValorComercial = QStringLiteral("chkValorComercial");
inline const QString kApurarIcms = QStringLiteral("chkApurarIcms");

// The page header of every sales statement layout: logo, title, the filters (the request's header
// texts, the others from the P_ columns of the layout's main query, or of the returns-only layouts'
// one-row echo, SalesRun::cabecalho), the check marks and the report code; with `headings`, the
// column headings under them. The returns-only layouts put a framed "Devoluções / Bonificações"
// bar above the headings. Returns the band's height.
double addPageHeader(report::Report& report, const common::StatementRequest& request,
                     const common::ColumnTable* headings, bool returnsBar);

}  // namespace statements::sales::layouts

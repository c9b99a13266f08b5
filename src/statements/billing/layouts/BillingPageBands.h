#pragma once

#include "statements/billing/BillingQueries.h"

#include <QString>

namespace report {
class Report;
}

namespace statements::common {
class ColumnTable;
struct StatementRequest;
}  // namespace statements::common

namespace statements::billing::layouts {

// Names of the billing page header's own elements that the print run sets.
inline const QString kMatriz = QStringLiteral("txtMatriz");
inline const QString kMoedaCaption = QStringLiteral("lblMoeda");
inline const QString kMoeda = QStringLiteral("txtMoeda");

// The page header of every billing statement layout: logo, title, report code, the filters (the
// request's header texts, the others from the P_ columns of the layout's main query, or of the
// returns-only layouts' one-row Q_Cabecalho) and the operation marks; with `headings`, the column
// headings under them. The customer edition shows its one product line from the query's P_LINHA
// and has no price-table line. Returns its height.
double addPageHeader(report::Report& report, const common::StatementRequest& request, BillingEdition edition,
                     const common::ColumnTable* headings);

}  // namespace statements::billing::layouts

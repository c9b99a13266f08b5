#pragma once

#include <QString>

namespace report {
class Report;
}

namespace statements::sales::layouts {

class ColumnTable;

// The filter texts the window builds for the page header; the other filters are printed from the
// P_ columns of the layout's main query.
struct HeaderTexts {
  QString empresas;
  QString linhas;
  QString categoriasSaida;
  QString categoriasEntrada;
};

// Names of the page header's elements that the print run sets.
inline const QString kLogo = QStringLiteral("imgLogo");
inline const QString kVendas = QStringLiteral("chkVendas");
inline const QString kTransferencia = QStringLiteral("chkTransferencia");
inline const QString kValorGerencial = QStringLiteral("chkValorGerencial");
inline const QString kValorComercial = QStringLiteral("chkValorComercial");
inline const QString kApurarIcms = QStringLiteral("chkApurarIcms");

// The page header of every statement layout: logo, title, the filters, the check marks and the
// report code; with `headings`, the column headings under them. Returns the band's height.
// The returns-only layouts put a framed "Devoluções / Bonificações" bar above the headings.
double addPageHeader(report::Report& report, const HeaderTexts& texts, const ColumnTable* headings,
                     bool returnsBar);
// The page footer: user of the current row (after "Usuário:" when `userCaption`), print date-time
// and page number.
void addPageFooter(report::Report& report, bool userCaption = true);

}  // namespace statements::sales::layouts

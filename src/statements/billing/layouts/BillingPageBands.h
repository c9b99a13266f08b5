#pragma once

#include <QString>

namespace report {
class Report;
}

namespace statements::sales::layouts {
class ColumnTable;
}

namespace statements::billing::layouts {

// The filter texts the window builds for the page header; the other filters are printed from the
// P_ columns of the layout's main query.
struct HeaderTexts {
  QString empresas;
  QString linhas;
  QString tabelasPreco;
};

// Names of the page header's elements that the print run sets (the logo and the operation marks
// are named as in the sales statement's header).
inline const QString kMatriz = QStringLiteral("txtMatriz");
inline const QString kMoedaCaption = QStringLiteral("lblMoeda");
inline const QString kMoeda = QStringLiteral("txtMoeda");

// The page header of every billing statement layout: logo, title, report code, the filters and
// the operation marks; with `headings`, the column headings under them. Returns its height.
double addPageHeader(report::Report& report, const HeaderTexts& texts,
                     const sales::layouts::ColumnTable* headings);

}  // namespace statements::billing::layouts

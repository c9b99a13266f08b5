/*
 * Fills a report's page header and page footer with elements at fixed positions, for the layouts
 * to share. The header sets its filters in two columns on one grid of lines, each filter being
 * either a text handed in or a column read when the page prints. Below the grid it stacks the
 * optional returns bar and column headings, and the running height becomes both the band's height
 * and the return value. The logo and the check marks are only placed and named here, so that the
 * print run can find and set them.
 */
#include "statements/sales/layouts/PageBands.h"

#include "report/Report.h"
#include "statements/sales/layouts/ColumnTable.h"

namespace statements::sales::layouts {

using report::Align;
using report::Element;

namespace {

constexpr double kFilterTop = 9.5;
constexpr double kFilterLine = 3;
constexpr double kRightColumn = 150;

// A caption and its value: the text when no column is named, else the column of the current row.
struct Filter {
  const char* caption;
  QString text;
  // Decides the kind of value: null prints text as a label, anything else makes a field and text
  // is ignored.
  const char* column;
};

// Captions carry accents and so are read as UTF-8; column names are plain ASCII, for which Latin-1
// is enough.
void addFilter(report::Band& band, double x, double captionWidth, int line, const Filter& filter) {
  const double y = kFilterTop + line * kFilterLine;
  const report::Box value{x + captionWidth, y, 100, kFilterLine};
  band.add(Element::label({x, y, captionWidth, kFilterLine}, QString::fromUtf8(filter.caption))
               .withFont(captionFont()));
  band.add((filter.column ? Element::field(value, QString::fromLatin1(filter.column))
                          : Element::label(value, filter.text))
               .withFont(valueFont()));
}

void addCheck(report::Band& band, double x, int line, const QString& name, const QString& caption) {
  const double y = kFilterTop + line * kFilterLine;
  // Centres the mark in its line: 0.3 above, 2.4 of mark and 0.3 below make up the 3 of
  // kFilterLine.
  band.add(Element::checkMark({x, y + 0.3, 2.4, 2.4}).named(name));
  band.add(Element::label({x + 3, y, 27, kFilterLine}, caption).withFont(captionFont()));
}

}  // namespace

double addPageHeader(report::Report& report, const HeaderTexts& t, const ColumnTable* headings,
                     bool returnsBar) {
  report::Band& band = report.pageHeader;
  const double width = report.page.printableWidth();
  band.name = QStringLiteral("ppHeaderBand");
  band.add(Element::picture({0, 0, 40, 9}).named(kLogo));
  report::Font title;
  title.size = 16;
  title.bold = true;
  band.add(Element::label({60, 0, width - 60, 7.5}, QStringLiteral("Demonstrativo de Resultado de Venda"))
               .withFont(title)
               .aligned(Align::Right));
  band.add(Element::line(0, 8.5, width, 8.5));

  const Filter left[] = {{"Empresa:", t.empresas, nullptr},
                         {"Agente:", {}, "P_CODIGO_REPRESENTANTE"},
                         {"Cliente:", {}, "P_CODIGO_CLIENTE"},
                         {"Pedido:", {}, "P_SEQUENCIAL_PEDIDO"},
                         {"Linha:", t.linhas, nullptr},
                         {"Produto:", {}, "P_CODIGO_PRODUTO"},
                         {"Cfop:", {}, "P_CFOP"},
                         {"Estado:", {}, "P_ESTADO"}};
  int line = 0;
  for (const Filter& filter : left) addFilter(band, 0, 16, line++, filter);
  const Filter right[] = {{"Almoxarifado Custo:", {}, "P_CODIGO_ALMOXARIFADO"},
                          {"Categoria de Saída:", t.categoriasSaida, nullptr},
                          {"Categoria de Entrada:", t.categoriasEntrada, nullptr},
                          {"Período:", {}, "P_DATA_INICIAL"}};
  line = 0;
  for (const Filter& filter : right) addFilter(band, kRightColumn, 28, line++, filter);
  const double periodTop = kFilterTop + 3 * kFilterLine;
  band.add(Element::label({kRightColumn + 42, periodTop, 4, kFilterLine}, QStringLiteral("a"))
               .withFont(captionFont()));
  band.add(Element::field({kRightColumn + 46, periodTop, 20, kFilterLine}, QStringLiteral("P_DATA_FINAL"))
               .withFont(valueFont()));
  addCheck(band, kRightColumn, 4, kVendas, QStringLiteral("Vendas"));
  addCheck(band, kRightColumn + 30, 4, kTransferencia, QStringLiteral("Transferência"));
  addCheck(band, kRightColumn, 5, kValorGerencial, QStringLiteral("Valor Gerencial"));
  addCheck(band, kRightColumn + 30, 5, kValorComercial, QStringLiteral("Valor Comercial"));
  addCheck(band, kRightColumn, 6, kApurarIcms, QStringLiteral("Apurar ICMS"));

  report::Font code;
  code.size = 10;
  code.bold = true;
  const double codeTop = kFilterTop + 6 * kFilterLine;
  band.add(Element::label({width - 20, codeTop, 20, 5}, QStringLiteral("VEN066"))
               .withFont(code)
               .aligned(Align::Center)
               .framed(report::Frame::all()));

  // Eight grid lines and a gap of 1: 9.5 + 24 + 1 = 34.5.
  double height = kFilterTop + 8 * kFilterLine + 1;
  if (returnsBar) {
    band.add(Element::label({0, height, width, 4}, QStringLiteral("Devoluções / Bonificações"))
                 .withFont(groupFont())
                 .framed(report::Frame::all()));
    // The bar's 4 plus a gap of 1, so headings start at 39.5 instead of 34.5.
    height += 5;
  }
  if (headings != nullptr) height += headings->addHeadings(band, height);
  band.height = height;
  return height;
}

void addPageFooter(report::Report& report, bool userCaption) {
  report::Band& band = report.pageFooter;
  const double width = report.page.printableWidth();
  band.name = QStringLiteral("ppFooterBand");
  band.height = 5;
  report::Font text;
  text.size = 8;
  band.add(Element::line(0, 0.5, width, 0.5));
  band.add(Element::label({0, 1, 40, 3.5}, QStringLiteral("TAVRENNO Software")).withFont(text));
  // Without the caption the user's field keeps its place at 94.
  if (userCaption) band.add(Element::label({80, 1, 14, 3.5}, QStringLiteral("Usuário:")).withFont(text));
  band.add(Element::field({94, 1, 40, 3.5}, QStringLiteral("USUARIO")).withFont(text));
  band.add(Element::label({160, 1, 14, 3.5}, QStringLiteral("Emissão:")).withFont(text));
  band.add(Element::system({174, 1, 30, 3.5}, report::SystemValue::PrintDateTime,
                           QStringLiteral("dd/mm/yyyy hh:nn"))
               .withFont(text));
  // Placed from the right edge while the print time ends at a fixed 204, so the two stay apart
  // only on a printable width of 234 or more.
  band.add(Element::label({width - 30, 1, 14, 3.5}, QStringLiteral("Página:")).withFont(text));
  band.add(Element::system({width - 16, 1, 16, 3.5}, report::SystemValue::PageNumber)
               .withFont(text)
               .aligned(Align::Right));
}

}  // namespace statements::sales::layouts

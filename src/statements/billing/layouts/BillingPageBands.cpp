#include "statements/billing/layouts/BillingPageBands.h"

#include "report/Report.h"
#include "statements/sales/layouts/ColumnTable.h"
#include "statements/sales/layouts/PageBands.h"

namespace statements::billing::layouts {

using report::Align;
using report::Element;
using sales::layouts::captionFont;
using sales::layouts::valueFont;

namespace {

constexpr double kFilterTop = 9.5;
constexpr double kFilterLine = 3;

// A caption and its value: the text when no column is named, else the column of the current row.
struct Filter {
  const char* caption;
  QString text;
  const char* column;
  const QString* valueName = nullptr;  // the value is set by the run
  const QString* captionName = nullptr;
};

void addFilter(report::Band& band, double x, double captionWidth, int line, const Filter& filter) {
  const double y = kFilterTop + line * kFilterLine;
  const report::Box value{x + captionWidth, y, 90, kFilterLine};
  Element caption = Element::label({x, y, captionWidth, kFilterLine}, QString::fromUtf8(filter.caption))
                        .withFont(captionFont());
  if (filter.captionName) caption.named(*filter.captionName);
  band.add(caption);
  Element shown = (filter.column ? Element::field(value, QString::fromLatin1(filter.column))
                                 : Element::label(value, filter.text))
                      .withFont(valueFont());
  if (filter.valueName) shown.named(*filter.valueName);
  band.add(shown);
}

void addCheck(report::Band& band, double x, int line, const QString& name, const QString& caption) {
  const double y = kFilterTop + line * kFilterLine;
  band.add(Element::checkMark({x, y + 0.3, 2.4, 2.4}).named(name));
  band.add(Element::label({x + 3, y, 27, kFilterLine}, caption).withFont(captionFont()));
}

}  // namespace

double addPageHeader(report::Report& report, const HeaderTexts& t,
                     const sales::layouts::ColumnTable* headings) {
  report::Band& band = report.pageHeader;
  const double width = report.page.printableWidth();
  band.name = QStringLiteral("ppHeaderBand");
  band.add(Element::picture({0, 0, 40, 9}).named(sales::layouts::kLogo));
  report::Font title;
  title.size = 16;
  title.bold = true;
  band.add(Element::label({45, 0, width - 90, 7.5}, QStringLiteral("Demonstrativo de Resultado de Venda"))
               .withFont(title)
               .aligned(Align::Center));
  report::Font code;
  code.size = 11;
  code.bold = true;
  band.add(
      Element::label({width - 20, 0, 20, 5}, QStringLiteral("VEN50")).withFont(code).aligned(Align::Right));
  band.add(Element::line(0, 8.5, width, 8.5));

  const Filter left[] = {{"Empresa:", t.empresas, nullptr},      {"Agente:", {}, "P_CODIGO_REPRESENTANTE"},
                         {"Matriz:", {}, nullptr, &kMatriz},     {"Cliente:", {}, "P_CODIGO_CLIENTE"},
                         {"Pedido:", {}, "P_SEQUENCIAL_PEDIDO"}, {"Linha:", t.linhas, nullptr},
                         {"Produto:", {}, "P_CODIGO_PRODUTO"}};
  int line = 0;
  for (const Filter& filter : left) addFilter(band, 0, 16, line++, filter);

  // The right block at about two thirds of the width.
  const double right = width * 2 / 3 - 10;
  addCheck(band, right, 0, sales::layouts::kVendas, QStringLiteral("Vendas"));
  addCheck(band, right + 30, 0, sales::layouts::kTransferencia, QStringLiteral("Transferência"));
  const Filter rightFilters[] = {{"Almoxarifado Custo:", {}, "P_CODIGO_ALMOXARIFADO"},
                                 {"Período:", {}, "P_DATA_INICIAL"},
                                 {"Moeda convertida:", {}, nullptr, &kMoeda, &kMoedaCaption},
                                 {"Região Venda:", {}, "P_REGIAO_VENDA"},
                                 {"Categoria Pedido:", {}, "P_CATEGORIA_PEDIDO"},
                                 {"Tipo Cliente:", {}, "P_TIPO_CLIENTE"},
                                 {"Tabela Preço:", t.tabelasPreco, nullptr}};
  line = 1;
  for (const Filter& filter : rightFilters) addFilter(band, right, 26, line++, filter);
  const double periodTop = kFilterTop + 2 * kFilterLine;
  band.add(
      Element::label({right + 42, periodTop, 4, kFilterLine}, QStringLiteral("a")).withFont(captionFont()));
  band.add(Element::field({right + 46, periodTop, 20, kFilterLine}, QStringLiteral("P_DATA_FINAL"))
               .withFont(valueFont()));
  double height = kFilterTop + 8 * kFilterLine + 1;
  if (headings != nullptr) height += headings->addHeadings(band, height);
  band.height = height;
  return height;
}

}  // namespace statements::billing::layouts

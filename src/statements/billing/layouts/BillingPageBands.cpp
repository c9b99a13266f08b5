/*
 * Lays out the page header shared by the billing layouts, from the top down: logo, title and
 * report code, a rule, two blocks of filters side by side and, when given, the column headings.
 * Filter texts come from the request or from query columns, while the head office and currency
 * elements only get names here, by which BillingRun::startRun finds and fills them. The edition
 * decides where the product line is read from and whether the price table is listed.
 */
#include "statements/billing/layouts/BillingPageBands.h"

#include "report/Report.h"
#include "statements/common/ColumnTable.h"
#include "statements/common/PageBands.h"
#include "statements/common/StatementRequest.h"

#include <vector>

namespace statements::billing::layouts {

using common::HeaderFilter;
using report::Align;
using report::Element;

namespace {

constexpr double kValueWidth = 90;

}  // namespace

double addPageHeader(report::Report& report, const common::StatementRequest& request, BillingEdition edition,
                     const common::ColumnTable* headings) {
  using common::kFilterLine;
  using common::kFilterTop;
  report::Band& band = report.pageHeader;
  const double width = report.page.printableWidth();
  common::addLogoAndTitle(band, {45, 0, width - 90, 7.5}, Align::Center);
  report::Font code;
  code.size = 11;
  code.bold = true;
  band.add(
      Element::label({width - 20, 0, 20, 5}, QStringLiteral("VEN50")).withFont(code).aligned(Align::Right));
  band.add(Element::line(0, 8.5, width, 8.5));

  const auto& t = request.selecao;
  const bool tessal = edition == BillingEdition::Tessal;
  // The customer edition reads the line from a query column and passes no text; the billing
  // statement passes the request's text and no column.
  const HeaderFilter linha =
      tessal ? HeaderFilter{"Linha:", {}, "P_LINHA"} : HeaderFilter{"Linha:", t.linhas, nullptr};
  const HeaderFilter left[] = {
      {"Empresa:", t.empresas, nullptr},      {"Agente:", {}, "P_CODIGO_REPRESENTANTE"},
      {"Matriz:", {}, nullptr, &kMatriz},     {"Cliente:", {}, "P_CODIGO_CLIENTE"},
      {"Pedido:", {}, "P_SEQUENCIAL_PEDIDO"}, linha,
      {"Produto:", {}, "P_CODIGO_PRODUTO"}};
  int line = 0;
  for (const HeaderFilter& filter : left) common::addFilter(band, 0, 16, kValueWidth, line++, filter);

  // The right block at about two thirds of the width.
  const double right = width * 2 / 3 - 10;
  common::addCheck(band, right, 0, common::kVendas, QStringLiteral("Vendas"));
  common::addCheck(band, right + 30, 0, common::kTransferencia, QStringLiteral("Transferência"));
  std::vector<HeaderFilter> rightFilters = {{"Almoxarifado Custo:", {}, "P_CODIGO_ALMOXARIFADO"},
                                            {"Período:", {}, "P_DATA_INICIAL"},
                                            {"Moeda convertida:", {}, nullptr, &kMoeda, &kMoedaCaption},
                                            {"Região Venda:", {}, "P_REGIAO_VENDA"},
                                            {"Categoria Pedido:", {}, "P_CATEGORIA_PEDIDO"},
                                            {"Tipo Cliente:", {}, "P_TIPO_CLIENTE"}};
  if (!tessal) rightFilters.push_back({"Tabela Preço:", t.tabelasPreco, nullptr});
  // Row 0 of this block holds the two operation marks, so the filters start at row 1 and, with the
  // price table, end at row 7.
  line = 1;
  for (const HeaderFilter& filter : rightFilters)
    common::addFilter(band, right, 26, kValueWidth, line++, filter);
  // "Período:" is the second filter counted from row 1, hence the 2. The end date is placed by
  // hand beside the start date, so moving that filter in the list means changing this factor too.
  const double periodTop = kFilterTop + 2 * kFilterLine;
  band.add(Element::label({right + 42, periodTop, 4, kFilterLine}, QStringLiteral("a"))
               .withFont(common::captionFont()));
  band.add(Element::field({right + 46, periodTop, 20, kFilterLine}, QStringLiteral("P_DATA_FINAL"))
               .withFont(common::valueFont()));
  // Room for rows 0 to 7 in both editions, although row 7 stays empty in the customer edition.
  double height = kFilterTop + 8 * kFilterLine + 1;
  if (headings != nullptr) height += headings->addHeadings(band, height);
  band.height = height;
  return height;
}

}  // namespace statements::billing::layouts

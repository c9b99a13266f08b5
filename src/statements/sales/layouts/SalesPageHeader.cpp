/*
 * Builds the page header from top to bottom: the upper part sits at fixed positions, then a
 * running height places the optional returns bar and column headings and ends as the band's
 * height. Filters fill two columns on a shared grid of lines, where the check marks and the report
 * code take the lines left free on the right. The check marks are only created here, under names
 * by which the print run finds and sets them later.
 */
#include "statements/sales/layouts/SalesPageHeader.h"

#include "report/Report.h"
#include "statements/common/ColumnTable.h"
#include "statements/common/PageBands.h"
#include "statements/common/StatementRequest.h"

namespace statements::sales::layouts {

using common::HeaderFilter;
using report::Align;
using report::Element;

namespace {

// Left filters end at 116 (caption 16, value 100), clear of this edge.
constexpr double kRightColumn = 150;
constexpr double kValueWidth = 100;

}  // namespace

double addPageHeader(report::Report& report, const common::StatementRequest& request,
                     const common::ColumnTable* headings, bool returnsBar) {
  using common::kFilterLine;
  using common::kFilterTop;
  report::Band& band = report.pageHeader;
  const double width = report.page.printableWidth();
  common::addLogoAndTitle(band, {60, 0, width - 60, 7.5}, Align::Right);
  band.add(Element::line(0, 8.5, width, 8.5));

  const auto& t = request.selecao;
  const HeaderFilter left[] = {{"Empresa:", t.empresas, nullptr},
                               {"Agente:", {}, "P_CODIGO_REPRESENTANTE"},
                               {"Cliente:", {}, "P_CODIGO_CLIENTE"},
                               {"Pedido:", {}, "P_SEQUENCIAL_PEDIDO"},
                               {"Linha:", t.linhas, nullptr},
                               {"Produto:", {}, "P_CODIGO_PRODUTO"},
                               {"Cfop:", {}, "P_CFOP"},
                               {"Estado:", {}, "P_ESTADO"}};
  int line = 0;
  for (const HeaderFilter& filter : left) common::addFilter(band, 0, 16, kValueWidth, line++, filter);
  const HeaderFilter right[] = {{"Almoxarifado Custo:", {}, "P_CODIGO_ALMOXARIFADO"},
                                {"Categoria de Saída:", t.categoriasSaida, nullptr},
                                {"Categoria de Entrada:", t.categoriasEntrada, nullptr},
                                {"Período:", {}, "P_DATA_INICIAL"}};
  // Restarts the count so that the right column begins level with the left one.
  line = 0;
  for (const HeaderFilter& filter : right)
    common::addFilter(band, kRightColumn, 28, kValueWidth, line++, filter);
  const double periodTop = kFilterTop + 3 * kFilterLine;
  band.add(Element::label({kRightColumn + 42, periodTop, 4, kFilterLine}, QStringLiteral("a"))
               .withFont(common::captionFont()));
  band.add(Element::field({kRightColumn + 46, periodTop, 20, kFilterLine}, QStringLiteral("P_DATA_FINAL"))
               .withFont(common::valueFont()));
  common::addCheck(band, kRightColumn, 4, common::kVendas, QStringLiteral("Vendas"));
  common::addCheck(band, kRightColumn + 30, 4, common::kTransferencia, QStringLiteral("Transferência"));
  common::addCheck(band, kRightColumn, 5, kValorGerencial, QStringLiteral("Valor Gerencial"));
  common::addCheck(band, kRightColumn + 30, 5, kValorComercial, QStringLiteral("Valor Comercial"));
  common::addCheck(band, kRightColumn, 6, kApurarIcms, QStringLiteral("Apurar ICMS"));

  report::Font code;
  code.size = 10;
  code.bold = true;
  const double codeTop = kFilterTop + 6 * kFilterLine;
  band.add(Element::label({width - 20, codeTop, 20, 5}, QStringLiteral("VEN066"))
               .withFont(code)
               .aligned(Align::Center)
               .framed(report::Frame::all()));

  // Eight lines for the longer left column, plus a gap of 1. From a height of 40, the bar moves
  // the headings to 45, and headings 10 high give a band of 55.
  double height = kFilterTop + 8 * kFilterLine + 1;
  if (returnsBar) {
    band.add(common::captionBar(height, width, common::kDevolucoesBonificacoes));
    height += 5;
  }
  if (headings != nullptr) height += headings->addHeadings(band, height);
  band.height = height;
  return height;
}

}  // namespace statements::sales::layouts

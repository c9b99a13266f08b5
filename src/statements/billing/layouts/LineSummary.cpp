#include "statements/billing/layouts/LineSummary.h"

#include "statements/billing/layouts/BillingRun.h"

namespace statements::billing::layouts {

namespace {

using report::Align;
using report::Element;

// Per number column after "Linha Produto": the detail and the summary of the block.
const char* const kCells[][2] = {
    {"CIFRA_CONVERSAO", ""},
    {"QUANTIDADE_FAT", "sum:QUANTIDADE_FAT"},
    {"PESO_FAT", "sum:PESO_FAT"},
    {"TOTAL_VENDA_BRUTA_FAT", "sum:TOTAL_VENDA_BRUTA_FAT"},
    {"TOTAL_VENDA_FAT", "sum:TOTAL_VENDA_FAT"},
    {"QUANTIDADE_DEV", "sum:QUANTIDADE_DEV"},
    {"PESO_DEV", "sum:PESO_DEV"},
    {"TOTAL_VENDA_BRUTA_DEV", "sum:TOTAL_VENDA_BRUTA_DEV"},
    {"TOTAL_VENDA_DEV", "sum:TOTAL_VENDA_DEV"},
    {"QUANTIDADE_LIQUIDA", "sum:QUANTIDADE_LIQUIDA"},
    {"PESO_LIQUIDO", "sum:PESO_LIQUIDO"},
    {"TOTAL_VENDA_BRUTA", "sum:TOTAL_VENDA_BRUTA"},
    {"TOTAL_VENDA_LIQUIDA", "sum:TOTAL_VENDA_LIQUIDA"},
    {"TOTAL_MEDIO_BRUTO", "TOTAL_MEDIO_BRUTO_GERAL"},
};

std::vector<QString> row(int which) {
  std::vector<QString> cells;
  for (const auto& c : kCells) cells.push_back(QString::fromUtf8(c[which]));
  return cells;
}

// The caption over columns first..last (indexes of the table).
struct HeadingGroup {
  const char* caption;
  size_t first;
  size_t last;
};

const HeadingGroup kGroups[] = {
    {"(+) Faturamento", 2, 5}, {"(-) Devolução/Bonificação", 6, 9}, {"(=) Total", 10, 14}};

}  // namespace

void addLineSummary(BillingRun& run, report::Section& section, data::Query& query, report::Band& headings) {
  const ColumnTable table = run.columns(lineSummaryColumns(), 40);
  const std::vector<common::Column>& columns = table.columns();
  constexpr double kLine = 3.5;
  double y = headings.height + 1;
  headings.add(Element::label({0, y, table.width(), 4.5}, QStringLiteral("Resumo por Linha de Produção"))
                   .withFont(common::groupFont())
                   .aligned(Align::Center)
                   .framed(report::Frame::all()));
  y += 5.5;
  for (const HeadingGroup& group : kGroups) {
    const double x = columns[group.first].x;
    const double w = columns[group.last].x + columns[group.last].width - x;
    headings.add(Element::label({x, y, w, kLine}, QString::fromUtf8(group.caption))
                     .withFont(lineSummaryFont(true))
                     .aligned(Align::Center));
    headings.add(Element::line(x + 1, y + kLine, x + w - 1, y + kLine));
  }
  y += kLine + 0.5;
  headings.height = y + table.addHeadings(headings, y);

  section.dataSet = run.dataSet(query);
  section.detail.height = kLine;
  section.detail.add(
      Element::field({0, 0, columns.front().width - 0.5, kLine}, QStringLiteral("DESCRICAO_LINHA"))
          .withFont(lineSummaryFont(false)));
  table.addRow(section.detail, 0, {}, row(0), lineSummaryFont(false));
  section.summary.height = kLine + 1.5;
  section.summary.add(Element::line(0, 0.5, table.width(), 0.5));
  table.addRow(section.summary, 1, {}, row(1), lineSummaryFont(true));
}

}  // namespace statements::billing::layouts

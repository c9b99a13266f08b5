/*
 * Builds the block that sums up sales, returns and net per product line, in three places: headings
 * at the foot of an existing band, a detail row per query row, and a totals row. One table
 * describes the columns, and the list filtered from it for the edition drives headings, group
 * captions, details and totals alike, which keeps the cells under their headings. The caller's
 * band must already have its height, since the block is placed below it.
 */
#include "statements/billing/layouts/LineSummary.h"

#include "statements/billing/layouts/BillingRun.h"

namespace statements::billing::layouts {

namespace {

using report::Align;
using report::Element;

// The columns after "Linha Produto": heading, mask, detail and the summary of the block, the group
// they stand under. The customer edition's returned block is "Qtde", "Peso" and "Valor" (its net),
// without the returned gross and the average gross.
enum Group { None, Faturamento, Devolucao, Total };

struct LineColumn {
  const char* heading;
  const QString* mask;  // null: none
  const char* detail;
  const char* summary;
  Group group;
  bool faturamentoOnly = false;         // not in the customer edition
  const char* tessalHeading = nullptr;  // the customer edition's heading when it differs
};

// Columns of one group must stay adjacent, because a caption spans from the group's first column
// to its last. The average is the one figure whose total is not a sum: adding up the lines'
// averages would not give the overall average, so it reads a column of its own.
const LineColumn kColumns[] = {
    {"Moeda", nullptr, "CIFRA_CONVERSAO", "", None},
    {"Qtde", &kInteger, "QUANTIDADE_FAT", "sum:QUANTIDADE_FAT", Faturamento},
    {"Peso", &kThree, "PESO_FAT", "sum:PESO_FAT", Faturamento},
    {"Venda Bruta", &kTwo, "TOTAL_VENDA_BRUTA_FAT", "sum:TOTAL_VENDA_BRUTA_FAT", Faturamento},
    {"Venda Líquida", &kTwo, "TOTAL_VENDA_FAT", "sum:TOTAL_VENDA_FAT", Faturamento},
    {"Qtde", &kInteger, "QUANTIDADE_DEV", "sum:QUANTIDADE_DEV", Devolucao},
    {"Peso", &kThree, "PESO_DEV", "sum:PESO_DEV", Devolucao},
    {"Valor Bruto", &kTwo, "TOTAL_VENDA_BRUTA_DEV", "sum:TOTAL_VENDA_BRUTA_DEV", Devolucao, true},
    {"Valor Líquido", &kTwo, "TOTAL_VENDA_DEV", "sum:TOTAL_VENDA_DEV", Devolucao, false, "Valor"},
    {"Qtde", &kInteger, "QUANTIDADE_LIQUIDA", "sum:QUANTIDADE_LIQUIDA", Total},
    {"Peso", &kThree, "PESO_LIQUIDO", "sum:PESO_LIQUIDO", Total},
    {"Total Bruto", &kTwo, "TOTAL_VENDA_BRUTA", "sum:TOTAL_VENDA_BRUTA", Total},
    {"Total Líquido", &kTwo, "TOTAL_VENDA_LIQUIDA", "sum:TOTAL_VENDA_LIQUIDA", Total},
    {"Médio Bruto", &kTwo, "TOTAL_MEDIO_BRUTO", "TOTAL_MEDIO_BRUTO_GERAL", Total, true},
};

// Indexed by Group; the entry for None is not read, as the captions start at Faturamento.
const char* const kGroupCaptions[] = {nullptr, "(+) Faturamento", "(-) Devolução/Bonificação", "(=) Total"};

// The columns of one edition, in order.
std::vector<const LineColumn*> columnsOf(bool tessal) {
  // The pointers stay valid after the return because kColumns is static.
  std::vector<const LineColumn*> shown;
  for (const LineColumn& c : kColumns)
    if (!tessal || !c.faturamentoOnly) shown.push_back(&c);
  return shown;
}

// An empty text still takes its place in the row, as with the total of "Moeda"; skipping it would
// shift the later cells one column to the left.
std::vector<QString> row(const std::vector<const LineColumn*>& shown, const char* LineColumn::*which) {
  std::vector<QString> cells;
  for (const LineColumn* c : shown) cells.push_back(QString::fromUtf8(c->*which));
  return cells;
}

}  // namespace

void addLineSummary(BillingRun& run, report::Section& section, data::Query& query, report::Band& headings) {
  const bool tessal = run.tessal();
  const std::vector<const LineColumn*> shown = columnsOf(tessal);
  std::vector<Column> printed = {{{"Linha Produto"}, {}}};
  for (const LineColumn* c : shown)
    printed.push_back({{QString::fromUtf8(tessal && c->tessalHeading ? c->tessalHeading : c->heading)},
                       c->mask ? *c->mask : QString()});
  const ColumnTable table = run.columns(std::move(printed), 40);
  // Positions and widths are read from the finished table, not from the list that was moved into
  // it.
  const std::vector<Column>& columns = table.columns();
  constexpr double kLine = 3.5;
  double y = headings.height + 1;
  headings.add(Element::label({0, y, table.width(), 4.5}, QStringLiteral("Resumo por Linha de Produção"))
                   .withFont(common::groupFont())
                   .aligned(Align::Center)
                   .framed(report::Frame::all()));
  y += 5.5;
  // Each group's caption over its columns (of the table, "Linha Produto" being the first).
  for (int group = Faturamento; group <= Total; ++group) {
    // Zero means no column found yet, which is free for this use because table column 0 is "Linha
    // Produto" and the shown columns are offset by one. Faturamento, at 1 to 4 in the list, gives
    // first 2 and last 5; Devolucao then covers 6 to 9, or 6 to 8 in the customer edition.
    size_t first = 0;
    size_t last = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
      if (shown[i]->group != group) continue;
      if (first == 0) first = i + 1;
      last = i + 1;
    }
    const double x = columns[first].x;
    const double w = columns[last].x + columns[last].width - x;
    headings.add(Element::label({x, y, w, kLine}, QString::fromUtf8(kGroupCaptions[group]))
                     .withFont(lineSummaryFont(true))
                     .aligned(Align::Center));
    // Drawn 1 short at both ends, so the rules of neighbouring groups do not run into each other.
    headings.add(Element::line(x + 1, y + kLine, x + w - 1, y + kLine));
  }
  y += kLine + 0.5;
  // The band grows to the end of the column headings; without this they would lie beyond its
  // height.
  headings.height = y + table.addHeadings(headings, y);

  section.dataSet = run.dataSet(query);
  section.detail.height = kLine;
  section.detail.add(
      Element::field({0, 0, columns.front().width - 0.5, kLine}, QStringLiteral("DESCRICAO_LINHA"))
          .withFont(lineSummaryFont(false)));
  // The row's label is left empty because the product line's field was added separately above; the
  // cells cover the columns after it.
  table.addRow(section.detail, 0, {}, row(shown, &LineColumn::detail), lineSummaryFont(false));
  section.summary.height = kLine + 1.5;
  section.summary.add(Element::line(0, 0.5, table.width(), 0.5));
  table.addRow(section.summary, 1, {}, row(shown, &LineColumn::summary), lineSummaryFont(true));
}

}  // namespace statements::billing::layouts

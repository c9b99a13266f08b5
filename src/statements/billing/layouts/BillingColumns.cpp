/*
 * Builds the printed columns of the sales rows and of the returns rows from a single table, in
 * which each sales column also says what returns print under it. salesColumns keeps the columns as
 * they are, returnsColumns alters only headings and masks, and underSalesColumns spreads the
 * returns figures over the same positions. The two kinds of row line up only when all three are
 * called with the same kind and edition, since these decide which columns exist.
 */
#include "statements/billing/layouts/BillingColumns.h"

#include <stdexcept>

namespace statements::billing::layouts {

using common::Column;

namespace {

report::Font font(double size, bool bold) {
  report::Font f;
  f.size = size;
  f.bold = bold;
  return f;
}

}  // namespace

report::Font rowFont() { return common::numberFont(); }
report::Font rowTotalFont() { return common::totalFont(); }
report::Font lineSummaryFont(bool bold) {
  // Narrow, as the rows: a year's line totals fit its columns at 7 pt only in that face.
  report::Font f = font(7, bold);
  f.family = common::numberFont().family;
  return f;
}

namespace {

using common::numberColumn;
using namespace common::widths;

}  // namespace

namespace {

// What a returns row prints under a sales column.
enum class UnderReturns {
  Same,      // the same figure under the same heading
  Nothing,   // a figure returns do not have: no heading, no cell
  Unheaded,  // the discount position: a cell without a heading
  Quantity,  // the quantity, in the member's own mask
  Expenses,  // the accessory expenses, headed as such in the sub-reports
};

// A column and its rule for returns are kept together, so that a column added to the table cannot
// miss its rule.
struct SalesColumn {
  Column column;
  UnderReturns returns;
};

// Lists the columns in print order. There are 19 common ones; the analytic kind adds the document
// and the statement adds the percentage, so the analytic statement has 21 and its customer edition
// 20.
std::vector<SalesColumn> salesTable(SalesKind kind, BillingEdition edition, const CurrencyColumn& currency,
                                    const QString& taxCaption) {
  using U = UnderReturns;
  const bool analitico = kind == SalesKind::Analitico;
  const bool tessal = edition == BillingEdition::Tessal;
  // The product has to stay first, because underSalesColumns skips the first entry without looking
  // at it.
  std::vector<SalesColumn> columns = {{{{"Produto"}, {}}, U::Same}};
  if (analitico) columns.push_back({numberColumn({"Documento"}, kInteger, kDocument), U::Nothing});
  const std::vector<SalesColumn> numbers = {
      {numberColumn({"Qtde"}, kInteger, kCount), U::Quantity},
      {numberColumn({"Peso"}, kThree, kWeight), U::Same},
      {numberColumn({"Peso", QStringLiteral("Médio")}, kTwo, kAverage), U::Same},
      {numberColumn(
           currency.tabelaPreco ? QStringList{"Tabela", QStringLiteral("Preço")} : QStringList{"Moeda"}, {},
           kNarrow),
       U::Same},
      {numberColumn({QStringLiteral("Preço"), "Venda"}, kThree, kUnitPrice), U::Same},
      {numberColumn({"Prazo", QStringLiteral("Médio")}, {}, kNarrow), U::Nothing},
      {numberColumn({"Venda", "Bruta"}, kTwo, kAmount), U::Same},
      {numberColumn({"Frete"}, kThree, kAmountThree), U::Same},
      {numberColumn({QStringLiteral("Comissão")}, kThree, kAmountThree), U::Same},
      {numberColumn({taxCaption}, kTwo, kAmount), U::Same},
      {numberColumn({"PIS/", "COFINS"}, kTwo, kAmount), U::Same},
      {numberColumn({"ST/IPI"}, kTwo, kAmount), U::Same},
      {numberColumn({analitico ? QStringLiteral("Descontos") : QStringLiteral("Desconto")}, kTwo, kAmount),
       U::Unheaded},
      {numberColumn({QStringLiteral("Acréscimo")}, kTwo, kAmount), U::Expenses},
      {numberColumn({"Valor Total", "Venda", QStringLiteral("Líquida")}, kTwo, kAmount), U::Same},
      {numberColumn({"Custo", QStringLiteral("Unitário")}, kThree, kUnitPrice), U::Same},
      {numberColumn({"Custo", "Total"}, kTwo, kAmount), U::Same},
      {numberColumn(
           {"Margem de", tessal ? QStringLiteral("Contribuição R$") : QStringLiteral("Contribuição")}, kTwo,
           kAmount),
       U::Nothing},
  };
  columns.insert(columns.end(), numbers.begin(), numbers.end());
  if (!tessal) columns.push_back({numberColumn({"%"}, kTwo, kNarrow), U::Nothing});
  return columns;
}

}  // namespace

std::vector<Column> salesColumns(SalesKind kind, BillingEdition edition, const CurrencyColumn& currency,
                                 const QString& taxCaption) {
  std::vector<Column> columns;
  // The table is built for this call alone, so its columns can be moved out.
  for (SalesColumn& c : salesTable(kind, edition, currency, taxCaption))
    columns.push_back(std::move(c.column));
  return columns;
}

std::vector<Column> returnsColumns(SalesKind kind, BillingEdition edition, const CurrencyColumn& currency,
                                   const ReturnsHeadings& headings) {
  std::vector<Column> columns;
  // Every sales column gives one returns column, even when it prints nothing, so the columns after
  // it keep their positions.
  for (SalesColumn& c : salesTable(kind, edition, currency, headings.taxCaption)) {
    switch (c.returns) {
      case UnderReturns::Same:
        break;
      // Loses its mask here and, by falling through, its heading too.
      case UnderReturns::Nothing:
        c.column.mask.clear();
        [[fallthrough]];
      case UnderReturns::Unheaded:
        c.column.heading.clear();
        break;
      case UnderReturns::Quantity:
        c.column.mask = headings.quantityMask;
        break;
      case UnderReturns::Expenses:
        // Outside the sub-reports the column keeps its sales heading.
        if (headings.subReport) c.column.heading = QStringList{"Despesas", QStringLiteral("Acessórias")};
        break;
    }
    columns.push_back(std::move(c.column));
  }
  return columns;
}

// Puts an empty cell where returns have no figure and takes the others from cells in order. For
// each kind and edition the table leaves 16 places to fill: the analytic statement has 21 columns,
// less the product and the four marked Nothing.
std::vector<QString> underSalesColumns(SalesKind kind, BillingEdition edition, std::vector<QString> cells) {
  // The empty currency and caption change headings only, not which columns there are.
  const std::vector<SalesColumn> table = salesTable(kind, edition, {}, {});
  std::vector<QString> placed;
  auto next = cells.begin();
  // The product column takes no cell.
  for (auto c = table.begin() + 1; c != table.end(); ++c) {
    if (c->returns == UnderReturns::Nothing) {
      placed.emplace_back();
    } else if (next != cells.end()) {
      placed.push_back(std::move(*next++));
    } else {
      throw std::logic_error("fewer returns cells than returns columns");
    }
  }
  // A count that does not match throws, since the figures would otherwise stand under the wrong
  // headings.
  if (next != cells.end()) throw std::logic_error("more returns cells than returns columns");
  return placed;
}

}  // namespace statements::billing::layouts

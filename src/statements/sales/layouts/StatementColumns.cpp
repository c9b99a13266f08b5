/*
 * Defines the columns of the sales and returns-only layouts: heading lines, display mask and
 * width. A column's position is its identity, since the layouts match their cells to it by order
 * alone. "Produto" comes first in both lists and has neither mask nor width.
 */
#include "statements/sales/layouts/StatementColumns.h"

namespace statements::sales::layouts {

using common::numberColumn;
using namespace common::widths;

std::vector<Column> salesColumns(Headings headings) {
  // The returns headings keep PIS/COFINS on one line, where the other two split it over two.
  const QStringList pisCofins = headings == Headings::Devolucoes ? QStringList{QStringLiteral("PIS/COFINS")}
                                                                 : QStringList{"PIS/", "COFINS"};
  // Only the analytic headings use the plural.
  const QString desconto =
      headings == Headings::Analitico ? QStringLiteral("Descontos") : QStringLiteral("Desconto");
  // SalesColumn holds indexes into this list, counted from "Produto" as 0: "Prazo Médio" is 4 and
  // the discount 11. Inserting or moving a column before either means changing that enum.
  return {
      {{"Produto"}, {}},
      numberColumn({"Qtde"}, kInteger, kCount),
      numberColumn({"Peso"}, kMoney, kWeight),
      numberColumn({QStringLiteral("Preço"), "Venda"}, kPrice, kUnitPrice),
      numberColumn({"Prazo", QStringLiteral("Médio")}, {}, kNarrow),
      numberColumn({"Venda", "Bruta"}, kMoney, kAmountThree),
      numberColumn({"Frete"}, kMoney, kAmountThree),
      numberColumn({QStringLiteral("Comissão")}, kMoney, kAmountThree),
      numberColumn({"ICMS"}, kMoney, kAmountThree),
      numberColumn(pisCofins, kMoney, kAmountThree),
      numberColumn({"ST/IPI"}, kMoney, kAmountThree),
      numberColumn({desconto}, kMoney, kAmountThree),
      numberColumn({"Despesas", QStringLiteral("Acessórias")}, kMoney, kAmountThree),
      numberColumn({"Valor Total", "Venda", QStringLiteral("Líquida")}, kMoney, kAmountThree),
      numberColumn({"Venda", "Liquida", QStringLiteral("Unitário")}, kMoney, kUnitPrice),
      numberColumn({"Custo", QStringLiteral("Unitário")}, kMoney, kUnitPrice),
      numberColumn({"Lucro", QStringLiteral("Unitário")}, kMoney, kUnitPrice),
      numberColumn({"Lucro", "Total"}, kMoney, kAmountThree),
      numberColumn({"%"}, kPrice, kNarrow),
  };
}

// The fifteen columns after "Produto" pair by position with the cell tables of the returns-only
// layouts, so column n takes cell n - 1: "Custo Unitário", at index 14, takes cell 13. A change of
// order has to be made in both places. Most amounts show two decimals here, while weight,
// commission and the unit net sale and cost show three.
std::vector<Column> returnsOnlyColumns(const QString& quantityMask) {
  return {
      {{"Produto"}, {}},
      numberColumn({"Qtde"}, quantityMask, kCount),
      numberColumn({"Peso"}, kMoney, kWeight),
      numberColumn({"Peso", QStringLiteral("Médio")}, kPrice, kAverage),
      numberColumn({QStringLiteral("Preço"), "Venda"}, kPrice, kUnitPrice),
      numberColumn({"Venda", "Bruta"}, kPrice, kAmount),
      numberColumn({"Frete"}, kPrice, kAmount),
      numberColumn({QStringLiteral("Comissão")}, kMoney, kAmountThree),
      numberColumn({"ICMS"}, kPrice, kAmount),
      numberColumn({"PIS/", "COFINS"}, kPrice, kAmount),
      numberColumn({"ST/IPI"}, kPrice, kAmount),
      numberColumn({"Despesas", QStringLiteral("Acessórias")}, kPrice, kAmount),
      numberColumn({"Valor Total", "Venda", QStringLiteral("Líquida")}, kPrice, kAmount),
      numberColumn({"Venda", "Liquida", QStringLiteral("Unitário")}, kMoney, kUnitPrice),
      numberColumn({"Custo", QStringLiteral("Unitário")}, kMoney, kUnitPrice),
      numberColumn({"Custo", "Total"}, kPrice, kAmount),
  };
}

}  // namespace statements::sales::layouts

#include "statements/sales/layouts/StatementColumns.h"

namespace statements::sales::layouts {

std::vector<Column> salesColumns(Headings headings) {
  const QStringList pisCofins = headings == Headings::Devolucoes ? QStringList{QStringLiteral("PIS/COFINS")}
                                                                 : QStringList{"PIS/", "COFINS"};
  const QString desconto =
      headings == Headings::Analitico ? QStringLiteral("Descontos") : QStringLiteral("Desconto");
  return {
      {{"Produto"}, {}},
      {{"Qtde"}, kInteger},
      {{"Peso"}, kMoney},
      {{QStringLiteral("Preço"), "Venda"}, kPrice},
      {{"Prazo", QStringLiteral("Médio")}, {}},
      {{"Venda", "Bruta"}, kMoney},
      {{"Frete"}, kMoney},
      {{QStringLiteral("Comissão")}, kMoney},
      {{"ICMS"}, kMoney},
      {pisCofins, kMoney},
      {{"ST/IPI"}, kMoney},
      {{desconto}, kMoney},
      {{"Despesas", QStringLiteral("Acessórias")}, kMoney},
      {{"Valor Total", "Venda", QStringLiteral("Líquida")}, kMoney},
      {{"Venda", "Liquida", QStringLiteral("Unitário")}, kMoney},
      {{"Custo", QStringLiteral("Unitário")}, kMoney},
      {{"Lucro", QStringLiteral("Unitário")}, kMoney},
      {{"Lucro", "Total"}, kMoney},
      {{"%"}, kPrice},
  };
}

std::vector<Column> returnsOnlyColumns(const QString& quantityMask) {
  return {
      {{"Produto"}, {}},
      {{"Qtde"}, quantityMask},
      {{"Peso"}, kMoney},
      {{"Peso", QStringLiteral("Médio")}, kPrice},
      {{QStringLiteral("Preço"), "Venda"}, kPrice},
      {{"Venda", "Bruta"}, kPrice},
      {{"Frete"}, kPrice},
      {{QStringLiteral("Comissão")}, kMoney},
      {{"ICMS"}, kPrice},
      {{"PIS/", "COFINS"}, kPrice},
      {{"ST/IPI"}, kPrice},
      {{"Despesas", QStringLiteral("Acessórias")}, kPrice},
      {{"Valor Total", "Venda", QStringLiteral("Líquida")}, kPrice},
      {{"Venda", "Liquida", QStringLiteral("Unitário")}, kMoney},
      {{"Custo", QStringLiteral("Unitário")}, kMoney},
      {{"Custo", "Total"}, kPrice},
  };
}

}  // namespace statements::sales::layouts

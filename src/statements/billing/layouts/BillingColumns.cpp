#include "statements/billing/layouts/BillingColumns.h"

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

std::vector<Column> salesColumns(SalesKind kind, BillingEdition edition, const CurrencyColumn& currency,
                                 const QString& taxCaption) {
  const bool analitico = kind == SalesKind::Analitico;
  const bool tessal = edition == BillingEdition::Tessal;
  std::vector<Column> columns = {{{"Produto"}, {}}};
  if (analitico) columns.push_back(numberColumn({"Documento"}, kInteger, kDocument));
  const std::vector<Column> numbers = {
      numberColumn({"Qtde"}, kInteger, kCount),
      numberColumn({"Peso"}, kThree, kWeight),
      numberColumn({"Peso", QStringLiteral("Médio")}, kTwo, kAverage),
      numberColumn(
          currency.tabelaPreco ? QStringList{"Tabela", QStringLiteral("Preço")} : QStringList{"Moeda"}, {},
          kNarrow),
      numberColumn({QStringLiteral("Preço"), "Venda"}, kThree, kUnitPrice),
      numberColumn({"Prazo", QStringLiteral("Médio")}, {}, kNarrow),
      numberColumn({"Venda", "Bruta"}, kTwo, kAmount),
      numberColumn({"Frete"}, kThree, kAmountThree),
      numberColumn({QStringLiteral("Comissão")}, kThree, kAmountThree),
      numberColumn({taxCaption}, kTwo, kAmount),
      numberColumn({"PIS/", "COFINS"}, kTwo, kAmount),
      numberColumn({"ST/IPI"}, kTwo, kAmount),
      numberColumn({analitico ? QStringLiteral("Descontos") : QStringLiteral("Desconto")}, kTwo, kAmount),
      numberColumn({QStringLiteral("Acréscimo")}, kTwo, kAmount),
      numberColumn({"Valor Total", "Venda", QStringLiteral("Líquida")}, kTwo, kAmount),
      numberColumn({"Custo", QStringLiteral("Unitário")}, kThree, kUnitPrice),
      numberColumn({"Custo", "Total"}, kTwo, kAmount),
      numberColumn({"Margem de", tessal ? QStringLiteral("Contribuição R$") : QStringLiteral("Contribuição")},
                   kTwo, kAmount),
  };
  columns.insert(columns.end(), numbers.begin(), numbers.end());
  if (!tessal) columns.push_back(numberColumn({"%"}, kTwo, kNarrow));
  return columns;
}

std::vector<Column> returnsColumns(bool analitico, bool subReport, const CurrencyColumn& currency,
                                   const QString& quantityMask, const QString& taxCaption) {
  std::vector<Column> columns = {
      {{"Produto"}, {}},
      numberColumn({"Qtde"}, quantityMask, kCount),
      numberColumn({"Peso"}, kThree, kWeight),
      numberColumn({"Peso", QStringLiteral("Médio")}, kTwo, kAverage),
      numberColumn(
          currency.tabelaPreco ? QStringList{"Tabela", QStringLiteral("Preço")} : QStringList{"Moeda"}, {},
          kNarrow),
      numberColumn({QStringLiteral("Preço"), "Venda"}, kThree, kUnitPrice),
      numberColumn({"Venda", "Bruta"}, kTwo, kAmount),
      numberColumn({"Frete"}, kThree, kAmountThree),
      numberColumn({QStringLiteral("Comissão")}, kThree, kAmountThree),
      numberColumn({taxCaption}, kTwo, kAmount),
      numberColumn({"PIS/", "COFINS"}, kTwo, kAmount),
      numberColumn({"ST/IPI"}, kTwo, kAmount),
  };
  if (!analitico) columns.push_back(numberColumn({}, kTwo, kAmount));
  columns.push_back(numberColumn(subReport ? QStringList{"Despesas", QStringLiteral("Acessórias")}
                                           : QStringList{QStringLiteral("Acréscimo")},
                                 kTwo, kAmount));
  columns.push_back(numberColumn({"Valor Total", "Venda", QStringLiteral("Líquida")}, kTwo, kAmount));
  columns.push_back(numberColumn({"Custo", QStringLiteral("Unitário")}, kThree, kUnitPrice));
  columns.push_back(numberColumn({"Custo", "Total"}, kTwo, kAmount));
  return columns;
}

}  // namespace statements::billing::layouts

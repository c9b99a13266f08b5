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
report::Font lineSummaryFont(bool bold) { return font(7, bold); }

std::vector<Column> salesColumns(SalesKind kind, BillingEdition edition, const CurrencyColumn& currency,
                                 const QString& taxCaption) {
  const bool analitico = kind == SalesKind::Analitico;
  const bool tessal = edition == BillingEdition::Tessal;
  std::vector<Column> columns = {{{"Produto"}, {}}};
  if (analitico) columns.push_back({{"Documento"}, kInteger});
  const std::vector<Column> numbers = {
      {{"Qtde"}, kInteger},
      {{"Peso"}, kThree},
      {{"Peso", QStringLiteral("Médio")}, kTwo},
      {currency.tabelaPreco ? QStringList{"Tabela", QStringLiteral("Preço")} : QStringList{"Moeda"}, {}},
      {{QStringLiteral("Preço"), "Venda"}, kThree},
      {{"Prazo", QStringLiteral("Médio")}, {}},
      {{"Venda", "Bruta"}, kTwo},
      {{"Frete"}, kThree},
      {{QStringLiteral("Comissão")}, kThree},
      {{taxCaption}, kTwo},
      {{"PIS/", "COFINS"}, kTwo},
      {{"ST/IPI"}, kTwo},
      {{analitico ? QStringLiteral("Descontos") : QStringLiteral("Desconto")}, kTwo},
      {{QStringLiteral("Acréscimo")}, kTwo},
      {{"Valor Total", "Venda", QStringLiteral("Líquida")}, kTwo},
      {{"Custo", QStringLiteral("Unitário")}, kThree},
      {{"Custo", "Total"}, kTwo},
      // "Contribuição" is wider than one share in the headings' bold type; the edition's wider heading
      // takes part of the place of the "%" column it lacks.
      tessal ? Column{{"Margem de", QStringLiteral("Contribuição R$")}, kTwo, 0, 0, 1.5}
             : Column{{"Margem de", QStringLiteral("Contribuição")}, kTwo, 0, 0, 1.25},
  };
  columns.insert(columns.end(), numbers.begin(), numbers.end());
  if (!tessal) columns.push_back({{"%"}, kTwo});
  return columns;
}

std::vector<Column> returnsColumns(bool analitico, bool subReport, const CurrencyColumn& currency,
                                   const QString& quantityMask, const QString& taxCaption) {
  std::vector<Column> columns = {
      {{"Produto"}, {}},
      {{"Qtde"}, quantityMask},
      {{"Peso"}, kThree},
      {{"Peso", QStringLiteral("Médio")}, kTwo},
      {currency.tabelaPreco ? QStringList{"Tabela", QStringLiteral("Preço")} : QStringList{"Moeda"}, {}},
      {{QStringLiteral("Preço"), "Venda"}, kThree},
      {{"Venda", "Bruta"}, kTwo},
      {{"Frete"}, kThree},
      {{QStringLiteral("Comissão")}, kThree},
      {{taxCaption}, kTwo},
      {{"PIS/", "COFINS"}, kTwo},
      {{"ST/IPI"}, kTwo},
  };
  if (!analitico) columns.push_back({{}, kTwo});
  columns.push_back({subReport ? QStringList{"Despesas", QStringLiteral("Acessórias")}
                               : QStringList{QStringLiteral("Acréscimo")},
                     kTwo});
  columns.push_back({{"Valor Total", "Venda", QStringLiteral("Líquida")}, kTwo});
  columns.push_back({{"Custo", QStringLiteral("Unitário")}, kThree});
  columns.push_back({{"Custo", "Total"}, kTwo});
  return columns;
}

}  // namespace statements::billing::layouts

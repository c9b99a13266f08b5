#pragma once

#include "data/RowStore.h"
#include "statements/common/aggregation/ColumnTable.h"

#include <QStringList>

#include <array>

namespace statements::sales::itens {

using common::aggregation::Figures;
using common::aggregation::Number;
using common::aggregation::Totals;

// The items query's columns (itens_relatorio.sql) in its order: the keys of the analytic row an
// item adds to, in the statement's GROUP BY order, two more cells of that row, then the item's
// figures.
enum Item {
  EMPRESA,
  DATA_GRUPO,
  CODIGO_QUEBRA,
  DESCRICAO_QUEBRA,
  CODIGO_PRODUTO,
  DESCRICAO_PRODUTO,
  UNIDADE,
  NUMERO_PRODUTO,
  DESCRICAO_GRUPO_QUEBRA,
  QUANTIDADE,
  PESO,
  BASE,
  CUSTO_TOTAL,
  VENDA_BRUTA,
  FRETE,
  COMISSAO,
  ICMS,
  STIPI,
  PIS_COFINS,
  DESCONTO,
  DESPESAS_ACESSORIAS,
  LIQUIDO,
  PRAZO,
  kItemColumns
};
constexpr int kGroupKeys = UNIDADE + 1;
constexpr int kFirstFigure = QUANTIDADE;

// Throws unless `columns` are the items query's, in its order.
void checkItemColumns(const QStringList& columns);

// The figures of one item.
struct ItemFigures {
  std::array<Number, kItemColumns - kFirstFigure> values;
  Number operator[](Item column) const { return values[column - kFirstFigure]; }
};

ItemFigures itemFigures(const data::RowStore& items, size_t row);

// The sums over a grouped row's items (soma_vendas.sql).
enum ItemSum {
  S_QUANTIDADE,
  S_PESO,
  S_BASE,
  S_CUSTO_TOTAL,
  S_VENDA_BRUTA,  // of the gross rounded per item
  S_VENDA_BRUTA_ITENS,
  S_FRETE,
  S_COMISSAO,
  S_ICMS,
  S_STIPI,
  S_PIS_COFINS,
  S_DESCONTO,
  S_DESPESAS_ACESSORIAS,
  S_LIQUIDO,
  S_PRAZO,
  kItemSums
};

using ItemTotals = Totals<kItemSums>;

void accumulate(ItemTotals& totals, const ItemFigures& item);

// The figures of a grouped row (soma_vendas.sql with the cost total rounded after the sum, as both
// the analytic rows and the product summary have it), in the SQL's column order.
enum Group {
  G_QUANTIDADE,
  G_PESO,
  G_BASE,
  G_CUSTO,
  G_CUSTO_TOTAL,
  G_VENDA_BRUTA,
  G_VENDA_BRUTA_ITENS,
  G_PRECO,
  G_FRETE,
  G_COMISSAO,
  G_ICMS,
  G_STIPI,
  G_PIS_COFINS,
  G_DESCONTO,
  G_DESPESAS_ACESSORIAS,
  G_VENDA_LIQUIDA,
  G_PRAZO_SOMA,
  G_PRAZO_QUANTIDADE,
  G_PRAZO_MEDIO,
  kGroupFigures
};

using GroupFigures = Figures<kGroupFigures>;

GroupFigures groupFigures(const ItemTotals& totals);

// A figure of a grouped row, as a term of the sums over grouped rows.
template <Group column>
Number groupFigure(const GroupFigures& g) {
  return g[column];
}

// The 0 of the statements' CASE ... THEN 0.
inline const Number kZero = 0.0;

}  // namespace statements::sales::itens

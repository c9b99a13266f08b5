#pragma once

#include "data/RowStore.h"
#include "statements/billing/BillingQueries.h"
#include "statements/common/aggregation/ColumnTable.h"

#include <array>
#include <cstddef>
#include <vector>

// The analytic billing statement's rows as tables (AnaliticoFaturamento.cpp makes the pass): the
// items query's columns, the sums over a row's items, a row's figures, the window sums over the rows
// and the output columns with their formulas, each as relatorio.sql has it.
namespace statements::billing::analitico {

using common::aggregation::FigureColumn;
using common::aggregation::Figures;
using common::aggregation::Number;
using common::aggregation::OutputColumn;
using common::aggregation::SumColumn;
using common::aggregation::Totals;
using data::Variant;

// The items query's columns (itens_relatorio.sql) in its order: the keys of the row an item adds
// to, in the statement's GROUP BY order, two cells that follow from them, then the item's figures.
enum Item {
  EMPRESA,
  DIA_FATURAMENTO,
  CODIGO_REPRESENTANTE,
  NOME_REPRESENTANTE,
  DESCRICAO_CLIENTE,
  NUMERO_NOTA_FISCAL,
  SERIE_NOTA_FISCAL,
  CODIGO_PRODUTO,
  DESCRICAO_PRODUTO,
  CIFRA_CONVERSAO,
  UNIDADE,
  PAIS,
  MOEDA_NACIONAL,
  MOEDA_ITEM,
  NUMERO_TABELA,
  DECIMAIS,
  DECIMAIS_PRECO,
  DECIMAIS_COMISSAO,
  DATA_FATURAMENTO,
  P_CODIGO_CLIENTE,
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
constexpr int kGroupKeys = DECIMAIS_COMISSAO + 1;
constexpr int kFirstFigure = QUANTIDADE;

extern const char* const kItemColumnNames[kItemColumns];

// ROUND(a, places) where the places are a cell of the row (its currency's decimals).
Number roundAt(Number a, Number places);

// The figures of one item, and the decimals of its row.
struct ItemFigures {
  std::array<Number, kItemColumns - kFirstFigure> values;
  Number decimais;
  Number operator[](Item column) const { return values[column - kFirstFigure]; }
};

template <Item column>
Number itemFigure(const ItemFigures& item) {
  return item[column];
}

// The sums over a row's items (medias_grupo.sql).
enum ItemSum {
  S_QUANTIDADE,
  S_PESO,
  S_BASE,
  S_CUSTO_TOTAL,
  S_VENDA_BRUTA,
  S_FRETE,
  S_COMISSAO,
  S_ICMS,
  S_STIPI,
  S_PIS_COFINS,
  S_DESCONTO,
  S_DESPESAS_ACESSORIAS,
  S_LIQUIDO,
  S_LIQUIDO_ARREDONDADO,  // of the net rounded per item
  S_PRAZO,
  kItemSums
};

extern const std::array<SumColumn<ItemFigures>, kItemSums> kItemSumColumns;

using ItemTotals = Totals<kItemSums>;

// What a grouped row's figures are worked out from: its items' sums and its decimals.
struct GroupSums {
  const ItemTotals& t;
  Number decimais, decimaisPreco, decimaisComissao;
  bool liquidoArredondado;  // the statement rounds a row's net; the customer edition sums it as it comes
  Number sum(ItemSum column) const { return t[column].sum(); }
};

// The figures of a grouped row (medias_grupo.sql and the commission the rows print).
enum Group {
  G_QUANTIDADE,
  G_PESO,
  G_BASE,
  G_PESO_MEDIO,
  G_PRECO,
  G_CUSTO,
  G_CUSTO_TOTAL,
  G_VENDA_BRUTA,
  G_VENDA_BRUTA_SOMA,
  G_FRETE,
  G_COMISSAO_SOMA,
  G_ICMS,
  G_ICMS_SOMA,
  G_STIPI,
  G_PIS_COFINS,
  G_DESCONTO,
  G_DESPESAS_ACESSORIAS,
  G_DESPESAS_ACESSORIAS_SOMA,
  G_VENDA_LIQUIDA,
  G_VENDA_LIQUIDA3,
  G_PRAZO_SOMA,
  G_PRAZO_QUANTIDADE,
  G_COMISSAO,
  G_DECIMAIS,
  G_DECIMAIS_PRECO,
  G_DECIMAIS_COMISSAO,
  kGroupFigures
};

extern const std::array<FigureColumn<GroupSums>, kGroupFigures> kGroupColumns;

using GroupFigures = Figures<kGroupFigures>;

// The sums over the grouped rows of an agent's day, a day and the period (janela_venda.sql and the
// commission and accessory-expense windows).
enum PartitionSum {
  P_QUANTIDADE,
  P_PESO,
  P_BASE,
  P_VENDA_BRUTA_SOMA,
  P_FRETE,
  P_ICMS,
  P_STIPI,
  P_PIS_COFINS,
  P_DESCONTO,
  P_CUSTO_TOTAL,
  P_VENDA_LIQUIDA,
  P_VENDA_LIQUIDA2,  // of the row nets rounded to cents
  P_PRAZO_SOMA,
  P_PRAZO_QUANTIDADE,
  P_COMISSAO2,  // of the row commissions rounded to 2 places
  P_COMISSAO3,  // and to 3
  P_DESPESAS_ACESSORIAS,
  kPartitionSums
};

extern const std::array<SumColumn<GroupFigures>, kPartitionSums> kPartitionSumColumns;

// The payment term of the rows of one customer, product and day, across invoices.
enum ItemPartitionSum { I_PRAZO_SOMA, I_PRAZO_QUANTIDADE, kItemPartitionSums };

extern const std::array<SumColumn<GroupFigures>, kItemPartitionSums> kItemPartitionSumColumns;

using PartitionSums = Figures<kPartitionSums>;
using ItemPartitionSums = Figures<kItemPartitionSums>;

// The partitions a row's window sums run over.
enum Part { AGENTE, DATA, GERAL, kParts };

// What one output row sees: its group's keys and figures, and the sums of its partitions.
struct Row {
  const data::RowStore& keys;  // a row per group: the cells of its keys, as its items have them
  size_t group;
  const GroupFigures& g;
  std::array<const PartitionSums*, kParts> partitions;
  const ItemPartitionSums& item;
  bool byQuantity;  // base_unidade.sql: its unit is given and is not the kilogram

  Variant key(Item column) const { return keys.cell(group, column); }
  Number sum(Part part, PartitionSum column) const { return (*partitions[part])[column]; }
  // VENDA_BRUTA of a partition: its gross rounded to the row's decimals.
  Number vendaBruta(Part part) const { return roundAt(sum(part, P_VENDA_BRUTA_SOMA), g[G_DECIMAIS]); }
  // The partition's base measure by the row's unit.
  Number base(Part part) const { return sum(part, byQuantity ? P_QUANTIDADE : P_PESO); }
  Number decimais() const { return g[G_DECIMAIS]; }
};

// The columns of relatorio.sql's rows before the filter echo, in its order: the customer edition's
// statement leaves out its price table and its item and partial margins.
std::vector<const OutputColumn<Row>*> columnsOf(BillingEdition edition);

}  // namespace statements::billing::analitico

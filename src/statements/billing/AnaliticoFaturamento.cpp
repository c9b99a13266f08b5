#include "statements/billing/AnaliticoFaturamento.h"

#include "statements/common/aggregation/ColumnTable.h"
#include "statements/common/aggregation/GroupIndex.h"
#include "statements/common/aggregation/RowOrder.h"

#include <QStringList>

#include <malloc.h>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace statements::billing {

namespace {

using namespace common::aggregation;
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

const char* const kItemColumnNames[kItemColumns] = {"EMPRESA",
                                                    "DIA_FATURAMENTO",
                                                    "CODIGO_REPRESENTANTE",
                                                    "NOME_REPRESENTANTE",
                                                    "DESCRICAO_CLIENTE",
                                                    "NUMERO_NOTA_FISCAL",
                                                    "SERIE_NOTA_FISCAL",
                                                    "CODIGO_PRODUTO",
                                                    "DESCRICAO_PRODUTO",
                                                    "CIFRA_CONVERSAO",
                                                    "UNIDADE",
                                                    "PAIS",
                                                    "MOEDA_NACIONAL",
                                                    "MOEDA_ITEM",
                                                    "NUMERO_TABELA",
                                                    "DECIMAIS",
                                                    "DECIMAIS_PRECO",
                                                    "DECIMAIS_COMISSAO",
                                                    "DATA_FATURAMENTO",
                                                    "P_CODIGO_CLIENTE",
                                                    "QUANTIDADE",
                                                    "PESO",
                                                    "BASE",
                                                    "CUSTO_TOTAL",
                                                    "VENDA_BRUTA",
                                                    "FRETE",
                                                    "COMISSAO",
                                                    "ICMS",
                                                    "STIPI",
                                                    "PIS_COFINS",
                                                    "DESCONTO",
                                                    "DESPESAS_ACESSORIAS",
                                                    "LIQUIDO",
                                                    "PRAZO"};

const Number kZero = 0.0;

// ROUND(a, places) where the places are a cell of the row (its currency's decimals).
Number roundAt(Number a, Number places) {
  if (!places) return std::nullopt;
  return round(a, static_cast<int>(*places));
}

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

const std::array<SumColumn<ItemFigures>, kItemSums> kItemSumColumns = {{
    {itemFigure<QUANTIDADE>},
    {itemFigure<PESO>},
    {itemFigure<BASE>},
    {itemFigure<CUSTO_TOTAL>},
    {itemFigure<VENDA_BRUTA>},
    {itemFigure<FRETE>},
    {itemFigure<COMISSAO>},
    {itemFigure<ICMS>},
    {itemFigure<STIPI>},
    {itemFigure<PIS_COFINS>},
    {itemFigure<DESCONTO>},
    {itemFigure<DESPESAS_ACESSORIAS>},
    {itemFigure<LIQUIDO>},
    {[](const ItemFigures& i) { return roundAt(round(i[LIQUIDO], 3), i.decimais); }},
    {itemFigure<PRAZO>},
}};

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

template <ItemSum column>
Number sumOf(const GroupSums& s) {
  return s.sum(column);
}

const std::array<FigureColumn<GroupSums>, kGroupFigures> kGroupColumns = {{
    {sumOf<S_QUANTIDADE>},
    {sumOf<S_PESO>},
    {sumOf<S_BASE>},
    {[](const GroupSums& s) {
      const Number weight = s.sum(S_PESO), quantity = s.sum(S_QUANTIDADE);
      return isZero(weight) || isZero(quantity) ? kZero : round(divide(weight, quantity), 2);
    }},
    {[](const GroupSums& s) {
      const Number base = s.sum(S_BASE), gross = s.sum(S_VENDA_BRUTA);
      return isZero(base) || isZero(gross) ? kZero : roundAt(divide(gross, base), s.decimaisPreco);
    }},
    {[](const GroupSums& s) {
      const Number cost = s.sum(S_CUSTO_TOTAL), base = s.sum(S_BASE);
      return isZero(cost) || isZero(base) ? kZero : round(divide(cost, base), 4);
    }},
    {sumOf<S_CUSTO_TOTAL>},
    {[](const GroupSums& s) { return roundAt(s.sum(S_VENDA_BRUTA), s.decimais); }},
    {sumOf<S_VENDA_BRUTA>},
    {sumOf<S_FRETE>},
    {sumOf<S_COMISSAO>},
    {[](const GroupSums& s) { return roundAt(s.sum(S_ICMS), s.decimais); }},
    {sumOf<S_ICMS>},
    {sumOf<S_STIPI>},
    {sumOf<S_PIS_COFINS>},
    {sumOf<S_DESCONTO>},
    {[](const GroupSums& s) { return roundAt(s.sum(S_DESPESAS_ACESSORIAS), s.decimais); }},
    {sumOf<S_DESPESAS_ACESSORIAS>},
    {[](const GroupSums& s) {
      return s.liquidoArredondado ? roundAt(round(s.sum(S_LIQUIDO), 3), s.decimais) : s.sum(S_LIQUIDO);
    }},
    {sumOf<S_LIQUIDO_ARREDONDADO>},
    {sumOf<S_PRAZO>},
    {[](const GroupSums& s) { return s.t[S_PRAZO].count(); }},
    {[](const GroupSums& s) {
      const Number commission = s.sum(S_COMISSAO);
      return isZero(commission) ? kZero : roundAt(round(commission, 3), s.decimaisComissao);
    }},
    {[](const GroupSums& s) { return s.decimais; }},
    {[](const GroupSums& s) { return s.decimaisPreco; }},
    {[](const GroupSums& s) { return s.decimaisComissao; }},
}};

using GroupFigures = Figures<kGroupFigures>;

template <Group column>
Number groupFigure(const GroupFigures& g) {
  return g[column];
}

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

const std::array<SumColumn<GroupFigures>, kPartitionSums> kPartitionSumColumns = {{
    {groupFigure<G_QUANTIDADE>},
    {groupFigure<G_PESO>},
    {groupFigure<G_BASE>},
    {groupFigure<G_VENDA_BRUTA_SOMA>},
    {groupFigure<G_FRETE>},
    {groupFigure<G_ICMS_SOMA>},
    {groupFigure<G_STIPI>},
    {groupFigure<G_PIS_COFINS>},
    {groupFigure<G_DESCONTO>},
    {groupFigure<G_CUSTO_TOTAL>},
    {groupFigure<G_VENDA_LIQUIDA>},
    {[](const GroupFigures& g) { return round(g[G_VENDA_LIQUIDA], 2); }},
    {groupFigure<G_PRAZO_SOMA>},
    {groupFigure<G_PRAZO_QUANTIDADE>},
    {[](const GroupFigures& g) { return round(g[G_COMISSAO_SOMA], 2); }},
    {[](const GroupFigures& g) { return round(g[G_COMISSAO_SOMA], 3); }},
    {groupFigure<G_DESPESAS_ACESSORIAS_SOMA>},
}};

// The payment term of the rows of one customer, product and day, across invoices.
enum ItemPartitionSum { I_PRAZO_SOMA, I_PRAZO_QUANTIDADE, kItemPartitionSums };

const std::array<SumColumn<GroupFigures>, kItemPartitionSums> kItemPartitionSumColumns = {{
    {groupFigure<G_PRAZO_SOMA>},
    {groupFigure<G_PRAZO_QUANTIDADE>},
}};

template <std::size_t N>
std::array<Number, N> sumsOf(const Totals<N>& totals) {
  std::array<Number, N> sums;
  for (std::size_t c = 0; c < N; ++c) sums[c] = totals[c].sum();
  return sums;
}

using PartitionSums = std::array<Number, kPartitionSums>;
using ItemPartitionSums = std::array<Number, kItemPartitionSums>;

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

Variant cell(Number n) { return variantOf(n); }

template <Item column>
Variant keyCell(const Row& r) {
  return r.key(column);
}
template <Group column>
Variant groupCell(const Row& r) {
  return variantOf(r.g[column]);
}
template <Part part, PartitionSum column>
Variant windowCell(const Row& r) {
  return variantOf(r.sum(part, column));
}
template <Part part>
Variant vendaBrutaCell(const Row& r) {
  return variantOf(r.vendaBruta(part));
}
template <Part part>
Variant custoUnitarioCell(const Row& r) {
  return cell(isZero(r.sum(part, P_CUSTO_TOTAL))
                  ? kZero
                  : divide(r.sum(part, P_CUSTO_TOTAL), nullIfZero(r.base(part))));
}
template <Part part>
Variant apuracaoCell(const Row& r) {
  return cell(roundAt(subtract(r.sum(part, P_VENDA_LIQUIDA2), r.sum(part, P_CUSTO_TOTAL)), r.decimais()));
}
template <Part part>
Variant percentualGeralCell(const Row& r) {
  return cell(multiply(
      divide(roundAt(subtract(r.sum(part, P_VENDA_LIQUIDA2), r.sum(part, P_CUSTO_TOTAL)), r.decimais()),
             nullIfZero(r.vendaBruta(part))),
      100.0));
}
template <Part part>
Variant prazoMedioCell(const Row& r) {
  return cell(round(divide(r.sum(part, P_PRAZO_SOMA), nullIfZero(r.sum(part, P_PRAZO_QUANTIDADE)))));
}

// The columns of relatorio.sql's rows before the filter echo, in its order, with its formulas.
const OutputColumn<Row> kColumns[] = {
    {"EMPRESA", keyCell<EMPRESA>},
    {"DIA_FATURAMENTO", keyCell<DIA_FATURAMENTO>},
    {"CODIGO_REPRESENTANTE", keyCell<CODIGO_REPRESENTANTE>},
    {"NOME_REPRESENTANTE", keyCell<NOME_REPRESENTANTE>},
    {"DESCRICAO_CLIENTE", keyCell<DESCRICAO_CLIENTE>},
    {"NUMERO_NOTA_FISCAL", keyCell<NUMERO_NOTA_FISCAL>},
    {"SERIE_NOTA_FISCAL", keyCell<SERIE_NOTA_FISCAL>},
    {"CODIGO_PRODUTO", keyCell<CODIGO_PRODUTO>},
    {"DESCRICAO_PRODUTO", keyCell<DESCRICAO_PRODUTO>},
    {"CIFRA_CONVERSAO", keyCell<CIFRA_CONVERSAO>},
    {"UNIDADE", keyCell<UNIDADE>},
    {"PAIS", keyCell<PAIS>},
    {"MOEDA_NACIONAL", keyCell<MOEDA_NACIONAL>},
    {"MOEDA_ITEM", keyCell<MOEDA_ITEM>},
    {"NUMERO_TABELA", keyCell<NUMERO_TABELA>},
    {"DECIMAIS", keyCell<DECIMAIS>},
    {"DECIMAIS_PRECO", keyCell<DECIMAIS_PRECO>},
    {"DECIMAIS_COMISSAO", keyCell<DECIMAIS_COMISSAO>},
    {"QUANTIDADE", groupCell<G_QUANTIDADE>},
    {"PESO", groupCell<G_PESO>},
    {"BASE", groupCell<G_BASE>},
    {"PESO_MEDIO", groupCell<G_PESO_MEDIO>},
    {"PRECO", groupCell<G_PRECO>},
    {"CUSTO", groupCell<G_CUSTO>},
    {"CUSTO_TOTAL", groupCell<G_CUSTO_TOTAL>},
    {"VENDA_BRUTA", groupCell<G_VENDA_BRUTA>},
    {"VENDA_BRUTA_SOMA", groupCell<G_VENDA_BRUTA_SOMA>},
    {"FRETE", groupCell<G_FRETE>},
    {"COMISSAO_SOMA", groupCell<G_COMISSAO_SOMA>},
    {"ICMS", groupCell<G_ICMS>},
    {"ICMS_SOMA", groupCell<G_ICMS_SOMA>},
    {"STIPI", groupCell<G_STIPI>},
    {"PIS_COFINS", groupCell<G_PIS_COFINS>},
    {"DESCONTO", groupCell<G_DESCONTO>},
    {"DESPESAS_ACESSORIAS", groupCell<G_DESPESAS_ACESSORIAS>},
    {"DESPESAS_ACESSORIAS_SOMA", groupCell<G_DESPESAS_ACESSORIAS_SOMA>},
    {"VENDA_LIQUIDA", groupCell<G_VENDA_LIQUIDA>},
    {"VENDA_LIQUIDA3", groupCell<G_VENDA_LIQUIDA3>},
    {"PRAZO_SOMA", groupCell<G_PRAZO_SOMA>},
    {"PRAZO_QUANTIDADE", groupCell<G_PRAZO_QUANTIDADE>},
    {"DESPESA_FIXA", [](const Row&) { return cell(kZero); }},
    {"COMISSAO", groupCell<G_COMISSAO>},
    {"COMISSAO_GERAL_AGENTE",
     [](const Row& r) {
       return cell(roundAt(round(r.sum(AGENTE, P_COMISSAO2), 2), r.g[G_DECIMAIS_COMISSAO]));
     }},
    {"COMISSAO_GERAL_DATA",
     [](const Row& r) {
       return cell(roundAt(round(r.sum(DATA, P_COMISSAO3), 3), r.g[G_DECIMAIS_COMISSAO]));
     }},
    {"COMISSAO_GERAL",
     [](const Row& r) {
       return cell(roundAt(round(r.sum(GERAL, P_COMISSAO3), 3), r.g[G_DECIMAIS_COMISSAO]));
     }},
    {"QUANTIDADE_GERAL_AGENTE", windowCell<AGENTE, P_QUANTIDADE>},
    {"PESO_GERAL_AGENTE", windowCell<AGENTE, P_PESO>},
    {"BASE_GERAL_AGENTE", windowCell<AGENTE, P_BASE>},
    {"VENDA_BRUTA_SOMA_GERAL_AGENTE", windowCell<AGENTE, P_VENDA_BRUTA_SOMA>},
    {"VENDA_BRUTA_GERAL_AGENTE", vendaBrutaCell<AGENTE>},
    {"FRETE_GERAL_AGENTE", windowCell<AGENTE, P_FRETE>},
    {"ICMS_GERAL_AGENTE", windowCell<AGENTE, P_ICMS>},
    {"STIPI_GERAL_AGENTE", windowCell<AGENTE, P_STIPI>},
    {"PIS_COFINS_GERAL_AGENTE", windowCell<AGENTE, P_PIS_COFINS>},
    {"DESCONTO_GERAL_AGENTE", windowCell<AGENTE, P_DESCONTO>},
    {"CUSTO_TOTAL_GERAL_AGENTE", windowCell<AGENTE, P_CUSTO_TOTAL>},
    {"VENDA_LIQUIDA_SOMA_GERAL_AGENTE", windowCell<AGENTE, P_VENDA_LIQUIDA>},
    {"VENDA_LIQUIDA2_GERAL_AGENTE", windowCell<AGENTE, P_VENDA_LIQUIDA2>},
    {"PRAZO_SOMA_GERAL_AGENTE", windowCell<AGENTE, P_PRAZO_SOMA>},
    {"PRAZO_QUANTIDADE_GERAL_AGENTE", windowCell<AGENTE, P_PRAZO_QUANTIDADE>},
    {"QUANTIDADE_GERAL_DATA", windowCell<DATA, P_QUANTIDADE>},
    {"PESO_GERAL_DATA", windowCell<DATA, P_PESO>},
    {"BASE_GERAL_DATA", windowCell<DATA, P_BASE>},
    {"VENDA_BRUTA_SOMA_GERAL_DATA", windowCell<DATA, P_VENDA_BRUTA_SOMA>},
    {"VENDA_BRUTA_GERAL_DATA", vendaBrutaCell<DATA>},
    {"FRETE_GERAL_DATA", windowCell<DATA, P_FRETE>},
    {"ICMS_GERAL_DATA", windowCell<DATA, P_ICMS>},
    {"STIPI_GERAL_DATA", windowCell<DATA, P_STIPI>},
    {"PIS_COFINS_GERAL_DATA", windowCell<DATA, P_PIS_COFINS>},
    {"DESCONTO_GERAL_DATA", windowCell<DATA, P_DESCONTO>},
    {"CUSTO_TOTAL_GERAL_DATA", windowCell<DATA, P_CUSTO_TOTAL>},
    {"VENDA_LIQUIDA_SOMA_GERAL_DATA", windowCell<DATA, P_VENDA_LIQUIDA>},
    {"VENDA_LIQUIDA2_GERAL_DATA", windowCell<DATA, P_VENDA_LIQUIDA2>},
    {"PRAZO_SOMA_GERAL_DATA", windowCell<DATA, P_PRAZO_SOMA>},
    {"PRAZO_QUANTIDADE_GERAL_DATA", windowCell<DATA, P_PRAZO_QUANTIDADE>},
    {"QUANTIDADE_GERAL", windowCell<GERAL, P_QUANTIDADE>},
    {"PESO_GERAL", windowCell<GERAL, P_PESO>},
    {"BASE_GERAL", windowCell<GERAL, P_BASE>},
    {"VENDA_BRUTA_SOMA_GERAL", windowCell<GERAL, P_VENDA_BRUTA_SOMA>},
    {"VENDA_BRUTA_GERAL", vendaBrutaCell<GERAL>},
    {"FRETE_GERAL", windowCell<GERAL, P_FRETE>},
    {"ICMS_GERAL", windowCell<GERAL, P_ICMS>},
    {"STIPI_GERAL", windowCell<GERAL, P_STIPI>},
    {"PIS_COFINS_GERAL", windowCell<GERAL, P_PIS_COFINS>},
    {"DESCONTO_GERAL", windowCell<GERAL, P_DESCONTO>},
    {"CUSTO_TOTAL_GERAL", windowCell<GERAL, P_CUSTO_TOTAL>},
    {"VENDA_LIQUIDA_SOMA_GERAL", windowCell<GERAL, P_VENDA_LIQUIDA>},
    {"VENDA_LIQUIDA2_GERAL", windowCell<GERAL, P_VENDA_LIQUIDA2>},
    {"PRAZO_SOMA_GERAL", windowCell<GERAL, P_PRAZO_SOMA>},
    {"PRAZO_QUANTIDADE_GERAL", windowCell<GERAL, P_PRAZO_QUANTIDADE>},
    {"DESP_ACESSORIAS_GERAL_AGENTE", windowCell<AGENTE, P_DESPESAS_ACESSORIAS>},
    {"DESP_ACESSORIAS_GERAL_DATA", windowCell<DATA, P_DESPESAS_ACESSORIAS>},
    {"DESPESAS_ACESSORIAS_GERAL", windowCell<GERAL, P_DESPESAS_ACESSORIAS>},
    {"PRAZO_SOMA_ITEM", [](const Row& r) { return cell(r.item[I_PRAZO_SOMA]); }},
    {"PRAZO_QUANTIDADE_ITEM", [](const Row& r) { return cell(r.item[I_PRAZO_QUANTIDADE]); }},
    {"DATA_FATURAMENTO", keyCell<DATA_FATURAMENTO>},
    {"PESO_MEDIO_GERAL_AGENTE",
     [](const Row& r) {
       return cell(isZero(r.g[G_PESO]) || isZero(r.g[G_QUANTIDADE]) || isZero(r.sum(GERAL, P_PESO)) ||
                           isZero(r.sum(GERAL, P_QUANTIDADE))
                       ? kZero
                       : round(divide(r.sum(AGENTE, P_PESO), nullIfZero(r.sum(AGENTE, P_QUANTIDADE))), 2));
     }},
    {"PESO_MEDIO_GERAL_DATA",
     [](const Row& r) {
       return cell(isZero(r.sum(DATA, P_QUANTIDADE)) || isZero(r.sum(GERAL, P_PESO)) ||
                           isZero(r.sum(GERAL, P_QUANTIDADE))
                       ? kZero
                       : round(divide(r.sum(DATA, P_PESO), r.sum(DATA, P_QUANTIDADE)), 2));
     }},
    {"PESO_MEDIO_GERAL",
     [](const Row& r) {
       return cell(isZero(r.sum(GERAL, P_PESO)) || isZero(r.sum(GERAL, P_QUANTIDADE))
                       ? kZero
                       : round(divide(r.sum(GERAL, P_PESO), r.sum(GERAL, P_QUANTIDADE)), 2));
     }},
    {"PRECO_GERAL_AGENTE",
     [](const Row& r) {
       return cell(isZero(r.sum(GERAL, P_VENDA_BRUTA_SOMA)) || isZero(r.sum(GERAL, P_BASE)) ||
                           isZero(r.sum(AGENTE, P_BASE))
                       ? kZero
                       : roundAt(divide(r.sum(AGENTE, P_VENDA_BRUTA_SOMA), r.sum(AGENTE, P_BASE)),
                                 r.g[G_DECIMAIS_PRECO]));
     }},
    {"PRECO_GERAL_DATA",
     [](const Row& r) {
       return cell(isZero(r.sum(DATA, P_VENDA_BRUTA_SOMA)) || isZero(r.sum(DATA, P_BASE))
                       ? kZero
                       : roundAt(divide(r.sum(DATA, P_VENDA_BRUTA_SOMA), r.sum(DATA, P_BASE)),
                                 r.g[G_DECIMAIS_PRECO]));
     }},
    {"PRECO_GERAL",
     [](const Row& r) {
       return cell(roundAt(divide(r.sum(GERAL, P_VENDA_BRUTA_SOMA), nullIfZero(r.sum(GERAL, P_BASE))),
                           r.g[G_DECIMAIS_PRECO]));
     }},
    {"TOTAL_VENDA_LIQUIDA",
     [](const Row& r) { return cell(roundAt(round(r.g[G_VENDA_LIQUIDA], 3), r.decimais())); }},
    {"VENDA_LIQUIDA_AGENTE",
     [](const Row& r) { return cell(roundAt(r.sum(AGENTE, P_VENDA_LIQUIDA), r.decimais())); }},
    {"TOTAL_VENDA_LIQUIDA_DATA",
     [](const Row& r) { return cell(roundAt(round(r.sum(DATA, P_VENDA_LIQUIDA), 3), r.decimais())); }},
    {"TOTAL_VENDA_LIQUIDA_GERAL",
     [](const Row& r) { return cell(roundAt(round(r.sum(GERAL, P_VENDA_LIQUIDA), 3), r.decimais())); }},
    {"PERC_TOTAL_VENDA_LIQ_AGENTE",
     [](const Row& r) {
       return cell(
           isZero(r.vendaBruta(AGENTE))
               ? kZero
               : multiply(divide(round(r.sum(AGENTE, P_VENDA_LIQUIDA), 2), r.vendaBruta(AGENTE)), 100.0));
     }},
    {"CUSTO_GERAL_AGENTE", custoUnitarioCell<AGENTE>},
    {"CUSTO_GERAL_DATA", custoUnitarioCell<DATA>},
    {"CUSTO_GERAL",
     [](const Row& r) { return cell(divide(r.sum(GERAL, P_CUSTO_TOTAL), nullIfZero(r.base(GERAL)))); }},
    {"PORCENTAGEM_CUSTO_AGENTE",
     [](const Row& r) {
       const Number cost = r.sum(AGENTE, P_CUSTO_TOTAL);
       return cell(isZero(r.g[G_CUSTO_TOTAL]) ? kZero
                                              : multiply(divide(subtract(r.vendaBruta(AGENTE), cost),
                                                                isZero(cost) ? Number(1.0) : cost),
                                                         100.0));
     }},
    {"PORCENTAGEM_CUSTO",
     [](const Row& r) {
       const Number cost = r.sum(GERAL, P_CUSTO_TOTAL);
       return cell(isZero(r.g[G_CUSTO_TOTAL])
                       ? kZero
                       : multiply(divide(subtract(r.vendaBruta(GERAL), cost), nullIfZero(cost)), 100.0));
     }},
    {"PERC_LIQUIDA",
     [](const Row& r) {
       return cell(isZero(r.g[G_BASE]) || isZero(r.vendaBruta(GERAL))
                       ? kZero
                       : multiply(divide(r.sum(GERAL, P_VENDA_LIQUIDA2), r.vendaBruta(GERAL)), 100.0));
     }},
    {"APURACAO",
     [](const Row& r) {
       return cell(roundAt(subtract(round(r.g[G_VENDA_LIQUIDA], 2), r.g[G_CUSTO_TOTAL]), r.decimais()));
     }},
    {"APURACAO_GERAL_AGENTE", apuracaoCell<AGENTE>},
    {"APURACAO_GERAL_DATA", apuracaoCell<DATA>},
    {"APURACAO_GERAL", apuracaoCell<GERAL>},
    {"PERCENTUAL",
     [](const Row& r) {
       return cell(
           isZero(r.g[G_CUSTO_TOTAL]) || isZero(r.g[G_BASE]) || isZero(r.vendaBruta(AGENTE))
               ? kZero
               : multiply(divide(subtract(r.sum(AGENTE, P_VENDA_LIQUIDA2), r.sum(AGENTE, P_CUSTO_TOTAL)),
                                 r.vendaBruta(AGENTE)),
                          100.0));
     }},
    {"PERC_MARGEM",
     [](const Row& r) {
       return cell(multiply(divide(subtract(r.sum(GERAL, P_VENDA_LIQUIDA2), r.sum(GERAL, P_CUSTO_TOTAL)),
                                   nullIfZero(r.vendaBruta(GERAL))),
                            100.0));
     }},
    {"PERC_LIQUIDO_ITEM",
     [](const Row& r) {
       // Less the fixed expense, which is 0.
       const Number result = subtract(subtract(round(r.g[G_VENDA_LIQUIDA], 2), r.g[G_CUSTO_TOTAL]), kZero);
       return cell(multiply(divide(roundAt(result, r.decimais()), nullIfZero(r.g[G_VENDA_BRUTA])), 100.0));
     }},
    {"PERC_GERAL_AGENTE", percentualGeralCell<AGENTE>},
    {"PERC_GERAL_DATA", percentualGeralCell<DATA>},
    {"PRAZO_MEDIO",
     [](const Row& r) {
       return cell(round(divide(r.item[I_PRAZO_SOMA], nullIfZero(r.item[I_PRAZO_QUANTIDADE]))));
     }},
    {"PRAZO_MEDIO_GERAL_AGENTE", prazoMedioCell<AGENTE>},
    {"PRAZO_MEDIO_GERAL_DATA", prazoMedioCell<DATA>},
    {"PRAZO_MEDIO_GERAL", prazoMedioCell<GERAL>},
};

// The columns the customer edition's statement leaves out: it has no price table and no item and
// partial margins.
const char* const kSemEdicaoCliente[] = {"NUMERO_TABELA", "PERC_LIQUIDO_ITEM", "PERC_GERAL_AGENTE",
                                         "PERC_GERAL_DATA"};

std::vector<const OutputColumn<Row>*> columnsOf(BillingEdition edition) {
  std::vector<const OutputColumn<Row>*> columns;
  for (const OutputColumn<Row>& column : kColumns) {
    const bool dropped = edition == BillingEdition::Tessal &&
                         std::any_of(std::begin(kSemEdicaoCliente), std::end(kSemEdicaoCliente),
                                     [&](const char* name) { return qstrcmp(name, column.name) == 0; });
    if (!dropped) columns.push_back(&column);
  }
  return columns;
}

// The statement's ORDER BY, every key of the rows, so no two rows tie.
const SortKey kOrder[] = {{DIA_FATURAMENTO},
                          {NOME_REPRESENTANTE},
                          {NUMERO_TABELA},
                          {DESCRICAO_PRODUTO},
                          {CODIGO_REPRESENTANTE},
                          {CODIGO_PRODUTO},
                          {DESCRICAO_CLIENTE},
                          {NUMERO_NOTA_FISCAL},
                          {SERIE_NOTA_FISCAL},
                          {EMPRESA},
                          {UNIDADE},
                          {CIFRA_CONVERSAO},
                          {PAIS},
                          {MOEDA_NACIONAL},
                          {MOEDA_ITEM},
                          {DECIMAIS},
                          {DECIMAIS_PRECO},
                          {DECIMAIS_COMISSAO}};

QString text(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

void checkItemColumns(const QStringList& columns) {
  bool same = columns.size() == kItemColumns;
  for (int c = 0; same && c < kItemColumns; ++c)
    same = columns[c].compare(QLatin1String(kItemColumnNames[c]), Qt::CaseInsensitive) == 0;
  if (!same) throw std::logic_error("the billing items query does not give the columns the rows are made of");
}

// Where each grouped row lies: its agent's day, its day and its customer's item.
struct GroupPlace {
  size_t agentPartition;
  size_t datePartition;
  size_t itemPartition;
  bool byQuantity;
};

}  // namespace

data::ResultSet relatorioAnaliticoFaturamento(data::Session& session, const data::Parameters& parameters,
                                              BillingEdition edition) {
  // One pass over the items: the row each adds to, and its sums. The items go once it is done;
  // each row keeps the cells of its keys.
  std::vector<GroupPlace> places;
  std::vector<ItemTotals> itemTotals;
  data::RowStore keys;
  size_t agentCount = 0, dateCount = 0, itemPartitionCount = 0;
  {
    const data::ResultSet items =
        session.execute(text(billingSourceStatement(BillingSource::ItensRelatorio, edition)), parameters);
    checkItemColumns(items.columns);
    // At most a row per item: reserved once, as a year's totals would need twice their size while a
    // growing vector moves them; pages never used are never taken.
    itemTotals.reserve(items.rows.size());
    places.reserve(items.rows.size());
    GroupIndex groups, agents, dates, customerItems;
    std::array<Variant, kGroupKeys> key;
    ItemFigures item;
    for (size_t i = 0; i < items.rows.size(); ++i) {
      for (int c = 0; c < kGroupKeys; ++c) key[static_cast<size_t>(c)] = items.rows.cell(i, c);
      const GroupIndex::Found group = groups.find(key);
      if (group.added) {
        const Variant agentKey[] = {key[DIA_FATURAMENTO], key[CODIGO_REPRESENTANTE]};
        const Variant itemKey[] = {key[EMPRESA],        key[DIA_FATURAMENTO], key[CODIGO_REPRESENTANTE],
                                   key[CODIGO_PRODUTO], key[UNIDADE],         key[DESCRICAO_CLIENTE]};
        // "UNIDADE <> 'KG'": a row without a unit is measured by weight.
        const bool byQuantity = key[UNIDADE].isText() && key[UNIDADE].toString() != QLatin1String("KG");
        places.push_back({agents.find(agentKey).group, dates.find({&key[DIA_FATURAMENTO], 1}).group,
                          customerItems.find(itemKey).group, byQuantity});
        itemTotals.emplace_back();
        keys.beginRow();
        for (int c = 0; c < kFirstFigure; ++c) keys.appendCell(items.rows.cell(i, c));
        keys.endRow();
      }
      for (int c = kFirstFigure; c < kItemColumns; ++c)
        item.values[static_cast<size_t>(c - kFirstFigure)] = numberOf(items.rows.cell(i, c));
      item.decimais = numberOf(key[DECIMAIS]);
      accumulate(itemTotals[group.group], kItemSumColumns, item);
    }
    agentCount = agents.size();
    dateCount = dates.size();
    itemPartitionCount = customerItems.size();
  }

  std::vector<GroupFigures> groupFigures;
  groupFigures.reserve(places.size());
  for (size_t g = 0; g < places.size(); ++g) {
    const GroupSums sums{itemTotals[g], numberOf(keys.cell(g, DECIMAIS)),
                         numberOf(keys.cell(g, DECIMAIS_PRECO)), numberOf(keys.cell(g, DECIMAIS_COMISSAO)),
                         edition == BillingEdition::Faturamento};
    groupFigures.push_back(figures(kGroupColumns, sums));
  }
  std::vector<ItemTotals>().swap(itemTotals);
  // The items, their indexes and totals are gone: their pages go back before the rows are made.
  malloc_trim(0);

  std::vector<Totals<kPartitionSums>> agentTotals(agentCount), dateTotals(dateCount);
  Totals<kPartitionSums> periodTotals;
  std::vector<Totals<kItemPartitionSums>> itemPartitionTotals(itemPartitionCount);
  for (size_t g = 0; g < places.size(); ++g) {
    accumulate(agentTotals[places[g].agentPartition], kPartitionSumColumns, groupFigures[g]);
    accumulate(dateTotals[places[g].datePartition], kPartitionSumColumns, groupFigures[g]);
    accumulate(periodTotals, kPartitionSumColumns, groupFigures[g]);
    accumulate(itemPartitionTotals[places[g].itemPartition], kItemPartitionSumColumns, groupFigures[g]);
  }
  std::vector<PartitionSums> agentSums, dateSums;
  std::vector<ItemPartitionSums> itemPartitionSums;
  for (const auto& totals : agentTotals) agentSums.push_back(sumsOf(totals));
  for (const auto& totals : dateTotals) dateSums.push_back(sumsOf(totals));
  for (const auto& totals : itemPartitionTotals) itemPartitionSums.push_back(sumsOf(totals));
  const PartitionSums periodSums = sumsOf(periodTotals);

  auto rowOf = [&](size_t g) {
    const GroupPlace& place = places[g];
    return Row{keys,
               g,
               groupFigures[g],
               {&agentSums[place.agentPartition], &dateSums[place.datePartition], &periodSums},
               itemPartitionSums[place.itemPartition],
               place.byQuantity};
  };

  const std::vector<size_t> sorted =
      sortedRows(places.size(), kOrder, [&](size_t g, int column) { return keys.cell(g, column); });

  // The filter echo, the same on every row but for the customer's cell, which is the row's.
  const data::ResultSet header =
      session.execute(text(billingSourceStatement(BillingSource::CabecalhoRelatorio, edition)), parameters);
  int customerEcho = -1;
  for (int c = 0; c < header.columns.size(); ++c)
    if (header.columns[c].compare(QLatin1String("P_CODIGO_CLIENTE"), Qt::CaseInsensitive) == 0)
      customerEcho = c;
  if (customerEcho < 0 || header.rows.size() != 1)
    throw std::logic_error("the billing filter echo does not give one row with the customer's cell");
  const std::vector<const OutputColumn<Row>*> columns = columnsOf(edition);
  data::ResultSet result;
  for (const OutputColumn<Row>* column : columns) result.columns << QString::fromLatin1(column->name);
  result.columns += header.columns;
  const data::Row echo = header.rows.at(0);
  for (size_t g : sorted) {
    const Row row = rowOf(g);
    result.rows.beginRow();
    for (const OutputColumn<Row>* column : columns) result.rows.appendCell(column->value(row));
    for (int c = 0; c < static_cast<int>(echo.size()); ++c)
      result.rows.appendCell(c == customerEcho ? row.key(P_CODIGO_CLIENTE) : echo[static_cast<size_t>(c)]);
    result.rows.endRow();
  }
  return result;
}

}  // namespace statements::billing

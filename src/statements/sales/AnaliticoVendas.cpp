#include "statements/sales/AnaliticoVendas.h"

#include "statements/common/aggregation/ColumnTable.h"
#include "statements/common/aggregation/GroupIndex.h"
#include "statements/common/aggregation/RowOrder.h"
#include "statements/sales/SalesQueries.h"

#include <QStringList>

#include <malloc.h>
#include <stdexcept>
#include <vector>

namespace statements::sales {

namespace {

using namespace common::aggregation;
using data::Variant;

// The items query's columns (itens_relatorio.sql) in its order: the keys of the row an item adds
// to, in the statement's GROUP BY order, two more cells of that row, then the item's figures.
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

const char* const kItemColumnNames[kItemColumns] = {
    "EMPRESA",          "DATA_GRUPO",     "CODIGO_QUEBRA",
    "DESCRICAO_QUEBRA", "CODIGO_PRODUTO", "DESCRICAO_PRODUTO",
    "UNIDADE",          "NUMERO_PRODUTO", "DESCRICAO_GRUPO_QUEBRA",
    "QUANTIDADE",       "PESO",           "BASE",
    "CUSTO_TOTAL",      "VENDA_BRUTA",    "FRETE",
    "COMISSAO",         "ICMS",           "STIPI",
    "PIS_COFINS",       "DESCONTO",       "DESPESAS_ACESSORIAS",
    "LIQUIDO",          "PRAZO"};

// The figures of one item.
struct ItemFigures {
  std::array<Number, kItemColumns - kFirstFigure> values;
  Number operator[](Item column) const { return values[column - kFirstFigure]; }
};

template <Item column>
Number itemFigure(const ItemFigures& item) {
  return item[column];
}

// The sums over a row's items (soma_vendas.sql).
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

const std::array<SumColumn<ItemFigures>, kItemSums> kItemSumColumns = {{
    {itemFigure<QUANTIDADE>},
    {itemFigure<PESO>},
    {itemFigure<BASE>},
    {itemFigure<CUSTO_TOTAL>},
    {[](const ItemFigures& i) { return round(i[VENDA_BRUTA], 3); }},
    {itemFigure<VENDA_BRUTA>},
    {itemFigure<FRETE>},
    {itemFigure<COMISSAO>},
    {itemFigure<ICMS>},
    {itemFigure<STIPI>},
    {itemFigure<PIS_COFINS>},
    {itemFigure<DESCONTO>},
    {itemFigure<DESPESAS_ACESSORIAS>},
    {itemFigure<LIQUIDO>},
    {itemFigure<PRAZO>},
}};

using ItemTotals = Totals<kItemSums>;

template <ItemSum column>
Number sumOf(const ItemTotals& totals) {
  return totals[column].sum();
}

const Number kZero = 0.0;

// The figures of a grouped row (soma_vendas.sql with the analytic cost total).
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

const std::array<FigureColumn<ItemTotals>, kGroupFigures> kGroupColumns = {{
    {sumOf<S_QUANTIDADE>},
    {sumOf<S_PESO>},
    {sumOf<S_BASE>},
    {[](const ItemTotals& t) {
      const Number cost = t[S_CUSTO_TOTAL].sum(), base = t[S_BASE].sum();
      return isZero(cost) || isZero(base) ? kZero : round(divide(cost, base), 4);
    }},
    {[](const ItemTotals& t) { return round(t[S_CUSTO_TOTAL].sum(), 3); }},
    {sumOf<S_VENDA_BRUTA>},
    {sumOf<S_VENDA_BRUTA_ITENS>},
    {[](const ItemTotals& t) {
      const Number base = t[S_BASE].sum(), gross = t[S_VENDA_BRUTA_ITENS].sum();
      return isZero(base) || isZero(gross) ? kZero : round(divide(gross, base), 3);
    }},
    {sumOf<S_FRETE>},
    {[](const ItemTotals& t) {
      const Number commission = t[S_COMISSAO].sum();
      return Number(isZero(commission) ? 0 : round(commission, 3).value_or(0));
    }},
    {sumOf<S_ICMS>},
    {sumOf<S_STIPI>},
    {sumOf<S_PIS_COFINS>},
    {sumOf<S_DESCONTO>},
    {sumOf<S_DESPESAS_ACESSORIAS>},
    {[](const ItemTotals& t) { return round(t[S_LIQUIDO].sum(), 3); }},
    {sumOf<S_PRAZO>},
    {[](const ItemTotals& t) { return t[S_PRAZO].count(); }},
    {[](const ItemTotals& t) { return round(divide(t[S_PRAZO].sum(), nullIfZero(t[S_PRAZO].count()))); }},
}};

using GroupFigures = Figures<kGroupFigures>;

template <Group column>
Number groupFigure(const GroupFigures& g) {
  return g[column];
}

// The sums over the grouped rows of a break, of a date and of the period (somas_por_grupo.sql; the
// profit sum is the break's).
enum PartitionSum {
  P_QUANTIDADE,
  P_PESO,
  P_BASE,
  P_VENDA_BRUTA_ITENS,
  P_VENDA_BRUTA,
  P_FRETE,
  P_COMISSAO,
  P_ICMS,
  P_STIPI,
  P_PIS_COFINS,
  P_DESCONTO,
  P_DESPESAS_ACESSORIAS,
  P_PRAZO_SOMA,
  P_PRAZO_QUANTIDADE,
  P_VENDA_LIQUIDA,
  P_CUSTO_TOTAL,
  P_APURACAO,
  kPartitionSums
};

const std::array<SumColumn<GroupFigures>, kPartitionSums> kPartitionSumColumns = {{
    {groupFigure<G_QUANTIDADE>},
    {groupFigure<G_PESO>},
    {groupFigure<G_BASE>},
    {groupFigure<G_VENDA_BRUTA_ITENS>},
    {groupFigure<G_VENDA_BRUTA>},
    {groupFigure<G_FRETE>},
    {groupFigure<G_COMISSAO>},
    {groupFigure<G_ICMS>},
    {groupFigure<G_STIPI>},
    {groupFigure<G_PIS_COFINS>},
    {groupFigure<G_DESCONTO>},
    {groupFigure<G_DESPESAS_ACESSORIAS>},
    {groupFigure<G_PRAZO_SOMA>},
    {groupFigure<G_PRAZO_QUANTIDADE>},
    {groupFigure<G_VENDA_LIQUIDA>},
    {groupFigure<G_CUSTO_TOTAL>},
    {[](const GroupFigures& g) {
      return subtract(round(g[G_VENDA_LIQUIDA], 3), round(g[G_CUSTO_TOTAL], 3));
    }},
}};

using PartitionSums = std::array<Number, kPartitionSums>;

PartitionSums sumsOf(const Totals<kPartitionSums>& totals) {
  PartitionSums sums;
  for (int c = 0; c < kPartitionSums; ++c)
    sums[static_cast<size_t>(c)] = totals[static_cast<size_t>(c)].sum();
  return sums;
}

// What one output row sees: its group's keys and figures, and the sums
// of its break (q), its date (d) and the period (t).
struct Row {
  const data::RowStore& keys;  // a row per group: the cells of its keys, as its items have them
  size_t group;
  const GroupFigures& g;
  const PartitionSums& q;
  const PartitionSums& d;
  const PartitionSums& t;
  bool byWeight;  // sold by the kilogram

  Variant key(Item column) const { return keys.cell(group, column); }
  // The row's base: the weight for a row sold by the kilogram, the quantity for any other.
  Number base(const PartitionSums& sums) const { return byWeight ? sums[P_PESO] : sums[P_QUANTIDADE]; }
};

template <Item column>
Variant keyCell(const Row& r) {
  return r.key(column);
}
template <Group column>
Variant groupCell(const Row& r) {
  return variantOf(r.g[column]);
}
template <PartitionSum column>
Variant breakCell(const Row& r) {
  return variantOf(r.q[column]);
}
template <PartitionSum column>
Variant dateCell(const Row& r) {
  return variantOf(r.d[column]);
}
template <PartitionSum column>
Variant periodCell(const Row& r) {
  return variantOf(r.t[column]);
}

Variant cell(Number n) { return variantOf(n); }

// The columns of relatorio.sql's rows before the filter echo, in its order, with its formulas.
const OutputColumn<Row> kColumns[] = {
    {"EMPRESA", keyCell<EMPRESA>},
    {"DATA_FATURAMENTO", keyCell<DATA_GRUPO>},
    {"CODIGO_QUEBRA", keyCell<CODIGO_QUEBRA>},
    {"DESCRICAO_QUEBRA", keyCell<DESCRICAO_QUEBRA>},
    {"DESCRICAO_GRUPO_QUEBRA", keyCell<DESCRICAO_GRUPO_QUEBRA>},
    {"CODIGO_PRODUTO", keyCell<NUMERO_PRODUTO>},
    {"DESCRICAO_PRODUTO", keyCell<DESCRICAO_PRODUTO>},
    {"UNIDADE", keyCell<UNIDADE>},
    {"CUSTO", groupCell<G_CUSTO>},
    {"CUSTO_TOTAL", groupCell<G_CUSTO_TOTAL>},
    {"QUANTIDADE", groupCell<G_QUANTIDADE>},
    {"PESO", groupCell<G_PESO>},
    {"QUANTIDADE_GERAL_AGENTE", breakCell<P_QUANTIDADE>},
    {"QUANTIDADE_GERAL_DATA", dateCell<P_QUANTIDADE>},
    {"QUANTIDADE_GERAL", periodCell<P_QUANTIDADE>},
    {"PESO_GERAL_AGENTE", breakCell<P_PESO>},
    {"PESO_GERAL_DATA", dateCell<P_PESO>},
    {"PESO_GERAL", periodCell<P_PESO>},
    {"PESO_MEDIO_GERAL_DATA",
     [](const Row& r) {
       return cell(isZero(r.d[P_QUANTIDADE]) || isZero(r.t[P_PESO]) || isZero(r.t[P_QUANTIDADE])
                       ? kZero
                       : round(divide(r.d[P_PESO], r.d[P_QUANTIDADE]), 3));
     }},
    {"PRECO", groupCell<G_PRECO>},
    {"PRECO_GERAL_AGENTE",
     [](const Row& r) {
       return cell(isZero(r.t[P_VENDA_BRUTA_ITENS]) || isZero(r.base(r.t)) || isZero(r.base(r.q))
                       ? kZero
                       : round(divide(r.q[P_VENDA_BRUTA_ITENS], r.base(r.q)), 3));
     }},
    {"PRECO_GERAL_DATA",
     [](const Row& r) {
       return cell(isZero(r.d[P_VENDA_BRUTA_ITENS]) || isZero(r.base(r.d))
                       ? kZero
                       : round(divide(r.d[P_VENDA_BRUTA_ITENS], r.base(r.d)), 3));
     }},
    {"VENDA_BRUTA", groupCell<G_VENDA_BRUTA>},
    {"VENDA_BRUTA_GERAL_AGENTE", breakCell<P_VENDA_BRUTA_ITENS>},
    {"VENDA_BRUTA_GERAL_DATA", dateCell<P_VENDA_BRUTA_ITENS>},
    {"VENDA_BRUTA_GERAL", periodCell<P_VENDA_BRUTA_ITENS>},
    {"FRETE", groupCell<G_FRETE>},
    {"FRETE_GERAL_AGENTE", breakCell<P_FRETE>},
    {"FRETE_GERAL_DATA", dateCell<P_FRETE>},
    {"FRETE_GERAL", periodCell<P_FRETE>},
    {"COMISSAO", groupCell<G_COMISSAO>},
    {"COMISSAO_GERAL_AGENTE", [](const Row& r) { return cell(round(r.q[P_COMISSAO], 3)); }},
    {"COMISSAO_GERAL_DATA", [](const Row& r) { return cell(round(r.d[P_COMISSAO], 3)); }},
    {"COMISSAO_GERAL", [](const Row& r) { return cell(round(r.t[P_COMISSAO], 3)); }},
    {"ICMS", groupCell<G_ICMS>},
    {"ICMS_GERAL_AGENTE", breakCell<P_ICMS>},
    {"ICMS_GERAL_DATA", dateCell<P_ICMS>},
    {"ICMS_GERAL", periodCell<P_ICMS>},
    {"STIPI", groupCell<G_STIPI>},
    {"STIPI_GERAL_AGENTE", breakCell<P_STIPI>},
    {"STIPI_GERAL_DATA", dateCell<P_STIPI>},
    {"STIPI_GERAL", periodCell<P_STIPI>},
    {"PIS_COFINS", groupCell<G_PIS_COFINS>},
    {"PIS_COFINS_GERAL_AGENTE", breakCell<P_PIS_COFINS>},
    {"PIS_COFINS_GERAL_DATA", dateCell<P_PIS_COFINS>},
    {"PIS_COFINS_GERAL", periodCell<P_PIS_COFINS>},
    {"DESCONTO", groupCell<G_DESCONTO>},
    {"DESCONTO_GERAL_AGENTE", breakCell<P_DESCONTO>},
    {"DESCONTO_GERAL_DATA", dateCell<P_DESCONTO>},
    {"DESCONTO_GERAL", periodCell<P_DESCONTO>},
    {"DESPESAS_ACESSORIAS", groupCell<G_DESPESAS_ACESSORIAS>},
    {"DESP_ACESSORIAS_GERAL_AGENTE", breakCell<P_DESPESAS_ACESSORIAS>},
    {"DESP_ACESSORIAS_GERAL_DATA", dateCell<P_DESPESAS_ACESSORIAS>},
    {"DESPESAS_ACESSORIAS_GERAL", periodCell<P_DESPESAS_ACESSORIAS>},
    {"VENDA_LIQUIDA", groupCell<G_VENDA_LIQUIDA>},
    {"PRAZO_MEDIO", groupCell<G_PRAZO_MEDIO>},
    {"PRAZO_MEDIO_GERAL_AGENTE",
     [](const Row& r) {
       return cell(round(divide(r.q[P_PRAZO_SOMA], nullIfZero(r.q[P_PRAZO_QUANTIDADE]))));
     }},
    {"PRAZO_MEDIO_GERAL_DATA",
     [](const Row& r) {
       return cell(round(divide(r.d[P_PRAZO_SOMA], nullIfZero(r.d[P_PRAZO_QUANTIDADE]))));
     }},
    {"PRAZO_MEDIO_GERAL",
     [](const Row& r) {
       return cell(round(divide(r.t[P_PRAZO_SOMA], nullIfZero(r.t[P_PRAZO_QUANTIDADE]))));
     }},
    {"VENDA_LIQUIDA1",
     [](const Row& r) {
       return cell(isZero(r.g[G_VENDA_LIQUIDA])
                       ? kZero
                       : round(divide(r.g[G_VENDA_LIQUIDA], nullIfZero(r.g[G_BASE])), 3));
     }},
    {"TOTAL_VENDA_LIQUIDA", [](const Row& r) { return cell(round(r.g[G_VENDA_LIQUIDA], 3)); }},
    {"VENDA_LIQUIDA_AGENTE", [](const Row& r) { return cell(round(r.q[P_VENDA_LIQUIDA], 3)); }},
    {"VENDA_LIQUIDA_UNITARIO_AGENTE",
     [](const Row& r) {
       return cell(isZero(r.base(r.q)) ? kZero : round(divide(r.q[P_VENDA_LIQUIDA], r.base(r.q)), 3));
     }},
    {"VENDA_LIQUIDA_DATA",
     [](const Row& r) {
       return cell(isZero(r.d[P_VENDA_LIQUIDA])
                       ? kZero
                       : round(divide(r.d[P_VENDA_LIQUIDA], nullIfZero(r.base(r.d))), 3));
     }},
    {"VENDA_LIQUIDA_GERAL",
     [](const Row& r) { return cell(round(divide(r.t[P_VENDA_LIQUIDA], nullIfZero(r.base(r.t))), 3)); }},
    {"TOTAL_VENDA_LIQUIDA_DATA", [](const Row& r) { return cell(round(r.d[P_VENDA_LIQUIDA], 3)); }},
    {"TOTAL_VENDA_LIQUIDA_GERAL", [](const Row& r) { return cell(round(r.t[P_VENDA_LIQUIDA], 3)); }},
    {"CUSTO_GERAL_AGENTE",
     [](const Row& r) {
       return cell(isZero(r.q[P_CUSTO_TOTAL]) ? kZero : divide(r.q[P_CUSTO_TOTAL], nullIfZero(r.base(r.q))));
     }},
    {"CUSTO_GERAL_DATA",
     [](const Row& r) {
       return cell(isZero(r.d[P_CUSTO_TOTAL]) ? kZero : divide(r.d[P_CUSTO_TOTAL], nullIfZero(r.base(r.d))));
     }},
    {"CUSTO_GERAL", [](const Row& r) { return cell(divide(r.t[P_CUSTO_TOTAL], nullIfZero(r.base(r.t)))); }},
    {"CUSTO_TOTAL_GERAL_DATA", dateCell<P_CUSTO_TOTAL>},
    {"CUSTO_TOTAL_GERAL", periodCell<P_CUSTO_TOTAL>},
    {"APURACAO_GERAL_AGENTE", breakCell<P_APURACAO>},
    {"LUCRO_TOTAL",
     [](const Row& r) {
       return cell(isZero(r.g[G_VENDA_LIQUIDA]) ? kZero : subtract(r.g[G_VENDA_LIQUIDA], r.g[G_CUSTO_TOTAL]));
     }},
    {"LUCRO_TOTAL_DATA",
     [](const Row& r) {
       return cell(isZero(r.d[P_VENDA_LIQUIDA]) ? kZero : subtract(r.d[P_VENDA_LIQUIDA], r.d[P_CUSTO_TOTAL]));
     }},
    {"LUCRO_UNITARIO",
     [](const Row& r) {
       const Number profit = isZero(r.g[G_VENDA_LIQUIDA])
                                 ? kZero
                                 : subtract(r.g[G_VENDA_LIQUIDA], multiply(r.g[G_BASE], r.g[G_CUSTO]));
       return cell(isZero(r.g[G_BASE]) ? kZero : divide(profit, r.g[G_BASE]));
     }},
    {"LUCRO_UNITARIO_AGENTE",
     [](const Row& r) {
       const Number profit =
           isZero(r.q[P_VENDA_LIQUIDA]) ? kZero : subtract(r.q[P_VENDA_LIQUIDA], r.q[P_CUSTO_TOTAL]);
       return cell(isZero(r.q[P_BASE]) ? kZero : divide(profit, r.q[P_BASE]));
     }},
    {"LUCRO_UNITARIO_DATA",
     [](const Row& r) {
       const Number profit =
           isZero(r.d[P_VENDA_LIQUIDA]) ? kZero : subtract(r.d[P_VENDA_LIQUIDA], r.d[P_CUSTO_TOTAL]);
       return cell(isZero(r.d[P_BASE]) ? kZero : divide(profit, r.d[P_BASE]));
     }},
    // The guards look at the break, the value at the period.
    {"LUCRO_UNITARIO_GERAL",
     [](const Row& r) {
       const Number profit =
           isZero(r.q[P_VENDA_LIQUIDA]) ? kZero : subtract(r.t[P_VENDA_LIQUIDA], r.t[P_CUSTO_TOTAL]);
       return cell(isZero(r.q[P_BASE]) ? kZero : divide(profit, nullIfZero(r.t[P_BASE])));
     }},
    {"PERCENTUAL_LUCRO_TOTAL",
     [](const Row& r) {
       return cell(
           isZero(r.g[G_VENDA_BRUTA])
               ? kZero
               : multiply(divide(round(subtract(r.g[G_VENDA_LIQUIDA], round(r.g[G_CUSTO_TOTAL], 3)), 3),
                                 r.g[G_VENDA_BRUTA]),
                          100.0));
     }},
    {"PERCENTUAL_LUCRO_TOTAL_AGENTE",
     [](const Row& r) {
       return cell(isZero(r.q[P_VENDA_LIQUIDA]) ? kZero
                                                : multiply(divide(subtract(round(r.q[P_VENDA_LIQUIDA], 3),
                                                                           round(r.q[P_CUSTO_TOTAL], 3)),
                                                                  nullIfZero(r.q[P_VENDA_BRUTA])),
                                                           100.0));
     }},
    {"PERCENTUAL_LUCRO_TOTAL_DATA",
     [](const Row& r) {
       return cell(isZero(r.d[P_VENDA_LIQUIDA]) ? kZero
                                                : multiply(divide(subtract(round(r.d[P_VENDA_LIQUIDA], 3),
                                                                           round(r.d[P_CUSTO_TOTAL], 3)),
                                                                  nullIfZero(r.d[P_VENDA_BRUTA])),
                                                           100.0));
     }},
    {"PERCENTUAL_LUCRO_TOTAL_GERAL",
     [](const Row& r) {
       return cell(
           isZero(r.t[P_VENDA_BRUTA])
               ? kZero
               : multiply(divide(subtract(r.t[P_VENDA_LIQUIDA], r.t[P_CUSTO_TOTAL]), r.t[P_VENDA_BRUTA]),
                          100.0));
     }},
};
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

// The statement's ORDER BY, by output column; ties keep the order their first items came in.
const char* const kOrder[] = {"DATA_FATURAMENTO", "DESCRICAO_QUEBRA", "DESCRICAO_PRODUTO",
                              "CODIGO_QUEBRA",    "CODIGO_PRODUTO",   "UNIDADE",
                              "EMPRESA"};

int columnIndex(const char* name) {
  for (int c = 0; c < kColumnCount; ++c)
    if (qstrcmp(kColumns[c].name, name) == 0) return c;
  throw std::logic_error(std::string("no analytic column ") + name);
}

QString text(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

void checkItemColumns(const QStringList& columns) {
  bool same = columns.size() == kItemColumns;
  for (int c = 0; same && c < kItemColumns; ++c)
    same = columns[c].compare(QLatin1String(kItemColumnNames[c]), Qt::CaseInsensitive) == 0;
  if (!same) throw std::logic_error("the sales items query does not give the columns the rows are made of");
}

// Where each grouped row lies: its break and its date.
struct GroupPlace {
  size_t breakPartition;
  size_t datePartition;
  bool byWeight;
};

}  // namespace

data::ResultSet relatorioAnalitico(data::Session& session, const data::Parameters& parameters) {
  // One pass over the items: the row each adds to, and its sums. The items go once it is done;
  // each row keeps the cells of its keys.
  std::vector<GroupPlace> places;
  std::vector<ItemTotals> itemTotals;
  data::RowStore keys;
  size_t breakCount = 0, dateCount = 0;
  {
    const data::ResultSet items =
        session.execute(text(salesSourceStatement(SalesSource::ItensRelatorio)), parameters);
    checkItemColumns(items.columns);
    // At most a row per item: reserved once, as the year's totals (80 MB) would need twice their
    // size while a growing vector moves them; pages never used are never taken.
    itemTotals.reserve(items.rows.size());
    places.reserve(items.rows.size());
    GroupIndex groups, breaks, dates;
    std::array<Variant, kGroupKeys> key;
    ItemFigures item;
    for (size_t i = 0; i < items.rows.size(); ++i) {
      for (int c = 0; c < kGroupKeys; ++c) key[static_cast<size_t>(c)] = items.rows.cell(i, c);
      const GroupIndex::Found group = groups.find(key);
      if (group.added) {
        // A break is its code within a date; a break without a code is one of its own.
        const Variant breakKey[] = {key[CODIGO_QUEBRA], key[DATA_GRUPO]};
        places.push_back({breaks.find(breakKey).group, dates.find({&key[DATA_GRUPO], 1}).group,
                          key[UNIDADE].isText() && key[UNIDADE].toString() == QLatin1String("KG")});
        itemTotals.emplace_back();
        keys.beginRow();
        for (int c = 0; c < kFirstFigure; ++c) keys.appendCell(items.rows.cell(i, c));
        keys.endRow();
      }
      for (int c = kFirstFigure; c < kItemColumns; ++c)
        item.values[static_cast<size_t>(c - kFirstFigure)] = numberOf(items.rows.cell(i, c));
      accumulate(itemTotals[group.group], kItemSumColumns, item);
    }
    breakCount = breaks.size();
    dateCount = dates.size();
  }

  std::vector<GroupFigures> groupFigures;
  groupFigures.reserve(places.size());
  for (const ItemTotals& totals : itemTotals) groupFigures.push_back(figures(kGroupColumns, totals));
  std::vector<ItemTotals>().swap(itemTotals);
  // The items, their index and totals are gone: their pages go back before the rows are made, which
  // would otherwise be made beside them (60 MB of a year's statement).
  malloc_trim(0);

  std::vector<Totals<kPartitionSums>> breakTotals(breakCount), dateTotals(dateCount);
  Totals<kPartitionSums> periodTotals;
  for (size_t g = 0; g < places.size(); ++g) {
    accumulate(breakTotals[places[g].breakPartition], kPartitionSumColumns, groupFigures[g]);
    accumulate(dateTotals[places[g].datePartition], kPartitionSumColumns, groupFigures[g]);
    accumulate(periodTotals, kPartitionSumColumns, groupFigures[g]);
  }
  std::vector<PartitionSums> breakSums, dateSums;
  for (const auto& totals : breakTotals) breakSums.push_back(sumsOf(totals));
  for (const auto& totals : dateTotals) dateSums.push_back(sumsOf(totals));
  const PartitionSums periodSums = sumsOf(periodTotals);

  auto rowOf = [&](size_t g) {
    return Row{keys,
               g,
               groupFigures[g],
               breakSums[places[g].breakPartition],
               dateSums[places[g].datePartition],
               periodSums,
               places[g].byWeight};
  };

  std::vector<SortKey> order;
  for (const char* name : kOrder) order.push_back({columnIndex(name)});
  const std::vector<size_t> sorted = sortedRows(
      places.size(), order, [&](size_t g, int column) { return kColumns[column].value(rowOf(g)); });

  // The filter echo, the same on every row.
  const data::ResultSet header =
      session.execute(text(salesSourceStatement(SalesSource::CabecalhoRelatorio)), parameters);
  data::ResultSet result;
  for (const OutputColumn<Row>& column : kColumns) result.columns << QString::fromLatin1(column.name);
  result.columns += header.columns;
  const data::Row echo = header.rows.at(0);
  for (size_t g : sorted) {
    const Row row = rowOf(g);
    result.rows.beginRow();
    for (const OutputColumn<Row>& column : kColumns) result.rows.appendCell(column.value(row));
    for (const Variant& value : echo) result.rows.appendCell(value);
    result.rows.endRow();
  }
  return result;
}

}  // namespace statements::sales

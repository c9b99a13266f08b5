/*
 * Defines how each column of the analytic statement is computed from a group's own figures and the
 * sums of its break, date and period. Group figures are first accumulated into partition totals
 * through one column table, then turned into sums, and a second table of formulas reads them once
 * per output row. The formulas differ on purpose in where they round, which value they test for
 * zero and which base they divide by, so a change to one should not be copied to its neighbours
 * without checking.
 */
#include "statements/sales/ColunasAnalitico.h"

namespace statements::sales::itens {

namespace {

using namespace common::aggregation;
using data::Variant;

// The position in this table is the index of the sum, so the entries must stay in the order of
// PartitionSum. An entry moved here alone would put its sums under another name.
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
      // Both sides are rounded before the subtraction, for each group: 10.0006 less 4.0004 adds
      // 10.001 - 4.000 = 6.001 to the sum, not 6.0002.
      return subtract(round(g[G_VENDA_LIQUIDA], 3), round(g[G_CUSTO_TOTAL], 3));
    }},
}};

// Each column gives its own instance of these templates, a plain function the column table can
// hold without any captured state.
template <Item column>
Variant keyCell(const AnalyticRow& r) {
  return r.key(column);
}
template <Group column>
Variant groupCell(const AnalyticRow& r) {
  return variantOf(r.g[column]);
}
template <PartitionSum column>
Variant breakCell(const AnalyticRow& r) {
  return variantOf(r.q[column]);
}
template <PartitionSum column>
Variant dateCell(const AnalyticRow& r) {
  return variantOf(r.d[column]);
}
template <PartitionSum column>
Variant periodCell(const AnalyticRow& r) {
  return variantOf(r.t[column]);
}

// Lets a formula choose between kZero and a computed Number and convert the outcome in one place.
Variant cell(Number n) { return variantOf(n); }

// The columns of relatorio.sql's rows before the filter echo, in its order, with its formulas.
const OutputColumn<AnalyticRow> kColumns[] = {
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
     [](const AnalyticRow& r) {
       // The period's weight and quantity are tested as well as the date's quantity. A date with
       // weight 30 and quantity 12 gives 2.5.
       return cell(isZero(r.d[P_QUANTIDADE]) || isZero(r.t[P_PESO]) || isZero(r.t[P_QUANTIDADE])
                       ? kZero
                       : round(divide(r.d[P_PESO], r.d[P_QUANTIDADE]), 3));
     }},
    {"PRECO", groupCell<G_PRECO>},
    {"PRECO_GERAL_AGENTE",
     [](const AnalyticRow& r) {
       // The base depends on the row's unit, so rows of one break can show different prices. With
       // gross sales of 100, weight 40 and quantity 8, a row sold by the kilogram shows 2.5 and
       // any other row 12.5. The first guard reads the period's gross sales, not the break's.
       return cell(isZero(r.t[P_VENDA_BRUTA_ITENS]) || isZero(r.base(r.t)) || isZero(r.base(r.q))
                       ? kZero
                       : round(divide(r.q[P_VENDA_BRUTA_ITENS], r.base(r.q)), 3));
     }},
    {"PRECO_GERAL_DATA",
     [](const AnalyticRow& r) {
       // Unlike the break's price, both guards here read the same date sums that the division
       // uses.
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
    {"COMISSAO_GERAL_AGENTE", [](const AnalyticRow& r) { return cell(round(r.q[P_COMISSAO], 3)); }},
    {"COMISSAO_GERAL_DATA", [](const AnalyticRow& r) { return cell(round(r.d[P_COMISSAO], 3)); }},
    {"COMISSAO_GERAL", [](const AnalyticRow& r) { return cell(round(r.t[P_COMISSAO], 3)); }},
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
     [](const AnalyticRow& r) {
       // The average is worked out from the two summed parts, not from the groups' own averages,
       // which would give small and large groups equal weight. A sum of 90 over a quantity of 3
       // gives 30.
       return cell(round(divide(r.q[P_PRAZO_SOMA], nullIfZero(r.q[P_PRAZO_QUANTIDADE]))));
     }},
    {"PRAZO_MEDIO_GERAL_DATA",
     [](const AnalyticRow& r) {
       return cell(round(divide(r.d[P_PRAZO_SOMA], nullIfZero(r.d[P_PRAZO_QUANTIDADE]))));
     }},
    {"PRAZO_MEDIO_GERAL",
     [](const AnalyticRow& r) {
       return cell(round(divide(r.t[P_PRAZO_SOMA], nullIfZero(r.t[P_PRAZO_QUANTIDADE]))));
     }},
    {"VENDA_LIQUIDA1",
     [](const AnalyticRow& r) {
       // Zero net sales give 0 whatever the base is. Otherwise the divisor passes through
       // nullIfZero: net sales of 50 on a base of 8 give 6.25.
       return cell(isZero(r.g[G_VENDA_LIQUIDA])
                       ? kZero
                       : round(divide(r.g[G_VENDA_LIQUIDA], nullIfZero(r.g[G_BASE])), 3));
     }},
    {"TOTAL_VENDA_LIQUIDA", [](const AnalyticRow& r) { return cell(round(r.g[G_VENDA_LIQUIDA], 3)); }},
    {"VENDA_LIQUIDA_AGENTE", [](const AnalyticRow& r) { return cell(round(r.q[P_VENDA_LIQUIDA], 3)); }},
    {"VENDA_LIQUIDA_UNITARIO_AGENTE",
     [](const AnalyticRow& r) {
       // Here the divisor is what is tested, so a zero base gives 0 instead of going through
       // nullIfZero.
       return cell(isZero(r.base(r.q)) ? kZero : round(divide(r.q[P_VENDA_LIQUIDA], r.base(r.q)), 3));
     }},
    {"VENDA_LIQUIDA_DATA",
     [](const AnalyticRow& r) {
       // Despite the column's name this is a value per unit of base; the date's plain sum is in
       // TOTAL_VENDA_LIQUIDA_DATA.
       return cell(isZero(r.d[P_VENDA_LIQUIDA])
                       ? kZero
                       : round(divide(r.d[P_VENDA_LIQUIDA], nullIfZero(r.base(r.d))), 3));
     }},
    {"VENDA_LIQUIDA_GERAL",
     [](const AnalyticRow& r) {
       // There is no zero branch for the period, so a zero base is left to nullIfZero.
       return cell(round(divide(r.t[P_VENDA_LIQUIDA], nullIfZero(r.base(r.t))), 3));
     }},
    {"TOTAL_VENDA_LIQUIDA_DATA", [](const AnalyticRow& r) { return cell(round(r.d[P_VENDA_LIQUIDA], 3)); }},
    {"TOTAL_VENDA_LIQUIDA_GERAL", [](const AnalyticRow& r) { return cell(round(r.t[P_VENDA_LIQUIDA], 3)); }},
    {"CUSTO_GERAL_AGENTE",
     [](const AnalyticRow& r) {
       // The unit cost is not rounded here, unlike the unit net sales of the same break.
       return cell(isZero(r.q[P_CUSTO_TOTAL]) ? kZero : divide(r.q[P_CUSTO_TOTAL], nullIfZero(r.base(r.q))));
     }},
    {"CUSTO_GERAL_DATA",
     [](const AnalyticRow& r) {
       return cell(isZero(r.d[P_CUSTO_TOTAL]) ? kZero : divide(r.d[P_CUSTO_TOTAL], nullIfZero(r.base(r.d))));
     }},
    {"CUSTO_GERAL",
     [](const AnalyticRow& r) { return cell(divide(r.t[P_CUSTO_TOTAL], nullIfZero(r.base(r.t)))); }},
    {"CUSTO_TOTAL_GERAL_DATA", dateCell<P_CUSTO_TOTAL>},
    {"CUSTO_TOTAL_GERAL", periodCell<P_CUSTO_TOTAL>},
    {"APURACAO_GERAL_AGENTE", breakCell<P_APURACAO>},
    {"LUCRO_TOTAL",
     [](const AnalyticRow& r) {
       // A group without net sales shows 0, not its cost as a loss. Nothing is rounded here, so
       // adding up this column need not give APURACAO_GERAL_AGENTE, whose parts are rounded first.
       return cell(isZero(r.g[G_VENDA_LIQUIDA]) ? kZero : subtract(r.g[G_VENDA_LIQUIDA], r.g[G_CUSTO_TOTAL]));
     }},
    {"LUCRO_TOTAL_DATA",
     [](const AnalyticRow& r) {
       // Taken from the date's sums, so a group with cost but no net sales still lowers this
       // profit, although its own LUCRO_TOTAL is 0.
       return cell(isZero(r.d[P_VENDA_LIQUIDA]) ? kZero : subtract(r.d[P_VENDA_LIQUIDA], r.d[P_CUSTO_TOTAL]));
     }},
    {"LUCRO_UNITARIO",
     [](const AnalyticRow& r) {
       // The cost is the base times the unit cost, not G_CUSTO_TOTAL. Net sales of 100, a base of
       // 8 and a unit cost of 5 give a profit of 60 and 7.5 per unit.
       const Number profit = isZero(r.g[G_VENDA_LIQUIDA])
                                 ? kZero
                                 : subtract(r.g[G_VENDA_LIQUIDA], multiply(r.g[G_BASE], r.g[G_CUSTO]));
       return cell(isZero(r.g[G_BASE]) ? kZero : divide(profit, r.g[G_BASE]));
     }},
    {"LUCRO_UNITARIO_AGENTE",
     [](const AnalyticRow& r) {
       // P_BASE is the sum of the groups' own bases, the same for every row of the break, whereas
       // r.base(r.q) changes with the row's unit.
       const Number profit =
           isZero(r.q[P_VENDA_LIQUIDA]) ? kZero : subtract(r.q[P_VENDA_LIQUIDA], r.q[P_CUSTO_TOTAL]);
       return cell(isZero(r.q[P_BASE]) ? kZero : divide(profit, r.q[P_BASE]));
     }},
    {"LUCRO_UNITARIO_DATA",
     [](const AnalyticRow& r) {
       const Number profit =
           isZero(r.d[P_VENDA_LIQUIDA]) ? kZero : subtract(r.d[P_VENDA_LIQUIDA], r.d[P_CUSTO_TOTAL]);
       return cell(isZero(r.d[P_BASE]) ? kZero : divide(profit, r.d[P_BASE]));
     }},
    // The guards look at the break, the value at the period.
    {"LUCRO_UNITARIO_GERAL",
     [](const AnalyticRow& r) {
       // Rows of different breaks can therefore differ: with period net sales of 500, cost of 300
       // and a base of 40 the value is 5, but it is 0 on the rows of a break without net sales.
       const Number profit =
           isZero(r.q[P_VENDA_LIQUIDA]) ? kZero : subtract(r.t[P_VENDA_LIQUIDA], r.t[P_CUSTO_TOTAL]);
       return cell(isZero(r.q[P_BASE]) ? kZero : divide(profit, nullIfZero(r.t[P_BASE])));
     }},
    {"PERCENTUAL_LUCRO_TOTAL",
     [](const AnalyticRow& r) {
       // The cost is rounded first, then the difference, and the division comes last. Net sales of
       // 80, a cost of 60 and gross sales of 100 give 20.
       return cell(
           isZero(r.g[G_VENDA_BRUTA])
               ? kZero
               : multiply(divide(round(subtract(r.g[G_VENDA_LIQUIDA], round(r.g[G_CUSTO_TOTAL], 3)), 3),
                                 r.g[G_VENDA_BRUTA]),
                          100.0));
     }},
    {"PERCENTUAL_LUCRO_TOTAL_AGENTE",
     [](const AnalyticRow& r) {
       // The divisor is P_VENDA_BRUTA, while the VENDA_BRUTA_GERAL columns show
       // P_VENDA_BRUTA_ITENS, so the percentage need not follow from the printed totals. The guard
       // tests net sales, leaving zero gross sales to nullIfZero.
       return cell(isZero(r.q[P_VENDA_LIQUIDA]) ? kZero
                                                : multiply(divide(subtract(round(r.q[P_VENDA_LIQUIDA], 3),
                                                                           round(r.q[P_CUSTO_TOTAL], 3)),
                                                                  nullIfZero(r.q[P_VENDA_BRUTA])),
                                                           100.0));
     }},
    {"PERCENTUAL_LUCRO_TOTAL_DATA",
     [](const AnalyticRow& r) {
       return cell(isZero(r.d[P_VENDA_LIQUIDA]) ? kZero
                                                : multiply(divide(subtract(round(r.d[P_VENDA_LIQUIDA], 3),
                                                                           round(r.d[P_CUSTO_TOTAL], 3)),
                                                                  nullIfZero(r.d[P_VENDA_BRUTA])),
                                                           100.0));
     }},
    {"PERCENTUAL_LUCRO_TOTAL_GERAL",
     [](const AnalyticRow& r) {
       // For the period the guard tests the divisor itself, and net sales and cost are subtracted
       // unrounded.
       return cell(
           isZero(r.t[P_VENDA_BRUTA])
               ? kZero
               : multiply(divide(subtract(r.t[P_VENDA_LIQUIDA], r.t[P_CUSTO_TOTAL]), r.t[P_VENDA_BRUTA]),
                          100.0));
     }},
};

// The statement's ORDER BY, by output column; ties keep the order their first items came in.
const char* const kOrder[] = {"DATA_FATURAMENTO", "DESCRICAO_QUEBRA", "DESCRICAO_PRODUTO",
                              "CODIGO_QUEBRA",    "CODIGO_PRODUTO",   "UNIDADE",
                              "EMPRESA"};

}  // namespace

// The qualified call picks the shared routine that walks the column table. It is called once per
// group for each partition the group lies in.
void accumulate(PartitionTotals& totals, const GroupFigures& group) {
  common::aggregation::accumulate(totals, kPartitionSumColumns, group);
}

// Reads the totals at their present state, so it must come after the last group has been added.
PartitionSums sumsOf(const PartitionTotals& totals) {
  PartitionSums sums;
  for (size_t c = 0; c < kPartitionSums; ++c) sums[c] = totals[c].sum();
  return sums;
}

// The span points at a static table and stays valid for the whole run.
std::span<const OutputColumn<AnalyticRow>> analyticColumns() { return kColumns; }

// The names must match entries of kColumns. CODIGO_PRODUTO there is filled from NUMERO_PRODUTO, so
// that is the value behind this sort key.
std::span<const char* const> analyticOrder() { return kOrder; }

}  // namespace statements::sales::itens

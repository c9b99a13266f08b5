/*
 * Holds the formulas of the analytic billing statement as tables of small functions, one table for
 * each stage of the calculation. Item figures are summed into the totals of a grouped row, these
 * become the row's figures, the row's figures are summed again over the agent's day, the day, the
 * period and the customer's item, and the output columns combine key cells, row figures and those
 * sums. The tables are read by position, so their order has to match the enumerators that index
 * the results. Where a value is rounded, before or after a sum, is part of the formula and changes
 * the cents.
 */
#include "statements/billing/AnaliticoFaturamentoColunas.h"

#include <QtGlobal>

#include <algorithm>
#include <iterator>

namespace statements::billing::analitico {

using namespace common::aggregation;
using data::Variant;

// The caller compares these with the items query's columns by position, ignoring case, and throws
// when one differs. Cells are afterwards read by Item enumerator, so a column that moves has to
// move in the query, here and in the enumeration together. Keys and descriptive cells come first
// and the figures to be summed start at QUANTIDADE.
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

// A missing number of places gives a missing result, as ROUND with a null argument does in SQL.
// The test is for a missing value, not for zero: 0 places still rounds to whole units.
Number roundAt(Number a, Number places) {
  if (!places) return std::nullopt;
  return round(a, static_cast<int>(*places));
}

namespace {

// Result of the formulas below that answer a zero operand with 0 instead of dividing.
const Number kZero = 0.0;

}  // namespace

// In the order of the S_ enumerators. The net value is summed twice, as it comes and rounded item
// by item, and the two can differ: two items of 1.004 at 2 decimals give 1.00 + 1.00 = 2.00 when
// rounded first, but their plain sum 2.008 rounds to 2.01.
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

namespace {

// The column is a template argument, so one definition supplies a separate function for each table
// entry that passes a sum through unchanged.
template <ItemSum column>
Number sumOf(const GroupSums& s) {
  return s.sum(column);
}

}  // namespace

// In the order of the G_ enumerators, each figure worked out from the item sums alone and not from
// another figure. Gross sales, ICMS, accessory expenses and commission appear both rounded, for
// the row's own cell, and unrounded, for the partition sums: adding up the rounded ones would
// carry each row's rounding error into the totals.
const std::array<FigureColumn<GroupSums>, kGroupFigures> kGroupColumns = {{
    {sumOf<S_QUANTIDADE>},
    {sumOf<S_PESO>},
    {sumOf<S_BASE>},
    {[](const GroupSums& s) {
      // Average weight of one unit: 100 over 3 gives 33.33. A zero on either side gives 0, which
      // also keeps the zero divisor out.
      const Number weight = s.sum(S_PESO), quantity = s.sum(S_QUANTIDADE);
      return isZero(weight) || isZero(quantity) ? kZero : round(divide(weight, quantity), 2);
    }},
    {[](const GroupSums& s) {
      // Average price for one unit of the base, at the price decimals of the row. The zero test
      // comes first, so a zero base or gross gives 0 even when the decimals are missing, while
      // otherwise missing decimals leave the price empty.
      const Number base = s.sum(S_BASE), gross = s.sum(S_VENDA_BRUTA);
      return isZero(base) || isZero(gross) ? kZero : roundAt(divide(gross, base), s.decimaisPreco);
    }},
    {[](const GroupSums& s) {
      // Unit cost at four fixed places, whatever decimals the row has: 10 over 3 gives 3.3333.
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
      // The flag is set for the Faturamento edition alone; the other keeps the plain sum. Since
      // the partition sums add this figure up, the choice reaches the totals as well as the row.
      // Rounding to 3 places first matters: with halves rounded up, 2.3446 becomes 2.345 and then
      // 2.35, while a single rounding to 2 places gives 2.34.
      return s.liquidoArredondado ? roundAt(round(s.sum(S_LIQUIDO), 3), s.decimais) : s.sum(S_LIQUIDO);
    }},
    {sumOf<S_LIQUIDO_ARREDONDADO>},
    {sumOf<S_PRAZO>},
    {[](const GroupSums& s) { return s.t[S_PRAZO].count(); }},
    {[](const GroupSums& s) {
      // The rounded commission is for the row's own cell; the partition sums start from the
      // unrounded one. A zero commission gives 0 even without commission decimals.
      const Number commission = s.sum(S_COMISSAO);
      return isZero(commission) ? kZero : roundAt(round(commission, 3), s.decimaisComissao);
    }},
    {[](const GroupSums& s) { return s.decimais; }},
    {[](const GroupSums& s) { return s.decimaisPreco; }},
    {[](const GroupSums& s) { return s.decimaisComissao; }},
}};

namespace {

// Counterpart of sumOf one stage later, reading a finished row figure for the partition sums.
template <Group column>
Number groupFigure(const GroupFigures& g) {
  return g[column];
}

}  // namespace

// In the order of the P_ enumerators, and shared by the agent's day, the day and the period. Net
// sales and commission also have entries that round each row before adding, which is not the same
// as rounding the total: two rows with a commission of 1.004 add up to 2.00 at 2 places and to
// 2.008 at 3.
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

// Payment terms of one customer's item, meaning the rows that agree in company, day, agent,
// product, unit and customer. Sum and count are kept apart so that the average can be taken over
// items and not over row averages.
const std::array<SumColumn<GroupFigures>, kItemPartitionSums> kItemPartitionSumColumns = {{
    {groupFigure<G_PRAZO_SOMA>},
    {groupFigure<G_PRAZO_QUANTIDADE>},
}};

namespace {

Variant cell(Number n) { return variantOf(n); }

// Key cells are passed on as the query gave them, so text, dates and nulls need no conversion
// through Number.
template <Item column>
Variant keyCell(const Row& r) {
  return r.key(column);
}
template <Group column>
Variant groupCell(const Row& r) {
  return variantOf(r.g[column]);
}
// The sum belongs to the partition, so the rows of one agent's day, one day or the period repeat
// the same value.
template <Part part, PartitionSum column>
Variant windowCell(const Row& r) {
  return variantOf(r.sum(part, column));
}
template <Part part>
Variant vendaBrutaCell(const Row& r) {
  return variantOf(r.vendaBruta(part));
}
// Cost for one unit of the base. Zero cost gives 0 whatever the base is; otherwise a zero base
// becomes null, so that there is no division by zero. CUSTO_GERAL has no zero-cost case and
// therefore does not use this template.
template <Part part>
Variant custoUnitarioCell(const Row& r) {
  return cell(isZero(r.sum(part, P_CUSTO_TOTAL))
                  ? kZero
                  : divide(r.sum(part, P_CUSTO_TOTAL), nullIfZero(r.base(part))));
}
// Net sales less cost. The net is the sum of rows already rounded to 2 places, and the difference
// is rounded at the decimals of the row being written, not of the partition.
template <Part part>
Variant apuracaoCell(const Row& r) {
  return cell(roundAt(subtract(r.sum(part, P_VENDA_LIQUIDA2), r.sum(part, P_CUSTO_TOTAL)), r.decimais()));
}
// The same result as in apuracaoCell, rounded before it is divided, as a percentage of gross
// sales: 200 on 1000 gives 20. The percentage itself is left unrounded.
template <Part part>
Variant percentualGeralCell(const Row& r) {
  return cell(multiply(
      divide(roundAt(subtract(r.sum(part, P_VENDA_LIQUIDA2), r.sum(part, P_CUSTO_TOTAL)), r.decimais()),
             nullIfZero(r.vendaBruta(part))),
      100.0));
}
// Sum of terms over their count, so an item weighs the same in whichever row it lies: terms adding
// up to 90 over 3 items give 30.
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
       // The agent's commission adds rows rounded to 2 places, while the day and the period below
       // add rows rounded to 3. Three rows of 1.004 give 3.00 here and 3.012 there, so the agents'
       // figures need not add up to the day's.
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
       // The zero tests look at the row itself and at the period, not at the agent's day. A row
       // without weight or quantity thus shows 0 while its neighbours of the same agent and day
       // show the average. The agent's quantity can still be zero when rows such as 5 and -5
       // cancel out, hence the nullIfZero on the divisor.
       return cell(isZero(r.g[G_PESO]) || isZero(r.g[G_QUANTIDADE]) || isZero(r.sum(GERAL, P_PESO)) ||
                           isZero(r.sum(GERAL, P_QUANTIDADE))
                       ? kZero
                       : round(divide(r.sum(AGENTE, P_PESO), nullIfZero(r.sum(AGENTE, P_QUANTIDADE))), 2));
     }},
    {"PESO_MEDIO_GERAL_DATA",
     [](const Row& r) {
       // Here the divisor itself is tested, so it needs no nullIfZero. A period without weight or
       // quantity forces 0 as well, even if the day has both.
       return cell(isZero(r.sum(DATA, P_QUANTIDADE)) || isZero(r.sum(GERAL, P_PESO)) ||
                           isZero(r.sum(GERAL, P_QUANTIDADE))
                       ? kZero
                       : round(divide(r.sum(DATA, P_PESO), r.sum(DATA, P_QUANTIDADE)), 2));
     }},
    {"PESO_MEDIO_GERAL",
     [](const Row& r) {
       // The period's own sums are both tested and divided: a weight of 250 over a quantity of 40
       // gives 6.25.
       return cell(isZero(r.sum(GERAL, P_PESO)) || isZero(r.sum(GERAL, P_QUANTIDADE))
                       ? kZero
                       : round(divide(r.sum(GERAL, P_PESO), r.sum(GERAL, P_QUANTIDADE)), 2));
     }},
    {"PRECO_GERAL_AGENTE",
     [](const Row& r) {
       // The agent's base is the divisor and is tested for that reason; the two period tests can
       // force 0 on top of it. The decimals are the row's, so rows of one agent's day with
       // different price decimals may show the price differently rounded.
       return cell(isZero(r.sum(GERAL, P_VENDA_BRUTA_SOMA)) || isZero(r.sum(GERAL, P_BASE)) ||
                           isZero(r.sum(AGENTE, P_BASE))
                       ? kZero
                       : roundAt(divide(r.sum(AGENTE, P_VENDA_BRUTA_SOMA), r.sum(AGENTE, P_BASE)),
                                 r.g[G_DECIMAIS_PRECO]));
     }},
    {"PRECO_GERAL_DATA",
     [](const Row& r) {
       // Depends on the day's sums alone, unlike the agent's price, which also looks at the
       // period.
       return cell(isZero(r.sum(DATA, P_VENDA_BRUTA_SOMA)) || isZero(r.sum(DATA, P_BASE))
                       ? kZero
                       : roundAt(divide(r.sum(DATA, P_VENDA_BRUTA_SOMA), r.sum(DATA, P_BASE)),
                                 r.g[G_DECIMAIS_PRECO]));
     }},
    {"PRECO_GERAL",
     [](const Row& r) {
       // Without a zero case: a zero base becomes a null divisor here, where the agent's and the
       // day's price answer 0.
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
       // Net as a percentage of gross, 800 on 1000 giving 80. The net is added up first and
       // rounded to 2 places afterwards, so it can differ by cents from the P_VENDA_LIQUIDA2 sum
       // used in other percentages.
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
       // Markup on cost: sales of 1500 on a cost of 1000 give 50. The zero test is on the row's
       // own cost, so the agent's cost may still be zero when rows cancel out; it is then divided
       // by 1, and sales of 300 give 30000.
       const Number cost = r.sum(AGENTE, P_CUSTO_TOTAL);
       return cell(isZero(r.g[G_CUSTO_TOTAL]) ? kZero
                                              : multiply(divide(subtract(r.vendaBruta(AGENTE), cost),
                                                                isZero(cost) ? Number(1.0) : cost),
                                                         100.0));
     }},
    {"PORCENTAGEM_CUSTO",
     [](const Row& r) {
       // Same markup for the period, except that a zero cost becomes a null divisor instead of 1.
       const Number cost = r.sum(GERAL, P_CUSTO_TOTAL);
       return cell(isZero(r.g[G_CUSTO_TOTAL])
                       ? kZero
                       : multiply(divide(subtract(r.vendaBruta(GERAL), cost), nullIfZero(cost)), 100.0));
     }},
    {"PERC_LIQUIDA",
     [](const Row& r) {
       // The percentage is the period's, but a row whose own base is zero shows 0 in its place.
       return cell(isZero(r.g[G_BASE]) || isZero(r.vendaBruta(GERAL))
                       ? kZero
                       : multiply(divide(r.sum(GERAL, P_VENDA_LIQUIDA2), r.vendaBruta(GERAL)), 100.0));
     }},
    {"APURACAO",
     [](const Row& r) {
       // The net is rounded to 2 places before the cost is taken off: 100.456 less 80.123 becomes
       // 100.46 - 80.123 = 20.337 and, at 2 decimals, 20.34, where subtracting first would give
       // 20.33.
       return cell(roundAt(subtract(round(r.g[G_VENDA_LIQUIDA], 2), r.g[G_CUSTO_TOTAL]), r.decimais()));
     }},
    {"APURACAO_GERAL_AGENTE", apuracaoCell<AGENTE>},
    {"APURACAO_GERAL_DATA", apuracaoCell<DATA>},
    {"APURACAO_GERAL", apuracaoCell<GERAL>},
    {"PERCENTUAL",
     [](const Row& r) {
       // Margin of the agent's day on its gross sales. Unlike percentualGeralCell it divides the
       // unrounded difference, and it gives 0 when the row's own cost or base is zero.
       return cell(
           isZero(r.g[G_CUSTO_TOTAL]) || isZero(r.g[G_BASE]) || isZero(r.vendaBruta(AGENTE))
               ? kZero
               : multiply(divide(subtract(r.sum(AGENTE, P_VENDA_LIQUIDA2), r.sum(AGENTE, P_CUSTO_TOTAL)),
                                 r.vendaBruta(AGENTE)),
                          100.0));
     }},
    {"PERC_MARGEM",
     [](const Row& r) {
       // The period's margin, also from the unrounded difference, with no test on the row: zero
       // gross sales become a null divisor.
       return cell(multiply(divide(subtract(r.sum(GERAL, P_VENDA_LIQUIDA2), r.sum(GERAL, P_CUSTO_TOTAL)),
                                   nullIfZero(r.vendaBruta(GERAL))),
                            100.0));
     }},
    {"PERC_LIQUIDO_ITEM",
     [](const Row& r) {
       // Less the fixed expense, which is 0.
       const Number result = subtract(subtract(round(r.g[G_VENDA_LIQUIDA], 2), r.g[G_CUSTO_TOTAL]), kZero);
       // Here the difference is rounded before the division, and the divisor is the row's rounded
       // gross: 20.337 at 2 decimals on sales of 120 gives 20.34 / 120, or 16.95 percent.
       return cell(multiply(divide(roundAt(result, r.decimais()), nullIfZero(r.g[G_VENDA_BRUTA])), 100.0));
     }},
    {"PERC_GERAL_AGENTE", percentualGeralCell<AGENTE>},
    {"PERC_GERAL_DATA", percentualGeralCell<DATA>},
    {"PRAZO_MEDIO",
     [](const Row& r) {
       // Average over the customer's item, not the single row, so that its invoices on the same
       // day show one common term.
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

}  // namespace

// The caller takes both the column names and the cells from this list, which keeps them aligned.
// The pointers lead into the static table and stay valid for the whole run.
std::vector<const OutputColumn<Row>*> columnsOf(BillingEdition edition) {
  std::vector<const OutputColumn<Row>*> columns;
  for (const OutputColumn<Row>& column : kColumns) {
    // Columns are left out by exact name, so renaming one in the table without renaming it in the
    // exclusion list would bring it back into the customer edition.
    const bool dropped = edition == BillingEdition::Tessal &&
                         std::any_of(std::begin(kSemEdicaoCliente), std::end(kSemEdicaoCliente),
                                     [&](const char* name) { return qstrcmp(name, column.name) == 0; });
    if (!dropped) columns.push_back(&column);
  }
  return columns;
}

}  // namespace statements::billing::analitico

#pragma once

#include "data/Driver.h"
#include "statements/sales/ItensVenda.h"

#include <span>

namespace statements::sales::itens {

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

using PartitionTotals = Totals<kPartitionSums>;
using PartitionSums = std::array<Number, kPartitionSums>;

void accumulate(PartitionTotals& totals, const GroupFigures& group);
PartitionSums sumsOf(const PartitionTotals& totals);

// What one analytic row sees: its group's keys and figures, and the sums of its break (q), its date
// (d) and the period (t).
struct AnalyticRow {
  const data::RowStore& keys;  // a row per group: the cells of its keys, as its items have them
  size_t group;
  const GroupFigures& g;
  const PartitionSums& q;
  const PartitionSums& d;
  const PartitionSums& t;
  bool byWeight;  // sold by the kilogram

  data::Variant key(Item column) const { return keys.cell(group, column); }
  // The row's base: the weight for a row sold by the kilogram, the quantity for any other.
  Number base(const PartitionSums& sums) const { return byWeight ? sums[P_PESO] : sums[P_QUANTIDADE]; }
};

// The columns of relatorio.sql's rows before the filter echo, in its order, with its formulas.
std::span<const common::aggregation::OutputColumn<AnalyticRow>> analyticColumns();

// The statement's ORDER BY, by output column name.
std::span<const char* const> analyticOrder();

}  // namespace statements::sales::itens

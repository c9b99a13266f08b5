/*
 * Builds the analytic sales statement from grouped items in two passes. The first adds each
 * group's figures to its break, its date and the period; the second joins each group with those
 * finished sums to make an output row. The caller may pass groups it already has, or let the first
 * overload run the items query.
 */
#include "statements/sales/AnaliticoVendas.h"

#include "statements/common/aggregation/OutputRows.h"
#include "statements/sales/ColunasAnalitico.h"
#include "statements/sales/SalesQueries.h"

#include <vector>

namespace statements::sales {

using namespace itens;

data::ResultSet relatorioAnalitico(data::Session& session, const data::Parameters& parameters) {
  return relatorioAnalitico(groupItems(session, parameters), session, parameters);
}

data::ResultSet relatorioAnalitico(const SalesGroups& groups, data::Session& session,
                                   const data::Parameters& parameters) {
  // Partition numbers index these vectors directly, so they must lie below the counts in the
  // groups.
  std::vector<PartitionTotals> breakTotals(groups.breakCount), dateTotals(groups.dateCount);
  PartitionTotals periodTotals;
  for (size_t g = 0; g < groups.places.size(); ++g) {
    accumulate(breakTotals[groups.places[g].breakPartition], groups.figures[g]);
    accumulate(dateTotals[groups.places[g].datePartition], groups.figures[g]);
    accumulate(periodTotals, groups.figures[g]);
  }
  std::vector<PartitionSums> breakSums, dateSums;
  for (const auto& totals : breakTotals) breakSums.push_back(sumsOf(totals));
  for (const auto& totals : dateTotals) dateSums.push_back(sumsOf(totals));
  const PartitionSums periodSums = sumsOf(periodTotals);

  // The row holds references into the groups and the sums, so all sums must be complete beforehand
  // and stay in place until outputRows returns.
  auto rowOf = [&](size_t g) {
    const GroupPlace& place = groups.places[g];
    return AnalyticRow{groups.keys,
                       g,
                       groups.figures[g],
                       breakSums[place.breakPartition],
                       dateSums[place.datePartition],
                       periodSums,
                       place.byWeight};
  };
  // The filter echo, the same on every row.
  const data::ResultSet echo = session.execute(
      salesSourceStatement(SalesSource::CabecalhoRelatorio).join(QLatin1Char('\n')), parameters);
  return common::aggregation::outputRows(analyticColumns(), analyticOrder(), groups.places.size(), rowOf,
                                         &echo);
}

}  // namespace statements::sales

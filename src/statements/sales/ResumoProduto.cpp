/*
 * Builds the product summary from grouped sales items. The first overload completes the parameters
 * and groups the items; the second adds up the sums over all products, then hands each group with
 * those sums to the column formulas.
 */
#include "statements/sales/ResumoProduto.h"

#include "statements/common/aggregation/OutputRows.h"
#include "statements/sales/ColunasResumoProduto.h"

#include <algorithm>

namespace statements::sales {

using namespace itens;

data::ResultSet resumoProduto(data::Session& session, const data::Parameters& parameters) {
  // The items query carries the analytic rows' break and date columns, which the summary does not
  // read: any value of theirs gives the same summary.
  data::Parameters withBreak = parameters;
  for (const char* name : {"QUEBRA", "AGRUPAR_FATURAMENTO"}) {
    const QString wanted = QString::fromLatin1(name);
    // Names are matched without regard to case, so a value bound as "quebra" is kept and not added
    // a second time.
    const bool bound = std::any_of(withBreak.begin(), withBreak.end(), [&](const auto& p) {
      return p.first.compare(wanted, Qt::CaseInsensitive) == 0;
    });
    if (!bound) withBreak.emplace_back(wanted, data::Variant::real(0));
  }
  return resumoProduto(groupItems(session, withBreak));
}

data::ResultSet resumoProduto(const SalesGroups& groups) {
  ProductTotals totals;
  for (const GroupFigures& figures : groups.productFigures) accumulate(totals, figures);
  const ProductSums sums = sumsOf(totals);
  // Cell 3 of the keys is UNIDADE. The row only refers to groups and sums, so it must not outlive
  // this call.
  auto rowOf = [&](size_t g) {
    const data::Variant unit = groups.productKeys.cell(g, 3);
    return ProductRow{groups.productKeys, g, groups.productFigures[g], sums,
                      unit.isText() && unit.toString() == QLatin1String("KG")};
  };
  return common::aggregation::outputRows(productColumns(), productOrder(), groups.productFigures.size(),
                                         rowOf);
}

}  // namespace statements::sales

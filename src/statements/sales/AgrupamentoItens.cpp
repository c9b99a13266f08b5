#include "statements/sales/AgrupamentoItens.h"

#include "statements/common/aggregation/GroupIndex.h"
#include "statements/sales/SalesQueries.h"

#include <malloc.h>

namespace statements::sales::itens {

namespace {

using common::aggregation::GroupIndex;
using data::Variant;

const Item kProductKey[] = {EMPRESA, CODIGO_PRODUTO, DESCRICAO_PRODUTO, UNIDADE};

}  // namespace

SalesGroups groupItems(data::Session& session, const data::Parameters& parameters) {
  SalesGroups out;
  // The row each item adds to, and its sums. The items go once it is done; each row keeps the
  // cells of its keys. An analytic row's keys hold its product's, so an item finds its product
  // row through its analytic row.
  std::vector<ItemTotals> itemTotals, productTotals;
  std::vector<size_t> productOf;
  {
    const data::ResultSet items = session.execute(
        salesSourceStatement(SalesSource::ItensRelatorio).join(QLatin1Char('\n')), parameters);
    checkItemColumns(items.columns);
    // At most a row per item: reserved once, as the year's totals (80 MB) would need twice their
    // size while a growing vector moves them; pages never used are never taken.
    itemTotals.reserve(items.rows.size());
    out.places.reserve(items.rows.size());
    productOf.reserve(items.rows.size());
    GroupIndex groups, breaks, dates, products;
    std::array<Variant, kGroupKeys> key;
    for (size_t i = 0; i < items.rows.size(); ++i) {
      for (int c = 0; c < kGroupKeys; ++c) key[static_cast<size_t>(c)] = items.rows.cell(i, c);
      const GroupIndex::Found group = groups.find(key);
      if (group.added) {
        // A break is its code within a date; a break without a code is one of its own.
        const Variant breakKey[] = {key[CODIGO_QUEBRA], key[DATA_GRUPO]};
        out.places.push_back({breaks.find(breakKey).group, dates.find({&key[DATA_GRUPO], 1}).group,
                              key[UNIDADE].isText() && key[UNIDADE].toString() == QLatin1String("KG")});
        itemTotals.emplace_back();
        out.keys.beginRow();
        for (int c = 0; c < kFirstFigure; ++c) out.keys.appendCell(items.rows.cell(i, c));
        out.keys.endRow();

        std::array<Variant, std::size(kProductKey)> productKey;
        for (size_t c = 0; c < productKey.size(); ++c) productKey[c] = key[kProductKey[c]];
        const GroupIndex::Found product = products.find(productKey);
        if (product.added) {
          productTotals.emplace_back();
          out.productKeys.beginRow();
          for (const Variant& cell : productKey) out.productKeys.appendCell(cell);
          out.productKeys.endRow();
        }
        productOf.push_back(product.group);
      }
      const ItemFigures item = itemFigures(items.rows, i);
      accumulate(itemTotals[group.group], item);
      accumulate(productTotals[productOf[group.group]], item);
    }
    out.breakCount = breaks.size();
    out.dateCount = dates.size();
  }

  out.figures.reserve(out.places.size());
  for (const ItemTotals& totals : itemTotals) out.figures.push_back(groupFigures(totals));
  for (const ItemTotals& totals : productTotals) out.productFigures.push_back(groupFigures(totals));
  std::vector<ItemTotals>().swap(itemTotals);
  std::vector<size_t>().swap(productOf);
  // The items, their index and totals are gone: their pages go back before the rows are made, which
  // would otherwise be made beside them (60 MB of a year's statement).
  malloc_trim(0);
  return out;
}

}  // namespace statements::sales::itens

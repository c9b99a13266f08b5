#include "statements/billing/AnaliticoFaturamento.h"

#include "statements/billing/AnaliticoFaturamentoColunas.h"
#include "statements/common/aggregation/GroupIndex.h"
#include "statements/common/aggregation/RowOrder.h"

#include <QStringList>

#include <malloc.h>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace statements::billing {

namespace {

using namespace analitico;
using namespace common::aggregation;
using data::Variant;

template <std::size_t N>
Figures<N> sumsOf(const Totals<N>& totals) {
  Figures<N> sums;
  for (std::size_t c = 0; c < N; ++c) sums.set(c, totals[c].sum());
  return sums;
}

template <std::size_t N>
std::vector<Figures<N>> sumsOf(const std::vector<Totals<N>>& partitions) {
  std::vector<Figures<N>> sums;
  sums.reserve(partitions.size());
  for (const Totals<N>& totals : partitions) sums.push_back(sumsOf(totals));
  return sums;
}

// The statement's ORDER BY, every key of the rows, so no two rows tie (the customer edition has no
// price table: its rows all hold a null there).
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

// The items of each row in the order they came, rows one after another: row g's are
// items[first[g]] up to items[first[g + 1]], so a row's sum adds its items in the pass's order.
struct ItemsByGroup {
  std::vector<std::uint32_t> first;
  std::vector<std::uint32_t> items;
};

ItemsByGroup itemsByGroup(const std::vector<std::uint32_t>& groupOfItem, size_t groupCount) {
  ItemsByGroup byGroup{std::vector<std::uint32_t>(groupCount + 1),
                       std::vector<std::uint32_t>(groupOfItem.size())};
  for (std::uint32_t group : groupOfItem) ++byGroup.first[group + 1];
  for (size_t g = 0; g < groupCount; ++g) byGroup.first[g + 1] += byGroup.first[g];
  std::vector<std::uint32_t> next(byGroup.first.begin(), byGroup.first.end() - 1);
  for (size_t i = 0; i < groupOfItem.size(); ++i)
    byGroup.items[next[groupOfItem[i]]++] = static_cast<std::uint32_t>(i);
  return byGroup;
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
  // One pass over the items finds the row each adds to; a second sweep over them, row by row,
  // sums each row's items and works out its figures at once, so that only one row's totals are
  // held at a time (a year's would take a hundred megabytes). Each row keeps the cells of its keys.
  data::RowStore keys;
  std::vector<GroupFigures> groupFigures;
  {
    const data::ResultSet items =
        session.execute(text(billingSourceStatement(BillingSource::ItensRelatorio, edition)), parameters);
    checkItemColumns(items.columns);
    std::vector<std::uint32_t> groupOfItem(items.rows.size());
    {
      GroupIndex groups;
      std::array<Variant, kGroupKeys> key;
      for (size_t i = 0; i < items.rows.size(); ++i) {
        for (int c = 0; c < kGroupKeys; ++c) key[static_cast<size_t>(c)] = items.rows.cell(i, c);
        const GroupIndex::Found group = groups.find(key);
        if (group.added) {
          keys.beginRow();
          for (int c = 0; c < kFirstFigure; ++c) keys.appendCell(items.rows.cell(i, c));
          keys.endRow();
        }
        groupOfItem[i] = static_cast<std::uint32_t>(group.group);
      }
    }
    // The index is gone: its pages go back before the figures are made.
    malloc_trim(0);

    const size_t groupCount = keys.size();
    const ItemsByGroup byGroup = itemsByGroup(groupOfItem, groupCount);
    std::vector<std::uint32_t>().swap(groupOfItem);
    groupFigures.reserve(groupCount);
    ItemFigures item;
    for (size_t g = 0; g < groupCount; ++g) {
      ItemTotals totals;
      for (std::uint32_t at = byGroup.first[g]; at < byGroup.first[g + 1]; ++at) {
        const size_t i = byGroup.items[at];
        for (int c = kFirstFigure; c < kItemColumns; ++c)
          item.values[static_cast<size_t>(c - kFirstFigure)] = numberOf(items.rows.cell(i, c));
        item.decimais = numberOf(items.rows.cell(i, DECIMAIS));
        accumulate(totals, kItemSumColumns, item);
      }
      const GroupSums sums{totals, numberOf(keys.cell(g, DECIMAIS)), numberOf(keys.cell(g, DECIMAIS_PRECO)),
                           numberOf(keys.cell(g, DECIMAIS_COMISSAO)), edition == BillingEdition::Faturamento};
      groupFigures.push_back(figures(kGroupColumns, sums));
    }
  }
  const size_t groupCount = keys.size();

  // The partitions of each row, found once the items and their index are gone (a year holds them
  // for two hundred thousand rows).
  std::vector<GroupPlace> places;
  places.reserve(groupCount);
  size_t agentCount = 0, dateCount = 0, itemPartitionCount = 0;
  {
    GroupIndex agents, dates, customerItems;
    for (size_t g = 0; g < groupCount; ++g) {
      auto key = [&](Item column) { return keys.cell(g, column); };
      const Variant day = key(DIA_FATURAMENTO), unit = key(UNIDADE);
      const Variant agentKey[] = {day, key(CODIGO_REPRESENTANTE)};
      const Variant itemKey[] = {key(EMPRESA),        day,  key(CODIGO_REPRESENTANTE),
                                 key(CODIGO_PRODUTO), unit, key(DESCRICAO_CLIENTE)};
      // "UNIDADE <> 'KG'": a row without a unit is measured by weight.
      const bool byQuantity = unit.isText() && unit.toString() != QLatin1String("KG");
      places.push_back({agents.find(agentKey).group, dates.find({&day, 1}).group,
                        customerItems.find(itemKey).group, byQuantity});
    }
    agentCount = agents.size();
    dateCount = dates.size();
    itemPartitionCount = customerItems.size();
  }
  // The partitions' indexes are gone: their pages go back before the rows are made.
  malloc_trim(0);

  // The window sums, each partition's totals gone once its sums are out.
  std::vector<PartitionSums> agentSums, dateSums;
  std::vector<ItemPartitionSums> itemPartitionSums;
  PartitionSums periodSums;
  {
    std::vector<Totals<kPartitionSums>> agentTotals(agentCount), dateTotals(dateCount);
    Totals<kPartitionSums> periodTotals;
    std::vector<Totals<kItemPartitionSums>> itemPartitionTotals(itemPartitionCount);
    for (size_t g = 0; g < groupCount; ++g) {
      accumulate(agentTotals[places[g].agentPartition], kPartitionSumColumns, groupFigures[g]);
      accumulate(dateTotals[places[g].datePartition], kPartitionSumColumns, groupFigures[g]);
      accumulate(periodTotals, kPartitionSumColumns, groupFigures[g]);
      accumulate(itemPartitionTotals[places[g].itemPartition], kItemPartitionSumColumns, groupFigures[g]);
    }
    agentSums = sumsOf(agentTotals);
    dateSums = sumsOf(dateTotals);
    itemPartitionSums = sumsOf(itemPartitionTotals);
    periodSums = sumsOf(periodTotals);
  }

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
      sortedRowsByRank(groupCount, kOrder, [&](size_t g, int column) { return keys.cell(g, column); });
  // The sort's cells are gone: their pages go back before the rows take theirs.
  malloc_trim(0);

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

/*
 * Turns rows of the sales items query into sums, and the sums into the figures of a grouped row.
 * itemFigures reads the numeric cells of one row, accumulate adds them to the group's running
 * totals, and groupFigures derives the results from totals that already hold the whole group.
 * Cells are read by position, so checkItemColumns has to accept the query's columns first. The two
 * tables that drive the sums and the figures are positional as well.
 */
#include "statements/sales/ItensVenda.h"

#include <stdexcept>

namespace statements::sales::itens {

namespace {

using namespace common::aggregation;

const char* const kItemColumnNames[kItemColumns] = {
    "EMPRESA",          "DATA_GRUPO",     "CODIGO_QUEBRA",
    "DESCRICAO_QUEBRA", "CODIGO_PRODUTO", "DESCRICAO_PRODUTO",
    "UNIDADE",          "NUMERO_PRODUTO", "DESCRICAO_GRUPO_QUEBRA",
    "QUANTIDADE",       "PESO",           "BASE",
    "CUSTO_TOTAL",      "VENDA_BRUTA",    "FRETE",
    "COMISSAO",         "ICMS",           "STIPI",
    "PIS_COFINS",       "DESCONTO",       "DESPESAS_ACESSORIAS",
    "LIQUIDO",          "PRAZO"};

template <Item column>
Number itemFigure(const ItemFigures& item) {
  return item[column];
}

// Entry n feeds the sum that ItemSum numbers n, so two swapped entries would still compile. The
// gross is summed twice: three items of 0.0004 add 0 to S_VENDA_BRUTA, which rounds per item, but
// 0.0012 to S_VENDA_BRUTA_ITENS.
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

template <ItemSum column>
Number sumOf(const ItemTotals& totals) {
  return totals[column].sum();
}

const std::array<FigureColumn<ItemTotals>, kGroupFigures> kGroupColumns = {{
    {sumOf<S_QUANTIDADE>},
    {sumOf<S_PESO>},
    {sumOf<S_BASE>},
    {[](const ItemTotals& t) {
      // A cost of 10 over a base of 3 gives 3.3333. A zero base takes the 0 branch, so it never
      // becomes the divisor.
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
      // value_or turns a null result into 0, so this figure always holds a number.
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

}  // namespace

void checkItemColumns(const QStringList& columns) {
  // The size is compared first, so the loop cannot index past the end of a shorter list.
  bool same = columns.size() == kItemColumns;
  for (int c = 0; same && c < kItemColumns; ++c)
    same = columns[c].compare(QLatin1String(kItemColumnNames[c]), Qt::CaseInsensitive) == 0;
  if (!same) throw std::logic_error("the sales items query does not give the columns the rows are made of");
}

ItemFigures itemFigures(const data::RowStore& items, size_t row) {
  ItemFigures item;
  // Column 9, QUANTIDADE, goes to slot 0; ItemFigures::operator[] subtracts the same offset.
  for (int c = kFirstFigure; c < kItemColumns; ++c)
    item.values[static_cast<size_t>(c - kFirstFigure)] = numberOf(items.cell(row, c));
  return item;
}

void accumulate(ItemTotals& totals, const ItemFigures& item) {
  common::aggregation::accumulate(totals, kItemSumColumns, item);
}

GroupFigures groupFigures(const ItemTotals& totals) { return figures(kGroupColumns, totals); }

}  // namespace statements::sales::itens

/*
 * Defines the columns of the product summary, one row per product group, and the totals they are
 * compared with. Group figures are accumulated through a small table of sums, and the output table
 * then combines each group's own figures with the finished totals. The same profit rule serves a
 * printed column and a summed one, so those two agree, while the unit profit and the percentages
 * work from unrounded figures.
 */
#include "statements/sales/ColunasResumoProduto.h"

namespace statements::sales::itens {

namespace {

using namespace common::aggregation;
using data::Variant;

// Each side is rounded to 3 places before the subtraction, and a group without net sales counts as
// 0, not as a loss of its cost.
Number profit(const GroupFigures& g) {
  return isZero(g[G_VENDA_LIQUIDA]) ? kZero
                                    : subtract(round(g[G_VENDA_LIQUIDA], 3), round(g[G_CUSTO_TOTAL], 3));
}

// The position here becomes the index in ProductSums, which the formulas read by the R_ names, so
// both orders must change together.
const std::array<SumColumn<GroupFigures>, kProductSums> kProductSumColumns = {{
    {groupFigure<G_QUANTIDADE>},
    {groupFigure<G_PESO>},
    {groupFigure<G_BASE>},
    {groupFigure<G_CUSTO_TOTAL>},
    {groupFigure<G_VENDA_BRUTA>},
    {groupFigure<G_VENDA_LIQUIDA>},
    {profit},
}};

// The numbers follow the order in which groupItems writes a product's key cells: company, code,
// description, unit.
template <int key>
Variant keyCell(const ProductRow& r) {
  return r.keys.cell(r.group, key);
}
template <Group column>
Variant groupCell(const ProductRow& r) {
  return variantOf(r.g[column]);
}

const OutputColumn<ProductRow> kColumns[] = {
    {"EMPRESA", keyCell<0>},
    {"CODIGO_PRODUTO", keyCell<1>},
    {"DESCRICAO_PRODUTO", keyCell<2>},
    {"UNIDADE", keyCell<3>},
    {"QUANTIDADE", groupCell<G_QUANTIDADE>},
    {"PESO", groupCell<G_PESO>},
    {"BASE", groupCell<G_BASE>},
    {"CUSTO", groupCell<G_CUSTO>},
    {"CUSTO_TOTAL", groupCell<G_CUSTO_TOTAL>},
    {"VENDA_BRUTA", groupCell<G_VENDA_BRUTA>},
    {"VENDA_BRUTA_ITENS", groupCell<G_VENDA_BRUTA_ITENS>},
    {"PRECO", groupCell<G_PRECO>},
    {"FRETE", groupCell<G_FRETE>},
    {"COMISSAO", groupCell<G_COMISSAO>},
    {"ICMS", groupCell<G_ICMS>},
    {"STIPI", groupCell<G_STIPI>},
    {"PIS_COFINS", groupCell<G_PIS_COFINS>},
    {"DESCONTO", groupCell<G_DESCONTO>},
    {"DESPESAS_ACESSORIAS", groupCell<G_DESPESAS_ACESSORIAS>},
    {"VENDA_LIQUIDA", groupCell<G_VENDA_LIQUIDA>},
    {"PRAZO_SOMA", groupCell<G_PRAZO_SOMA>},
    {"PRAZO_QUANTIDADE", groupCell<G_PRAZO_QUANTIDADE>},
    {"PRAZO_MEDIO", groupCell<G_PRAZO_MEDIO>},
    {"VENDA_LIQUIDA1",
     [](const ProductRow& r) {
       // Zero net sales give 0 at once; otherwise net sales of 50 on a base of 8 give 6.25.
       return variantOf(isZero(r.g[G_VENDA_LIQUIDA])
                            ? kZero
                            : round(divide(r.g[G_VENDA_LIQUIDA], nullIfZero(r.g[G_BASE])), 3));
     }},
    {"TOTAL_VENDA_LIQUIDA", [](const ProductRow& r) { return variantOf(round(r.g[G_VENDA_LIQUIDA], 3)); }},
    {"VENDA_LIQUIDA_GERAL",
     [](const ProductRow& r) {
       // The base is chosen for the row, so this overall value can differ between rows with
       // different units.
       return variantOf(round(divide(r.t[R_VENDA_LIQUIDA], nullIfZero(r.base(r.t))), 3));
     }},
    {"CUSTO_GERAL",
     [](const ProductRow& r) { return variantOf(divide(r.t[R_CUSTO_TOTAL], nullIfZero(r.base(r.t)))); }},
    {"LUCRO_TOTAL", [](const ProductRow& r) { return variantOf(profit(r.g)); }},
    {"LUCRO_UNITARIO",
     [](const ProductRow& r) {
       // Uses the base times the unit cost instead of the total cost, so this times the base need
       // not equal LUCRO_TOTAL.
       const Number perUnit = isZero(r.g[G_VENDA_LIQUIDA])
                                  ? kZero
                                  : subtract(r.g[G_VENDA_LIQUIDA], multiply(r.g[G_BASE], r.g[G_CUSTO]));
       return variantOf(isZero(r.g[G_BASE]) ? kZero : divide(perUnit, r.g[G_BASE]));
     }},
    {"PERCENTUAL_LUCRO_TOTAL",
     [](const ProductRow& r) {
       // Net sales of 80, a cost of 60 and gross sales of 100 give 20. Zero gross sales are left
       // to nullIfZero.
       return variantOf(isZero(r.g[G_VENDA_LIQUIDA])
                            ? kZero
                            : multiply(divide(subtract(r.g[G_VENDA_LIQUIDA], r.g[G_CUSTO_TOTAL]),
                                              nullIfZero(r.g[G_VENDA_BRUTA])),
                                       100.0));
     }},
    {"MEDIA_CUSTO",
     [](const ProductRow& r) { return variantOf(divide(r.t[R_LUCRO_TOTAL], nullIfZero(r.t[R_BASE]))); }},
    {"PERCENTUAL_LUCRO_TOTAL_GERAL",
     [](const ProductRow& r) {
       // The zero branch sits inside the multiplication, so a total without net sales gives 0
       // times 100.
       return variantOf(multiply(
           isZero(r.t[R_VENDA_LIQUIDA])
               ? kZero
               : divide(subtract(r.t[R_VENDA_LIQUIDA], r.t[R_CUSTO_TOTAL]), nullIfZero(r.t[R_VENDA_BRUTA])),
           100.0));
     }},
};

const char* const kOrder[] = {"CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "UNIDADE", "EMPRESA"};

}  // namespace

void accumulate(ProductTotals& totals, const GroupFigures& group) {
  common::aggregation::accumulate(totals, kProductSumColumns, group);
}

// Call it once all product groups are in; later additions do not reach sums already taken.
ProductSums sumsOf(const ProductTotals& totals) {
  ProductSums sums;
  for (size_t c = 0; c < kProductSums; ++c) sums[c] = totals[c].sum();
  return sums;
}

std::span<const OutputColumn<ProductRow>> productColumns() { return kColumns; }

// Sorts by product before company, so one product's rows from several companies come together when
// description and unit agree.
std::span<const char* const> productOrder() { return kOrder; }

}  // namespace statements::sales::itens

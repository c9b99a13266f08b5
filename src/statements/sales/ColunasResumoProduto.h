#pragma once

#include "data/Driver.h"
#include "statements/sales/ItensVenda.h"

#include <span>

namespace statements::sales::itens {

// The sums over the product summary's rows (its SUM ... OVER ()).
enum ProductSum {
  R_QUANTIDADE,
  R_PESO,
  R_BASE,
  R_CUSTO_TOTAL,
  R_VENDA_BRUTA,
  R_VENDA_LIQUIDA,
  R_LUCRO_TOTAL,
  kProductSums
};

using ProductTotals = Totals<kProductSums>;
using ProductSums = std::array<Number, kProductSums>;

void accumulate(ProductTotals& totals, const GroupFigures& group);
ProductSums sumsOf(const ProductTotals& totals);

// What one row of the product summary sees: its keys and figures and the sums over every row.
struct ProductRow {
  const data::RowStore& keys;  // EMPRESA, CODIGO_PRODUTO, DESCRICAO_PRODUTO, UNIDADE
  size_t group;
  const GroupFigures& g;
  const ProductSums& t;
  bool byWeight;  // sold by the kilogram

  Number base(const ProductSums& sums) const { return byWeight ? sums[R_PESO] : sums[R_QUANTIDADE]; }
};

// The columns of resumo_produto.sql's rows, in its order, with its formulas.
std::span<const common::aggregation::OutputColumn<ProductRow>> productColumns();

// Its ORDER BY, by output column name: every key, so no two rows tie.
std::span<const char* const> productOrder();

}  // namespace statements::sales::itens

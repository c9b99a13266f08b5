#pragma once

#include "data/Driver.h"
#include "statements/sales/ItensVenda.h"

#include <cstddef>
#include <vector>

namespace statements::sales::itens {

// Where an analytic row lies: its break and its date.
struct GroupPlace {
  size_t breakPartition;
  size_t datePartition;
  bool byWeight;  // sold by the kilogram
};

// The period's sales items grouped in one pass: into the analytic statement's rows (by company,
// date, break and product) and into the product summary's (by company and product).
struct SalesGroups {
  // A row per analytic group: its items' cells of every column before the figures.
  data::RowStore keys;
  std::vector<GroupPlace> places;
  std::vector<GroupFigures> figures;
  size_t breakCount = 0, dateCount = 0;
  // A row per product group: EMPRESA, CODIGO_PRODUTO, DESCRICAO_PRODUTO, UNIDADE.
  data::RowStore productKeys;
  std::vector<GroupFigures> productFigures;
};

// Runs the items query (itens_relatorio.sql) with `parameters` on `session` and groups its rows;
// the items are gone when it returns.
SalesGroups groupItems(data::Session& session, const data::Parameters& parameters);

}  // namespace statements::sales::itens

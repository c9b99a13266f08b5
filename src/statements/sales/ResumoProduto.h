#pragma once

#include "data/Driver.h"
#include "statements/sales/AgrupamentoItens.h"

namespace statements::sales {

// The rows of Q_ResumoProduto, the analytic statement's summary by company and product, worked out
// as relatorioAnalitico works out Q_Relatorio's: from the same pass over the sales items, with the
// dialect's decimal rules, so each row and cell is the one resumo_produto.sql gives.
data::ResultSet resumoProduto(data::Session& session, const data::Parameters& parameters);

// The same rows from items already grouped.
data::ResultSet resumoProduto(const itens::SalesGroups& groups);

}  // namespace statements::sales

#pragma once

#include "data/Driver.h"
#include "statements/sales/AgrupamentoItens.h"

namespace statements::sales {

// The rows of Q_Relatorio, the analytic sales statement, worked out from one pass over the
// period's sales items: the items query gives each item's figures once, and the grouped rows, the
// sums of each break, date and the period and every figure over them are computed here with the
// dialect's decimal rules, so each row and cell is the one the statement's SQL gives (the tests
// run that SQL beside this). `parameters` are the statement's, as SalesStatement::PreparaConsulta
// binds them; the queries run on `session` and nothing else is touched, so any thread that owns
// the session can run it.
data::ResultSet relatorioAnalitico(data::Session& session, const data::Parameters& parameters);

// The same rows from items already grouped with `parameters`; the filter echo is read on `session`.
data::ResultSet relatorioAnalitico(const itens::SalesGroups& groups, data::Session& session,
                                   const data::Parameters& parameters);

}  // namespace statements::sales

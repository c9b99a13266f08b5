#pragma once

#include "data/Driver.h"
#include "statements/billing/BillingQueries.h"

namespace statements::billing {

// The rows of Q_Relatorio, the billing-based analytic statement (or its customer edition's), worked
// out from one pass over the period's billing items: the items query gives each item's figures
// once, and the grouped rows, the sums of each agent's day, each day, each customer's item and the
// period, and every figure over them are computed here with the dialect's decimal rules, so each
// row and cell is the one the statement's SQL gives (the tests run that SQL beside this).
// `parameters` are the statement's, as BillingStatement::PreparaConsulta binds them; the queries run
// on `session` and nothing else is touched, so any thread that owns the session can run it.
data::ResultSet relatorioAnaliticoFaturamento(data::Session& session, const data::Parameters& parameters,
                                              BillingEdition edition = BillingEdition::Faturamento);

}  // namespace statements::billing

/*
 * Groups the sales items once and derives two result sets from the groups: relatorio returns the
 * analytic rows and leaves the product summary in kept_, which a following resumoProduto hands out
 * or, failing a match, replaces with a pass of its own.
 */
#include "statements/sales/SharedItemPass.h"

#include "statements/sales/AnaliticoVendas.h"
#include "statements/sales/ResumoProduto.h"
#include "statements/sales/SalesQueries.h"

#include <utility>

namespace statements::sales {

namespace {

// Compares names without regard to case; the first match wins, and an unbound name reads as null.
data::Variant valueOf(const data::Parameters& parameters, const QString& name) {
  for (const auto& [bound, value] : parameters)
    if (bound.compare(name, Qt::CaseInsensitive) == 0) return value;
  return data::Variant::null();
}

// Whether the summary's statement reads the same values under both.
bool sameSummary(const data::Parameters& a, const data::Parameters& b) {
  static const QStringList read = salesStatementParameters(SalesQuery::Q_ResumoProduto);
  for (const QString& name : read)
    if (!(valueOf(a, name) == valueOf(b, name))) return false;
  return true;
}

}  // namespace

data::ResultSet SharedItemPass::relatorio(data::Session& session, const data::Parameters& parameters) {
  // Cleared first, so a pass that throws leaves no earlier summary behind.
  kept_.reset();
  const itens::SalesGroups groups = itens::groupItems(session, parameters);
  data::ResultSet rows = relatorioAnalitico(groups, session, parameters);
  kept_ = KeptSummary{&session, parameters, sales::resumoProduto(groups)};
  return rows;
}

data::ResultSet SharedItemPass::resumoProduto(data::Session& session, const data::Parameters& parameters) {
  // Emptied before the comparison, so a mismatch discards the summary too.
  std::optional<KeptSummary> kept = std::exchange(kept_, std::nullopt);
  if (kept && kept->session == &session && sameSummary(kept->parameters, parameters))
    return std::move(kept->rows);
  return sales::resumoProduto(session, parameters);
}

}  // namespace statements::sales

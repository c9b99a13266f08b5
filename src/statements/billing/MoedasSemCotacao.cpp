#include "statements/billing/MoedasSemCotacao.h"

#include "data/Query.h"
#include "statements/billing/BillingQueries.h"
#include "statements/billing/BillingStatement.h"

namespace statements::billing {

QStringList moedasSemCotacao(BillingStatement& statement, const common::StatementRequest& request) {
  data::Query query;
  // Bound as the statements are, so it sees the items and the quote the conversion would use.
  query.setSql(moedasSemCotacaoStatement(statement.edition()));
  statement.PreparaConsulta(query, request);
  QStringList moedas;
  for (query.first(); !query.eof(); query.next()) moedas << query.asString(QStringLiteral("MOEDA"));
  return moedas;
}

}  // namespace statements::billing

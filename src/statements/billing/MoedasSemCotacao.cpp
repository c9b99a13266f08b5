#include "statements/billing/MoedasSemCotacao.h"

#include "data/Query.h"
#include "statements/billing/BillingQueries.h"
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamento.h"
#include "statements/panel/DateEdit.h"

namespace statements::billing {

QStringList moedasSemCotacao(TF_RDemonstrativoResultadoVendaFaturamento& window) {
  data::Query query;
  // Bound as the statements are, so it sees the items and the quote the conversion would use.
  query.setSql(moedasSemCotacaoStatement());
  window.PreparaConsulta(query, *window.cxDataInicial->date(), *window.cxDataFinal->date());
  QStringList moedas;
  for (query.first(); !query.eof(); query.next()) moedas << query.asString(QStringLiteral("MOEDA"));
  return moedas;
}

}  // namespace statements::billing

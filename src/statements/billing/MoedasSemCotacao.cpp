#include "statements/billing/MoedasSemCotacao.h"

#include "data/Query.h"
#include "statements/billing/BillingStatement.h"

namespace statements::billing {

namespace {

// Bound as the statements are, so it sees the same quote the conversion would use.
const char* const kMoedasSemCotacao =
    "SELECT I.CODIGO_INDICE, I.CIFRA || ' - ' || I.DESCRICAO MOEDA\n"
    "  FROM NALVO_FIN.INDICE I\n"
    " WHERE I.CODIGO_INDICE IN (SELECT RVF.CODIGO_INDICE\n"
    "                             FROM NALVO_VEN.V_RELACAO_FATURAMENTO RVF\n"
    "                            WHERE RVF.DATA_FATURAMENTO >= TRUNC(TO_DATE(:P_DATA_INICIAL))\n"
    "                              AND RVF.DATA_FATURAMENTO <= TRUNC(TO_DATE(:P_DATA_FINAL)) + 0.99999\n"
    "                              AND ((:EMPRESA = 1) AND (RVF.CODIGO_EMPRESA IN (SELECT NUMERO FROM "
    "NALVO.CLAUSULA_IN WHERE CHAVE = 2)) OR (:EMPRESA = 0)))\n"
    "   AND NALVO_FIN.CONVERSAO_MOEDAS2(I.CODIGO_INDICE, :CODIGO_MOEDA, :DATA_COTACAO, :VALOR_COTACAO) IS "
    "NULL\n"
    " ORDER BY I.CODIGO_INDICE";

}  // namespace

QStringList moedasSemCotacao(BillingStatement& statement, const common::StatementRequest& request) {
  data::Query query;
  query.sql() << QString::fromLatin1(kMoedasSemCotacao);
  statement.PreparaConsulta(query, request);
  QStringList moedas;
  for (query.first(); !query.eof(); query.next()) moedas << query.asString(QStringLiteral("MOEDA"));
  return moedas;
}

}  // namespace statements::billing

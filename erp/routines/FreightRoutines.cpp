#include "routines/Lookup.h"
#include "routines/Routines.h"

namespace erp {
namespace {

// Freight × item weight / weight of the load's invoices that were not cancelled. An item outside
// the load, of a cancelled invoice, or a load without weight gets no share.
const char* const kShareSql =
    "SELECT R.VALOR_FRETE * I.QUANTIDADE_PESO / NULLIF((SELECT SUM(I2.QUANTIDADE_PESO) FROM NOTA_SAIDA N2"
    "   JOIN ITEM_NOTA I2 ON I2.SEQUENCIAL_NOTA_SAIDA = N2.SEQUENCIAL_NOTA_SAIDA"
    "   WHERE N2.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND N2.SITUACAO_NOTA <> 'C'), 0)"
    " FROM ROMANEIO R"
    " JOIN NOTA_SAIDA N ON N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND N.SITUACAO_NOTA <> 'C'"
    " JOIN ITEM_NOTA I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"
    " WHERE R.SEQUENCIAL_ROMANEIO = ?1 AND I.ID_ITEM_NOTA = ?2";

}  // namespace

void rateioFreteItem(sqlite3_context* context, int, sqlite3_value** argv) {
  double share = 0;
  if (queryDouble(context, kShareSql, {argv[0], argv[1]}, share) != Outcome::Error)
    sqlite3_result_double(context, share);
}

}  // namespace erp

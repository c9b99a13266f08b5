#include "routines/ConnectionState.h"
#include "routines/Lookup.h"
#include "routines/Routines.h"

namespace erp {
namespace {

// Freight × item weight / weight of the load's invoices that were not cancelled, for the items of
// a load (?1), or only for one of them (?2). An item outside the load, of a cancelled invoice, or
// a load without weight gets no share.
const char* const kSharesSql =
    "SELECT I.ID_ITEM_NOTA, R.VALOR_FRETE * I.QUANTIDADE_PESO / NULLIF(L.PESO, 0)"
    " FROM ROMANEIO R"
    " JOIN (SELECT SUM(I2.QUANTIDADE_PESO) PESO FROM NOTA_SAIDA N2"
    "   JOIN ITEM_NOTA I2 ON I2.SEQUENCIAL_NOTA_SAIDA = N2.SEQUENCIAL_NOTA_SAIDA"
    "   WHERE N2.SEQUENCIAL_ROMANEIO = ?1 AND N2.SITUACAO_NOTA <> 'C') L"
    " JOIN NOTA_SAIDA N ON N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND N.SITUACAO_NOTA <> 'C'"
    " JOIN ITEM_NOTA I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"
    " WHERE R.SEQUENCIAL_ROMANEIO = ?1 AND (?2 IS NULL OR I.ID_ITEM_NOTA = ?2)";

// Reads the shares of the load's items, or of the one item when it is given; false when that
// failed (reported through the context).
bool readShares(sqlite3_context* context, sqlite3_value* load, Argument item, RoutineMemo::Shares& shares) {
  return forEachRow(context, kSharesSql, {load, std::move(item)}, [&shares](sqlite3_stmt* stmt) {
    shares[sqlite3_column_int64(stmt, 0)] = sqlite3_column_double(stmt, 1);
  });
}

}  // namespace

void rateioFreteItem(sqlite3_context* context, int, sqlite3_value** argv) {
  // An item of no load, or no item, has no share.
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
    return sqlite3_result_double(context, 0);
  RoutineMemo& memo = stateOf(context).memo;
  // A load's items come one after the other: their shares are read together once while the memo
  // holds. Codes that are not whole numbers are looked up one by one, as they come.
  if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER &&
      memo.usable(sqlite3_context_db_handle(context))) {
    const sqlite3_int64 load = sqlite3_value_int64(argv[0]);
    const RoutineMemo::Shares* shares = memo.shares(load);
    if (!shares) {
      RoutineMemo::Shares read;
      if (!readShares(context, argv[0], std::monostate{}, read)) return;
      shares = &memo.keepShares(load, std::move(read));
    }
    auto share = shares->find(sqlite3_value_int64(argv[1]));
    return sqlite3_result_double(context, share == shares->end() ? 0 : share->second);
  }
  RoutineMemo::Shares one;
  if (!readShares(context, argv[0], argv[1], one)) return;
  sqlite3_result_double(context, one.empty() ? 0 : one.begin()->second);
}

}  // namespace erp

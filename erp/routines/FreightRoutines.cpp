#include "routines/ConnectionState.h"
#include "routines/Lookup.h"
#include "routines/Routines.h"

#include <vector>

namespace erp {
namespace {

// The items of a load's invoices that were not cancelled, with the load's freight and each item's
// weight, and whether it is the item asked for (?2; every item when that is null). The load's weight
// is summed from the same rows, so they are read once.
const char* const kLoadItemsSql =
    "SELECT I.ID_ITEM_NOTA, R.VALOR_FRETE, I.QUANTIDADE_PESO, ?2 IS NULL OR I.ID_ITEM_NOTA = ?2"
    " FROM ROMANEIO R"
    " JOIN NOTA_SAIDA N ON N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND N.SITUACAO_NOTA <> 'C'"
    " JOIN ITEM_NOTA I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA"
    " WHERE R.SEQUENCIAL_ROMANEIO = ?1";

// Reads the shares of the load's items, or of the one item when it is given: freight × item weight
// / the load's weight, worked out in floating point (in SQL, whole-number freight and weights would
// divide as integers and drop the fraction). An item outside the load, without weight, or of a load
// without weight or freight gets no share. False when the read failed (reported through the
// context).
bool readShares(sqlite3_context* context, sqlite3_value* load, Argument item, RoutineMemo::Shares& shares) {
  struct Item {
    sqlite3_int64 id;
    double weight;
  };
  std::vector<Item> wanted;
  double freight = 0;
  double loadWeight = 0;
  const bool read =
      forEachRow(context, kLoadItemsSql, {load, std::move(item)}, [&](sqlite3_stmt* stmt) {
        freight = sqlite3_column_double(stmt, 1);
        const bool weighed = sqlite3_column_type(stmt, 2) != SQLITE_NULL;
        const double weight = sqlite3_column_double(stmt, 2);
        if (weighed) loadWeight += weight;
        if (sqlite3_column_int(stmt, 3) && weighed) wanted.push_back({sqlite3_column_int64(stmt, 0), weight});
      });
  if (!read) return false;
  for (const Item& each : wanted) shares[each.id] = loadWeight == 0 ? 0 : freight * each.weight / loadWeight;
  return true;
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

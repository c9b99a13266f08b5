#pragma once

#include "routines/SqliteApi.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace erp {

struct ValueDeleter {
  void operator()(sqlite3_value* value) const { sqlite3_value_free(value); }
};
using OwnedValue = std::unique_ptr<sqlite3_value, ValueDeleter>;

// What the routines have looked up already on a connection, so a report calling them for every
// item row reads each figure once. Their answers follow from their arguments and the data alone,
// so the memo holds as long as the data stays as it was: it serves only inside a read transaction
// with no write open (the next read may see new data; a write may be rolled back), and is
// forgotten when a commit of this or another connection shows.
class RoutineMemo {
 public:
  // A dated figure's rows (date, value) in its query's order.
  struct DatedRow {
    double date;
    OwnedValue value;
  };
  using DatedRows = std::vector<DatedRow>;
  // A load's freight share of each of its items.
  using Shares = std::unordered_map<sqlite3_int64, double>;

  // Whether the memo may serve the statement running on db now; first forgets everything when the
  // data may have changed since it was filled.
  bool usable(sqlite3* db);

  // Rows kept under a key (the query and its arguments); null when none are.
  const DatedRows* dated(const std::string& key) const;
  const DatedRows& keepDated(std::string key, DatedRows rows);

  const Shares* shares(sqlite3_int64 load) const;
  const Shares& keepShares(sqlite3_int64 load, Shares shares);

 private:
  // Bounds the memory: past the budget everything is forgotten and read again when asked for.
  void makeRoom(size_t entries);
  void forget();

  std::unordered_map<std::string, DatedRows> dated_;
  std::unordered_map<sqlite3_int64, Shares> shares_;
  size_t entries_ = 0;
  // Each attached database's data version when the memo was filled.
  std::vector<unsigned> versions_;
};

}  // namespace erp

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
  // Every product's monthly costs for the companies of a year's statement fit, with the freight
  // shares of the loads it has read last.
  static constexpr size_t kDefaultBudget = size_t{32} << 20;

  explicit RoutineMemo(size_t budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}

  // A figure chosen among dated rows: the dates it chooses from, in ascending order, and the figure
  // chosen for each stretch from one date to the next (the first is before them all).
  struct Figure {
    bool known = false;
    OwnedValue value;  // null for SQL NULL
  };
  struct DatedFigures {
    std::vector<double> dates;
    std::vector<Figure> figures;
  };
  // A load's freight share of each of its items.
  using Shares = std::unordered_map<sqlite3_int64, double>;

  // Whether the memo may serve the statement running on db now; first forgets everything when the
  // data may have changed since it was filled.
  bool usable(sqlite3* db);

  // Figures kept under a key (a query and its arguments); null when none are.
  DatedFigures* dated(const std::string& key);
  void keepDated(std::string key, DatedFigures figures);
  // The figure of one stretch, when the figures of its key are still kept.
  void keepFigure(const std::string& key, size_t stretch, OwnedValue value);

  const Shares* shares(sqlite3_int64 load) const;
  const Shares& keepShares(sqlite3_int64 load, Shares shares);

 private:
  // Bounds the memory. Past the budget the freight shares go first: a load's items are read one
  // after the other, so those of earlier loads are rarely asked for again, while every item asks
  // for its product's costs. Only when the costs alone fill it is everything forgotten.
  void makeRoom(size_t bytes);
  void forget();

  size_t budget_;
  std::unordered_map<std::string, DatedFigures> dated_;
  std::unordered_map<sqlite3_int64, Shares> shares_;
  size_t datedBytes_ = 0;
  size_t sharesBytes_ = 0;
  // Each attached database's data version when the memo was filled.
  std::vector<unsigned> versions_;
};

}  // namespace erp

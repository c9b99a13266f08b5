#include "routines/RoutineMemo.h"

namespace erp {
namespace {

// About 20 MB of remembered figures at most.
constexpr size_t kMaxEntries = 250000;

}  // namespace

bool RoutineMemo::usable(sqlite3* db) {
  // The data version moves on this connection's commits and when a read finds another connection's
  // commit. A write under way may still be rolled back, which moves nothing: while one is open the
  // memo stays empty, so it only ever holds committed data.
  bool reading = sqlite3_txn_state(db, "main") == SQLITE_TXN_READ;
  bool same = true;
  size_t index = 0;
  for (; const char* schema = sqlite3_db_name(db, static_cast<int>(index)); ++index) {
    if (sqlite3_txn_state(db, schema) == SQLITE_TXN_WRITE) reading = false;
    unsigned version = 0;
    sqlite3_file_control(db, schema, SQLITE_FCNTL_DATA_VERSION, &version);
    if (index == versions_.size()) {
      versions_.push_back(version);
      same = false;
    } else if (versions_[index] != version) {
      versions_[index] = version;
      same = false;
    }
  }
  if (index != versions_.size()) {
    versions_.resize(index);
    same = false;
  }
  if (!same || !reading) forget();
  return reading;
}

RoutineMemo::DatedFigures* RoutineMemo::dated(const std::string& key) {
  auto found = dated_.find(key);
  return found == dated_.end() ? nullptr : &found->second;
}

RoutineMemo::DatedFigures& RoutineMemo::keepDated(std::string key, DatedFigures figures) {
  makeRoom(figures.dates.size() + figures.figures.size() + 1);
  return dated_[std::move(key)] = std::move(figures);
}

const RoutineMemo::Shares* RoutineMemo::shares(sqlite3_int64 load) const {
  auto found = shares_.find(load);
  return found == shares_.end() ? nullptr : &found->second;
}

const RoutineMemo::Shares& RoutineMemo::keepShares(sqlite3_int64 load, Shares shares) {
  makeRoom(shares.size() + 1);
  return shares_[load] = std::move(shares);
}

void RoutineMemo::makeRoom(size_t entries) {
  if (entries_ + entries > kMaxEntries) forget();
  entries_ += entries;
}

void RoutineMemo::forget() {
  dated_.clear();
  shares_.clear();
  entries_ = 0;
}

}  // namespace erp

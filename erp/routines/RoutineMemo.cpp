#include "routines/RoutineMemo.h"

namespace erp {
namespace {

// What a hash map spends on an entry besides its key and value: the node's link and hash, and
// its bucket.
constexpr size_t kNodeBytes = 3 * sizeof(void*);

size_t bytesOf(const RoutineMemo::DatedFigures& figures, const std::string& key) {
  return kNodeBytes + sizeof(std::string) + key.capacity() + sizeof figures +
         figures.dates.capacity() * sizeof(double) + figures.figures.capacity() * sizeof(RoutineMemo::Figure);
}

// A value kept as SQLite keeps one: its cell and, for a text or blob, its bytes.
size_t bytesOf(sqlite3_value* value) {
  constexpr size_t kValueCell = 72;
  const int type = sqlite3_value_type(value);
  return kValueCell + (type == SQLITE_TEXT || type == SQLITE_BLOB ? static_cast<size_t>(sqlite3_value_bytes(value)) : 0);
}

size_t bytesOf(const RoutineMemo::Shares& shares) {
  return kNodeBytes + sizeof(sqlite3_int64) + sizeof shares + shares.bucket_count() * sizeof(void*) +
         shares.size() * (kNodeBytes + sizeof(RoutineMemo::Shares::value_type));
}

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

void RoutineMemo::keepDated(std::string key, DatedFigures figures) {
  const size_t bytes = bytesOf(figures, key);
  makeRoom(bytes);
  datedBytes_ += bytes;
  dated_[std::move(key)] = std::move(figures);
}

void RoutineMemo::keepFigure(const std::string& key, size_t stretch, OwnedValue value) {
  const size_t bytes = value ? bytesOf(value.get()) : 0;
  makeRoom(bytes);
  auto found = dated_.find(key);
  if (found == dated_.end() || stretch >= found->second.figures.size()) return;
  datedBytes_ += bytes;
  found->second.figures[stretch] = {true, std::move(value)};
}

const RoutineMemo::Shares* RoutineMemo::shares(sqlite3_int64 load) const {
  auto found = shares_.find(load);
  return found == shares_.end() ? nullptr : &found->second;
}

const RoutineMemo::Shares& RoutineMemo::keepShares(sqlite3_int64 load, Shares shares) {
  const size_t bytes = bytesOf(shares);
  makeRoom(bytes);
  sharesBytes_ += bytes;
  return shares_[load] = std::move(shares);
}

void RoutineMemo::makeRoom(size_t bytes) {
  if (datedBytes_ + sharesBytes_ + bytes <= budget_) return;
  shares_.clear();
  sharesBytes_ = 0;
  if (datedBytes_ + bytes > budget_) forget();
}

void RoutineMemo::forget() {
  dated_.clear();
  shares_.clear();
  datedBytes_ = 0;
  sharesBytes_ = 0;
}

}  // namespace erp

#pragma once

namespace data {
class Database;
}

namespace statements::common {

// The one state of the database a print run reads: open while the run opens its queries (with the
// IN-clause lists it writes and the customer edition's purchase-cost step), so that every figure
// of one statement comes from the same data while other users go on writing. On the module's
// connection "Data_Base"; inside a transaction the host has open, nested in it (see host.h).
// Closed by end() once every query is open, or when the opening fails before that.
class RunSnapshot {
 public:
  RunSnapshot();
  ~RunSnapshot();
  RunSnapshot(const RunSnapshot&) = delete;
  RunSnapshot& operator=(const RunSnapshot&) = delete;

  // Keeps what the run wrote and lets other writers' changes be seen again. Throws DatabaseError
  // when that fails.
  void end();

 private:
  data::Database* database_;
  bool open_ = true;
};

}  // namespace statements::common

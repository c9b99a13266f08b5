#pragma once

#include "routines/SqliteApi.h"
#include "routines/StatementCache.h"

#include <memory>
#include <optional>
#include <vector>

namespace erp {

struct ValueDeleter {
  void operator()(sqlite3_value* value) const { sqlite3_value_free(value); }
};
using OwnedValue = std::unique_ptr<sqlite3_value, ValueDeleter>;

// One accounting inconsistency found by the online check and not yet recorded.
struct PendingInconsistency {
  OwnedValue empresa, data, chave, especie, documento, descricao;
};

// What the ERP keeps per database session (Oracle package variables): one per connection.
struct ConnectionState {
  std::optional<double> empresa;  // current company; none until set
  std::vector<PendingInconsistency> pendingInconsistencies;
  StatementCache statements;  // the routines' prepared statements on this connection
  int registrations = 0;  // functions and the close watch sharing this state; the last one to go deletes it
};

inline ConnectionState& stateOf(sqlite3_context* context) {
  return *static_cast<ConnectionState*>(sqlite3_user_data(context));
}

}  // namespace erp

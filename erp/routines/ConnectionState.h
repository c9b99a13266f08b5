#pragma once

#include "routines/RoutineMemo.h"
#include "routines/SqliteApi.h"
#include "routines/StatementCache.h"

#include <memory>
#include <optional>
#include <vector>

namespace erp {

// One accounting inconsistency found by the online check and not yet recorded.
struct PendingInconsistency {
  OwnedValue empresa, data, chave, especie, documento, descricao;
};

// What the ERP keeps per database session (Oracle package variables): one per connection.
struct ConnectionState {
  std::optional<double> empresa;  // current company; none until set
  std::vector<PendingInconsistency> pendingInconsistencies;
  StatementCache statements;  // the routines' prepared statements on this connection
  RoutineMemo memo;           // what they have looked up already
  int registrations = 0;  // functions and the close watch sharing this state; the last one to go deletes it
};

inline ConnectionState& stateOf(sqlite3_context* context) {
  return *static_cast<ConnectionState*>(sqlite3_user_data(context));
}

}  // namespace erp

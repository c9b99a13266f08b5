#include "statements/common/StatementRunSnapshot.h"

#include "data/Database.h"
#include "data/DatabaseError.h"

#include <QString>

namespace statements::common {

namespace {

data::Database& moduleConnection() {
  data::Database* database = data::Database::find(QStringLiteral("Data_Base"));
  if (database == nullptr) throw data::DatabaseError("Unknown database alias: Data_Base");
  return *database;
}

}  // namespace

RunSnapshot::RunSnapshot() : database_(&moduleConnection()) { database_->session().beginSnapshot(); }

RunSnapshot::~RunSnapshot() {
  if (!open_ || !database_->connected()) return;
  // The opening failed: the IN-clause rows written before the failure stay, as each insert did on
  // its own; when they cannot (a failed transaction), nothing stays.
  try {
    database_->session().endSnapshot(true);
  } catch (const data::DatabaseError&) {
    try {
      database_->session().endSnapshot(false);
    } catch (const data::DatabaseError&) {
      // The opening's own error is on its way; a connection that cannot even roll back has failed
      // with it, and the next statement says so.
    }
  }
}

void RunSnapshot::end() {
  open_ = false;
  database_->session().endSnapshot(true);
}

}  // namespace statements::common

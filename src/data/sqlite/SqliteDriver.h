#pragma once

#include "data/Driver.h"

namespace data::sqlite {

// Sessions on SQLite database files, speaking the Oracle dialect of the module's statements.
//
// open() reads the parameter lines:
//   SERVER NAME    the database file (must exist; never created)
//   OPEN MODE      READ ONLY: SQLite's read-only open, and statements that would change the file or
//                  reach another one are refused (see guardStatements); otherwise read-write
//   USER NAME      the session user (upper case; the operating-system login when missing)
//   ERP EXTENSION  the ERP's stored routines (a SQLite extension, entry point sqlite3_erp_init);
//                  when missing: $DEMONSTRATIVO_ERP_EXTENSION, else
//                  <folder of the program>/../lib/demonstrativo/erp.so when that file exists.
// attach() takes the host's sqlite3* (already carrying the ERP routines; refused otherwise, see
// lentConnection) and never closes it.
class SqliteDriver : public Driver {
 public:
  // Whether attach() requires the ERP routines on the host's connection, as the module does.
  enum class ErpRoutines { Optional, Required };
  explicit SqliteDriver(ErpRoutines onLentConnections = ErpRoutines::Optional)
      : erpRoutines_(onLentConnections) {}

  std::unique_ptr<Session> open(const QStringList& parameters) override;
  std::unique_ptr<Session> attach(intptr_t handle) override;

 private:
  ErpRoutines erpRoutines_;
};

}  // namespace data::sqlite

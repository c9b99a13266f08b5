#pragma once

#include "data/Driver.h"

#include <memory>

namespace data {

// The database product of the site, told apart by the server name: a PostgreSQL URL or service
// goes to the PostgreSQL driver, anything else is an embedded database file. A handle the host
// attaches is of the kind the host said (setHandleKind): a sqlite3* unless told otherwise.
class SiteDriver : public Driver {
 public:
  enum class HandleKind { Sqlite, Postgres };

  SiteDriver();
  ~SiteDriver() override;

  std::unique_ptr<Session> open(const QStringList& parameters) override;
  std::unique_ptr<Session> attach(intptr_t handle) override;

  void setHandleKind(HandleKind kind) { handleKind_ = kind; }

 private:
  std::unique_ptr<Driver> sqlite_;
  std::unique_ptr<Driver> postgres_;
  HandleKind handleKind_ = HandleKind::Sqlite;
};

}  // namespace data

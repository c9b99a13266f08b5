#pragma once

#include "data/Driver.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace data {

class Query;

// The named connection the module's queries run on ("Data_Base"). It either wraps a session
// handle that the host attached, or opens a session of its own from its parameter list.
class Database {
 public:
  Database(QString alias, std::shared_ptr<Driver> driver);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const QString& alias() const { return alias_; }

  // The database product the connection speaks to; changing it closes the connection.
  void setDriver(std::shared_ptr<Driver> driver);

  // NAME=VALUE lines. May only be replaced while no handle is attached.
  const QStringList& params() const { return params_; }
  void setParams(const QStringList& lines);
  QString param(const QString& name) const;  // "" when missing

  // 0 means none. Attaching does not run the after-connect steps.
  void setHandle(intptr_t handle);
  intptr_t handle() const { return handle_; }

  bool connected() const { return session_ != nullptr; }
  // The session; opens one of its own (then runs afterConnect) when none is there.
  Session& session();
  // Closes every open query on this connection, then releases the session.
  void close();
  void closeDataSets();

  // Runs only when the connection opens a session of its own.
  std::function<void(Database&)> afterConnect;

  // The connection registered under an alias, matched without case; nullptr when none.
  static Database* find(const QString& alias);

 private:
  friend class Query;
  void addQuery(Query* query);
  void removeQuery(Query* query);

  QString alias_;
  std::shared_ptr<Driver> driver_;
  QStringList params_;
  intptr_t handle_ = 0;
  std::unique_ptr<Session> session_;
  std::vector<Query*> queries_;
};

}  // namespace data

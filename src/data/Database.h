#pragma once

#include "data/Driver.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace data {

class Query;

// The named connection the module's queries run on ("Data_Base"). It either wraps a session
// handle that the host attached, or opens a session of its own from its parameter list.
//
// One thread at a time runs statements on it: a statement started while another thread's runs, or
// while another thread holds a Lease, fails with DatabaseError instead of reaching the session.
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
  // Runs one statement on the session (see Session::execute), under the one-thread rule above.
  ResultSet execute(const QString& sql, const Parameters& params);
  // Closes every open query on this connection, then releases the session.
  void close();
  void closeDataSets();

  // One use of the connection by the calling thread, for as long as the object lives (uses nest);
  // throws DatabaseError when another thread uses the connection.
  class Use {
   public:
    explicit Use(Database& database);
    ~Use();
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    Database& database_;
  };

  // Gives the connection to the thread that makes it for as long as it lives: a long step run off
  // the user-interface thread keeps it between its statements, so nothing else slips in.
  class Lease {
   public:
    explicit Lease(Database& database);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

   private:
    Use use_;
    Database& database_;
  };
  // From any thread, while a Lease is held: stops the statement running under it and fails the
  // lease's next ones as interrupted. Without a lease it does nothing.
  void interrupt();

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
  std::atomic<Session*> liveSession_{nullptr};  // session_ as interrupt() may read it from any thread
  std::mutex queriesMutex_;                     // queries open and close on the lease's thread too
  std::vector<Query*> queries_;

  std::mutex useMutex_;
  std::thread::id user_;
  int uses_ = 0;
  int leases_ = 0;
  std::atomic<bool> interrupted_{false};
};

}  // namespace data

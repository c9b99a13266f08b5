/*
 * Holds a connection that is opened or attached only when session() first needs it, and that is
 * found by alias through a process-wide registry. Statements pass through execute(), which claims
 * the connection with a Use: a second thread is refused, not queued. A Lease keeps that claim
 * between statements and is what makes interrupt() effective. Changing the driver or the handle
 * goes through close(), which closes the open queries before it lets the session go.
 */
#include "data/Database.h"

#include "data/DatabaseError.h"
#include "data/Query.h"

#include <algorithm>

namespace data {

namespace {

std::vector<Database*>& registry() {
  static std::vector<Database*> databases;
  return databases;
}

}  // namespace

Database::Database(QString alias, std::shared_ptr<Driver> driver)
    : alias_(std::move(alias)), driver_(std::move(driver)) {
  registry().push_back(this);
}

Database::~Database() {
  close();
  // Queries that outlive their connection must not call back into it.
  for (Query* query : queries_) query->registeredOn_ = nullptr;
  auto& all = registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Database* Database::find(const QString& alias) {
  for (Database* database : registry()) {
    if (database->alias_.compare(alias, Qt::CaseInsensitive) == 0) return database;
  }
  return nullptr;
}

void Database::setDriver(std::shared_ptr<Driver> driver) {
  close();
  driver_ = std::move(driver);
}

void Database::setParams(const QStringList& lines) {
  if (handle_ != 0)
    throw DatabaseError("Cannot change the parameters of a connection with an attached handle");
  params_ = lines;
}

QString Database::param(const QString& name) const {
  for (const QString& line : params_) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) continue;
    // The split is at the first '=', so a value may itself contain one. The name is trimmed, the
    // value is returned as written.
    if (line.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0) return line.mid(equals + 1);
  }
  return {};
}

void Database::setHandle(intptr_t handle) {
  // Attaching the same handle again keeps the session and its open queries.
  if (handle == handle_) return;
  close();
  handle_ = handle;
}

Session& Database::session() {
  if (session_) return *session_;
  if (handle_ != 0) {
    session_ = driver_->attach(handle_);
    liveSession_ = session_.get();
    return *session_;
  }
  session_ = driver_->open(params_);
  liveSession_ = session_.get();
  // session_ is already set here, so a statement the callback runs on this connection finds it and
  // does not open a second session.
  if (afterConnect) {
    try {
      afterConnect(*this);
    } catch (...) {
      liveSession_ = nullptr;
      session_.reset();  // a connection whose set-up failed is not usable
      throw;
    }
  }
  return *session_;
}

ResultSet Database::execute(const QString& sql, const Parameters& params) {
  // Claimed before session(), which may open the connection. Uses by the same thread nest, so
  // statements run from afterConnect pass.
  const Use use(*this);
  if (interrupted_) throw DatabaseError("interrupted");
  return session().execute(sql, params);
}

Database::Use::Use(Database& database) : database_(database) {
  const std::lock_guard lock(database_.useMutex_);
  const std::thread::id caller = std::this_thread::get_id();
  // user_ means something only while uses_ is above 0; after the last use it still names the
  // previous thread.
  if (database_.uses_ > 0 && database_.user_ != caller)
    throw DatabaseError("The connection " + database_.alias_.toStdString() +
                        " is in use by a statement still running on another thread");
  database_.user_ = caller;
  ++database_.uses_;
}

Database::Use::~Use() {
  const std::lock_guard lock(database_.useMutex_);
  --database_.uses_;
}

// use_ is built first, so when another thread has the connection this throws before leases_ is
// raised.
Database::Lease::Lease(Database& database) : use_(database), database_(database) {
  const std::lock_guard lock(database_.useMutex_);
  ++database_.leases_;
}

Database::Lease::~Lease() {
  const std::lock_guard lock(database_.useMutex_);
  // An interruption ends with the step it was meant for.
  if (--database_.leases_ == 0) database_.interrupted_ = false;
}

void Database::interrupt() {
  const std::lock_guard lock(useMutex_);
  // Without this test the flag would stay set with no lease to clear it, and later statements
  // would fail as interrupted.
  if (leases_ == 0) return;
  interrupted_ = true;
  if (Session* session = liveSession_) session->interrupt();
}

void Database::closeDataSets() {
  // Closing takes each query off the list.
  std::vector<Query*> open;
  {
    // The lock covers only the copy: removeQuery() takes the same mutex and changes queries_, so
    // closing under the lock or while walking the list itself would deadlock or break the loop.
    const std::lock_guard lock(queriesMutex_);
    open = queries_;
  }
  for (Query* query : open) query->close();
}

void Database::close() {
  const Use use(*this);  // releasing a lent session unregisters the module from the host's connection
  closeDataSets();
  // Cleared before the session is destroyed, so a later interrupt() finds no dangling pointer.
  liveSession_ = nullptr;
  session_.reset();  // an attached handle is only released: the host owns it
}

void Database::addQuery(Query* query) {
  const std::lock_guard lock(queriesMutex_);
  if (std::find(queries_.begin(), queries_.end(), query) == queries_.end()) queries_.push_back(query);
}

void Database::removeQuery(Query* query) {
  const std::lock_guard lock(queriesMutex_);
  queries_.erase(std::remove(queries_.begin(), queries_.end(), query), queries_.end());
}

}  // namespace data

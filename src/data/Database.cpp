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
  if (handle_ != 0) throw DatabaseError("Cannot change the parameters of a connection with an attached handle");
  params_ = lines;
}

QString Database::param(const QString& name) const {
  for (const QString& line : params_) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) continue;
    if (line.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0) return line.mid(equals + 1);
  }
  return {};
}

void Database::setHandle(intptr_t handle) {
  if (handle == handle_) return;
  close();
  handle_ = handle;
}

Session& Database::session() {
  if (session_) return *session_;
  if (handle_ != 0) {
    session_ = driver_->attach(handle_);
    return *session_;
  }
  session_ = driver_->open(params_);
  if (afterConnect) {
    try {
      afterConnect(*this);
    } catch (...) {
      session_.reset();  // a connection whose set-up failed is not usable
      throw;
    }
  }
  return *session_;
}

void Database::closeDataSets() {
  for (Query* query : queries_) query->close();
}

void Database::close() {
  closeDataSets();
  session_.reset();  // an attached handle is only released: the host owns it
}

void Database::addQuery(Query* query) {
  if (std::find(queries_.begin(), queries_.end(), query) == queries_.end()) queries_.push_back(query);
}

void Database::removeQuery(Query* query) {
  queries_.erase(std::remove(queries_.begin(), queries_.end(), query), queries_.end());
}

}  // namespace data

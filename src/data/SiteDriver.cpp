/*
 * Hands each request to one of two drivers built up front: open() chooses by the form of the
 * server name, attach() by the handle kind set beforehand, as a bare address does not tell its
 * product.
 */
#include "data/SiteDriver.h"

#include "data/postgres/PostgresDriver.h"
#include "data/sqlite/SqliteDriver.h"

namespace data {

SiteDriver::SiteDriver()
    : sqlite_(std::make_unique<sqlite::SqliteDriver>(sqlite::SqliteDriver::ErpRoutines::Required)),
      postgres_(std::make_unique<postgres::PostgresDriver>()) {}

SiteDriver::~SiteDriver() = default;

std::unique_ptr<Session> SiteDriver::open(const QStringList& parameters) {
  return (postgres::PostgresDriver::isServerName(
              connectionParameter(parameters, QStringLiteral("SERVER NAME")))
              ? postgres_
              : sqlite_)
      ->open(parameters);
}

std::unique_ptr<Session> SiteDriver::attach(intptr_t handle) {
  return (handleKind_ == HandleKind::Postgres ? postgres_ : sqlite_)->attach(handle);
}

}  // namespace data

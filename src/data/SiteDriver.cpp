#include "data/SiteDriver.h"

#include "data/postgres/PostgresDriver.h"
#include "data/sqlite/SqliteDriver.h"

namespace data {

namespace {

QString serverName(const QStringList& lines) {
  for (const QString& line : lines) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq > 0 && line.left(eq).trimmed().compare(QLatin1String("SERVER NAME"), Qt::CaseInsensitive) == 0)
      return line.mid(eq + 1).trimmed();
  }
  return {};
}

}  // namespace

SiteDriver::SiteDriver()
    : sqlite_(std::make_unique<sqlite::SqliteDriver>(sqlite::SqliteDriver::ErpRoutines::Required)),
      postgres_(std::make_unique<postgres::PostgresDriver>()) {}

SiteDriver::~SiteDriver() = default;

std::unique_ptr<Session> SiteDriver::open(const QStringList& parameters) {
  return (postgres::PostgresDriver::isServerName(serverName(parameters)) ? postgres_ : sqlite_)
      ->open(parameters);
}

std::unique_ptr<Session> SiteDriver::attach(intptr_t handle) {
  return (handleKind_ == HandleKind::Postgres ? postgres_ : sqlite_)->attach(handle);
}

}  // namespace data

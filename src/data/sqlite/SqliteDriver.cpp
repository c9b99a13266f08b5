#include "data/sqlite/SqliteDriver.h"

#include "data/DatabaseError.h"
#include "data/sqlite/ConnectionSafety.h"
#include "data/sqlite/SqliteSession.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace data::sqlite {

namespace {

constexpr int kBusyTimeoutMs = 5000;
// The page cache of the module's own connection. SQLite's default 2 MB re-reads the same index and
// table pages from the file through a year's joins (a third of a summary's time went to reading);
// 8 MB keeps most of them. Not more: SQLite sizes its in-memory sort runs by the same setting, so a
// 16 MB cache costs the analytic year 45 MB of memory.
constexpr const char* kPageCache = "PRAGMA cache_size = -8192";

std::string osLogin() {
  if (const passwd* pw = getpwuid(geteuid())) return pw->pw_name;
  if (const char* user = std::getenv("USER")) return user;
  return {};
}

// Where the ERP routines come from; empty when there are none to load. A path given explicitly
// must load; the installed default is used only when it is there.
QString extensionPath(const QStringList& parameters) {
  QString path = connectionParameter(parameters, QStringLiteral("ERP EXTENSION"));
  if (!path.isEmpty()) return path;
  path = QString::fromLocal8Bit(qgetenv("DEMONSTRATIVO_ERP_EXTENSION"));
  if (!path.isEmpty()) return path;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path installed = program.parent_path() / ".." / "lib" / "demonstrativo" / "erp.so";
  return std::filesystem::exists(installed, error) ? QString::fromStdString(installed.string()) : QString();
}

void loadExtension(sqlite3* db, const QString& path) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
  char* message = nullptr;
  const int rc = sqlite3_load_extension(db, path.toLocal8Bit().constData(), "sqlite3_erp_init", &message);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  if (rc != SQLITE_OK) {
    const std::string text = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    throw DatabaseError("Cannot load the ERP routines from " + path.toStdString() + ": " + text);
  }
}

}  // namespace

std::unique_ptr<Session> SqliteDriver::open(const QStringList& parameters) {
  const QString file = connectionParameter(parameters, QStringLiteral("SERVER NAME"));
  if (file.isEmpty()) throw DatabaseError("No database file given (parameter SERVER NAME)");
  if (!QFileInfo(file).isFile()) throw DatabaseError("Database file not found: " + file.toStdString());

  const bool readOnly = connectionParameter(parameters, QStringLiteral("OPEN MODE"))
                            .compare(QLatin1String("READ ONLY"), Qt::CaseInsensitive) == 0;
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.toUtf8().constData(), &db,
                                 readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    throw DatabaseError("Cannot open database " + file.toStdString() + ": " + message);
  }
  try {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_exec(db, kPageCache, nullptr, nullptr, nullptr);
    // Opening is lazy in SQLite: read the schema now so a non-database file or a lock shows here.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
      throw DatabaseError("Cannot open database " + file.toStdString() + ": " + sqlite3_errmsg(db));
    }
    const QString extension = extensionPath(parameters);
    if (!extension.isEmpty()) loadExtension(db, extension);
  } catch (...) {
    sqlite3_close_v2(db);
    throw;
  }
  QString user = connectionParameter(parameters, QStringLiteral("USER NAME"));
  if (user.isEmpty()) user = QString::fromStdString(osLogin());
  auto session = std::make_unique<SqliteSession>(db, true, user.toUpper().toStdString());
  session->waitForLocksUpTo(kBusyTimeoutMs);
  guardStatements(db, readOnly);  // after the session's own set-up, which sets a PRAGMA
  return session;
}

std::unique_ptr<Session> SqliteDriver::attach(intptr_t handle) {
  if (handle == 0) throw DatabaseError("No database handle to attach");
  return std::make_unique<SqliteSession>(lentConnection(handle, erpRoutines_ == ErpRoutines::Required), false,
                                         QString::fromStdString(osLogin()).toUpper().toStdString());
}

}  // namespace data::sqlite

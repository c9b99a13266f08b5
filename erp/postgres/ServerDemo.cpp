/*
 * Loads demo rows into PostgreSQL by way of a scratch SQLite file. The scratch object owns both
 * the file and its connection, so it has to outlive the copy. Generation finishes before the
 * server transaction opens, which leaves only the schema, the rows and the indexes inside it.
 */
#include "postgres/ServerDemo.h"

#include "postgres/ServerCopy.h"
#include "postgres/ServerSchema.h"
#include "routines/ErpExtension.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace erp::server {

namespace {

// An embedded database in a temporary file, removed with the object.
class ScratchDatabase {
 public:
  ScratchDatabase() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dm-demo-XXXXXX").string();
    // mkstemp overwrites the X's in place, so the string then holds the real name; SQLite accepts
    // the empty file it leaves as an empty database.
    const int fd = mkstemp(pattern.data());
    if (fd < 0) throw std::runtime_error("demo data: cannot make a temporary file");
    close(fd);
    path_ = pattern;
    if (sqlite3_open(path_.c_str(), &db_) != SQLITE_OK)
      throw std::runtime_error("demo data: cannot open " + path_);
    char* message = nullptr;
    if (sqlite3_erp_init(db_, &message, nullptr) != SQLITE_OK) {
      // The message can still be null here, since a failed registration returns only a code.
      const std::string text = message ? message : "cannot register the ERP routines";
      sqlite3_free(message);
      throw std::runtime_error(text);
    }
    sqlite3_exec(db_, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;", nullptr, nullptr, nullptr);
  }
  ~ScratchDatabase() {
    // The connection closes before its file goes; the error_code overload keeps the removal from
    // throwing in a destructor.
    sqlite3_close(db_);
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  ScratchDatabase(const ScratchDatabase&) = delete;
  ScratchDatabase& operator=(const ScratchDatabase&) = delete;

  sqlite3* db() const { return db_; }

 private:
  std::string path_;
  sqlite3* db_ = nullptr;
};

bool hasErpSchema(PGconn* conn) {
  PGresult* result = PQexec(conn, "SELECT 1 FROM pg_namespace WHERE nspname = 'nalvo'");
  // A failed query counts as "not found".
  const bool found = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0;
  PQclear(result);
  return found;
}

}  // namespace

void writeDemo(PGconn* conn, const demo::Options& options, const demo::Progress& progress) {
  if (hasErpSchema(conn)) throw std::runtime_error("the database already has the ERP schema (NALVO)");
  const ScratchDatabase scratch;
  demo::generate(scratch.db(), options, progress);
  execute(conn, "BEGIN");
  try {
    createTables(conn);
    copyTables(scratch.db(), conn);
    createIndexes(conn);
    execute(conn, "COMMIT");
  } catch (...) {
    // Bypasses execute, whose exception would replace the one being passed on.
    PQclear(PQexec(conn, "ROLLBACK"));
    throw;
  }
  execute(conn, "ANALYZE");
}

}  // namespace erp::server

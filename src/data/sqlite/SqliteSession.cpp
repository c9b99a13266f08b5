/*
 * Runs Oracle-dialect statements on a SQLite connection and collects their rows. execute() looks
 * up a translation by SQL text and schema versions, since translating depends on which tables and
 * views exist, then prepares, binds and steps the resulting statements in order; a block runs
 * inside a savepoint. The session either owns its connection and closes it, or borrows the host's.
 * A borrowed connection carries a marker function whose destructor tells the session that the host
 * has closed it; execute() and the clean-up check that flag before touching the handle.
 */
#include "data/sqlite/SqliteSession.h"

#include "data/DatabaseError.h"
#include "data/DecimalNumbers.h"
#include "data/sqlite/ConnectionSafety.h"
#include "data/sqlite/OracleFunctions.h"
#include "data/sqlite/OracleTranslator.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>

#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace data::sqlite {

namespace {

std::string firstLine(const std::string& sql) {
  const size_t begin = sql.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  // When there is no further newline, find returns npos and the count stays far larger than the
  // text, so substr stops at its end.
  return sql.substr(begin, sql.find('\n', begin) - begin);
}

// Copies SQLite's message at once, so it must be called before any other call on the connection
// replaces it. The statements finalized and rolled back while the exception unwinds no longer
// affect the text.
[[noreturn]] void fail(sqlite3* db, const std::string& sql) {
  throw DatabaseError(std::string(sqlite3_errmsg(db)) + "\nin: " + firstLine(sql));
}

// Tables and views of the connection, looked up once per name and statement.
class RelationCache {
 public:
  explicit RelationCache(sqlite3* db) : db_(db) {}

  // Remembers misses as well as hits, so a name that is no relation is also queried only once. The
  // comparison ignores case because the name arrives in upper case while the schema keeps its own
  // spelling.
  bool operator()(const std::string& upperName) {
    auto found = known_.find(upperName);
    if (found != known_.end()) return found->second;
    static const char* const kSql =
        "SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE "
        "UNION ALL SELECT 1 FROM sqlite_temp_master WHERE type IN ('table','view') AND name = ?1 COLLATE "
        "NOCASE";
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, kSql, -1, &stmt, nullptr) != SQLITE_OK) fail(db_, kSql);
    sqlite3_bind_text(stmt, 1, upperName.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    // Finalized before the result is checked, so that the throw below leaves no statement open on
    // the connection.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail(db_, kSql);
    return known_[upperName] = rc == SQLITE_ROW;
  }

 private:
  sqlite3* db_;
  std::map<std::string, bool> known_;
};

// Read anew for every statement: no statement is kept prepared on a connection the host may close.
TranslationCache::SchemaStamp schemaStamp(sqlite3* db) {
  static const char* const kSql = "PRAGMA main.schema_version; PRAGMA temp.schema_version";
  std::vector<long long> versions;
  const auto collect = [](void* into, int, char** values, char**) {
    static_cast<std::vector<long long>*>(into)->push_back(values[0] ? std::atoll(values[0]) : 0);
    return 0;
  };
  if (sqlite3_exec(db, kSql, collect, &versions, nullptr) != SQLITE_OK || versions.size() != 2)
    fail(db, kSql);
  return {versions[0], versions[1]};
}

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

void bindValue(sqlite3_stmt* stmt, int index, const Variant& value) {
  switch (value.type()) {
    case Variant::Type::Empty:
    case Variant::Type::Null:
      sqlite3_bind_null(stmt, index);
      return;
    case Variant::Type::Int16:
    case Variant::Type::Int32:
    case Variant::Type::Int64:
    case Variant::Type::Byte:
    case Variant::Type::Word:
    case Variant::Type::Boolean:
      sqlite3_bind_int64(stmt, index, value.toInt64());
      return;
    case Variant::Type::Single:
    case Variant::Type::Double:
    case Variant::Type::Currency: {
      // Oracle compares a number with a text column by converting the text; SQLite converts the
      // number to text instead, and 12.0 becomes '12.0'. A whole number bound as an integer reads
      // '12', as the ERP's codes are written. ORA_MUL keeps divisions in floating point.
      const double number = value.toDouble();
      constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
      // 12.0 is bound as the integer 12, while 12.5 stays a double. The limit keeps the cast in
      // range; infinities fail it and NaN fails the equality, so both take the double branch.
      if (number == std::trunc(number) && std::fabs(number) < kExactIntegers) {
        sqlite3_bind_int64(stmt, index, static_cast<sqlite3_int64>(number));
      } else {
        sqlite3_bind_double(stmt, index, number);
      }
      return;
    }
    case Variant::Type::Date:
      // A date stays a double even when its value is whole, unlike the numbers above.
      sqlite3_bind_double(stmt, index, value.toDouble());
      return;
    case Variant::Type::Text: {
      // Oracle stores an empty string as NULL.
      const QByteArray utf8 = value.toString().toUtf8();
      if (utf8.isEmpty()) {
        sqlite3_bind_null(stmt, index);
      } else {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed
        // before the statement is stepped.
        sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
      }
      return;
    }
    case Variant::Type::Blob: {
      const QByteArray bytes = value.toBytes();
      sqlite3_bind_blob(stmt, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
      return;
    }
  }
}

// Parameter values by upper-case name; the translator writes every :name in upper case.
void bindAll(sqlite3_stmt* stmt, const Parameters& params) {
  // A name used several times in a statement shares one index, so it is bound once. A parameter
  // without a matching name stays unbound, which SQLite reads as NULL.
  const int count = sqlite3_bind_parameter_count(stmt);
  for (int i = 1; i <= count; ++i) {
    const char* name = sqlite3_bind_parameter_name(stmt, i);
    if (!name) continue;
    // The name comes back with its leading colon, which is skipped here.
    const QString wanted = QString::fromUtf8(name + 1);
    for (const auto& [paramName, value] : params) {
      if (paramName.compare(wanted, Qt::CaseInsensitive) == 0) {
        bindValue(stmt, i, value);
        break;
      }
    }
  }
}

bool isDateColumn(sqlite3_stmt* stmt, int column) {
  // The declared type is known only for a result column taken straight from a table column; for an
  // expression it is null, and appendColumn relies on the value's subtype instead.
  const char* declared = sqlite3_column_decltype(stmt, column);
  return declared && (sqlite3_stricmp(declared, "DATE") == 0 || sqlite3_stricmp(declared, "DATETIME") == 0 ||
                      sqlite3_stricmp(declared, "TIMESTAMP") == 0);
}

// Packs one column of the current row; a date column (by its declared type) is found once per statement.
void appendColumn(RowStore& rows, sqlite3_stmt* stmt, int column, bool dateColumn) {
  sqlite3_value* value = sqlite3_column_value(stmt, column);
  const int type = sqlite3_value_type(value);
  const bool date = dateColumn || sqlite3_value_subtype(value) == kDateSubtype;
  switch (type) {
    case SQLITE_NULL:
      rows.appendCell(Variant::null());
      return;
    case SQLITE_INTEGER: {
      const sqlite3_int64 n = sqlite3_value_int64(value);
      if (date) {
        rows.appendCell(Variant::date(static_cast<double>(n)));
      } else if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) {
        rows.appendCell(Variant::int32(static_cast<int32_t>(n)));
      } else {
        rows.appendCell(Variant::int64(n));
      }
      return;
    }
    case SQLITE_FLOAT: {
      const double number = sqlite3_value_double(value);
      // An infinity stored in a column or left by SQLite's own arithmetic would print as a figure.
      if (!date && !isOracleNumber(number)) {
        throw DatabaseError(numberError(number) + " in column " + sqlite3_column_name(stmt, column));
      }
      rows.appendCell(date ? Variant::date(number) : Variant::real(number));
      return;
    }
    case SQLITE_TEXT:
      // Text in a date column is passed on as text; only numeric values become dates.
      rows.appendText(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                      static_cast<size_t>(sqlite3_value_bytes(value)));
      return;
    default:
      // QByteArray copies the bytes, since SQLite's buffer does not outlive the next step.
      rows.appendCell(Variant::bytes(
          QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value))));
  }
}

}  // namespace

namespace {

constexpr char kLentMark[] = "DM_LENT_CONNECTION";

// SQLite calls this when the marker function is destroyed: when the host closes the connection,
// when releaseLent removes the marker, or when registering it fails. In the last case the open
// flag is already false, so releaseLent does nothing.
void lentConnectionClosed(void* state) { static_cast<SqliteSession::LentConnection*>(state)->open = false; }

}  // namespace

SqliteSession::SqliteSession(sqlite3* db, bool owned, const std::string& userName) : db_(db), owned_(owned) {
  try {
    secureConnection(db_);
    if (!owned_) {
      lent_ = std::make_unique<LentConnection>();
      const int rc = sqlite3_create_function_v2(
          db_, kLentMark, 0, SQLITE_UTF8, lent_.get(), [](sqlite3_context*, int, sqlite3_value**) {}, nullptr,
          nullptr, lentConnectionClosed);
      if (rc != SQLITE_OK) fail(db_, kLentMark);
    }
    registerOracleFunctions(db_, userName);
  } catch (...) {
    // The destructor does not run for a constructor that throws, so the clean-up is repeated here.
    // An owned handle therefore belongs to the session from the call on, and the caller must not
    // close it after a failure.
    if (owned_) sqlite3_close_v2(db_);
    if (lent_) releaseLent();
    throw;
  }
}

SqliteSession::~SqliteSession() {
  if (owned_) {
    sqlite3_close_v2(db_);
  } else {
    releaseLent();
  }
}

void SqliteSession::releaseLent() {
  // The host's connection outlives the module: nothing on it may point into the module's code.
  if (!lent_->open) return;
  // Reached only while the host's connection is open; after its closing db_ dangles and SQLite has
  // already dropped the functions.
  unregisterOracleFunctions(db_);
  // Registering the name with null callbacks deletes the marker, which runs lentConnectionClosed;
  // lent_ must still exist at this point.
  sqlite3_create_function_v2(db_, kLentMark, 0, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
}

ResultSet SqliteSession::execute(const QString& sql, const Parameters& params) {
  // Comes before schemaStamp, which would otherwise use a handle the host has already closed.
  if (lent_ && !lent_->open) throw hostClosedConnection();
  const std::shared_ptr<const Translation> translated =
      translations_.find(sql.toStdString(), schemaStamp(db_), [this, &sql] {
        // Lives for one translation only, so its answers cannot go stale. The translator holds it
        // by reference and is a temporary that is gone before it.
        RelationCache relations(db_);
        return OracleTranslator([&relations](const std::string& name) { return relations(name); })
            .translate(sql.toStdString());
      });
  const Translation& translation = *translated;

  // A block is one unit, as on Oracle: when a statement fails, the ones before it are undone.
  if (translation.block &&
      sqlite3_exec(db_, "SAVEPOINT oracle_block", nullptr, nullptr, nullptr) != SQLITE_OK) {
    fail(db_, "SAVEPOINT oracle_block");
  }
  ResultSet result;
  try {
    for (const std::string& text : translation.statements) {
      sqlite3_stmt* raw = nullptr;
      if (sqlite3_prepare_v2(db_, text.c_str(), static_cast<int>(text.size()), &raw, nullptr) != SQLITE_OK) {
        fail(db_, text);
      }
      Statement stmt(raw);
      // Every statement of a block is given the full parameter set and picks out the names it
      // uses.
      bindAll(stmt.get(), params);
      const int columns = sqlite3_column_count(stmt.get());
      std::vector<bool> dateColumns(static_cast<size_t>(columns));
      for (int c = 0; c < columns; ++c) dateColumns[static_cast<size_t>(c)] = isDateColumn(stmt.get(), c);
      if (!translation.block) {
        for (int c = 0; c < columns; ++c)
          result.columns << QString::fromUtf8(sqlite3_column_name(stmt.get(), c));
      }
      int rc;
      while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        // A block returns no rows, but its statements are still stepped to the end, because a
        // procedure call is a SELECT that takes effect only when it runs.
        if (translation.block) continue;
        result.rows.beginRow();
        for (int c = 0; c < columns; ++c) appendColumn(result.rows, stmt.get(), c, dateColumns[static_cast<size_t>(c)]);
        result.rows.endRow();
      }
      if (rc != SQLITE_DONE) fail(db_, text);
      // A read-only statement leaves sqlite3_changes at the previous count. Without the test, a
      // block that deletes 3 rows and then runs a plain SELECT would report 6.
      if (sqlite3_stmt_readonly(stmt.get()) == 0) result.rowsAffected += sqlite3_changes(db_);
    }
  } catch (...) {
    if (translation.block) {
      // ROLLBACK TO undoes the work but keeps the savepoint open, so RELEASE must follow to remove
      // it. Unwinding has already finalized the failed statement.
      sqlite3_exec(db_, "ROLLBACK TO oracle_block; RELEASE oracle_block", nullptr, nullptr, nullptr);
    }
    throw;
  }
  // Releasing the outermost savepoint commits; that can fail (a locked database) and must be said.
  if (translation.block &&
      sqlite3_exec(db_, "RELEASE oracle_block", nullptr, nullptr, nullptr) != SQLITE_OK) {
    // Copied before the rollback below, which would overwrite the connection's error message.
    const std::string message = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK TO oracle_block; RELEASE oracle_block", nullptr, nullptr, nullptr);
    throw DatabaseError(message + "\nin: " + firstLine(sql.toStdString()));
  }
  return result;
}

}  // namespace data::sqlite

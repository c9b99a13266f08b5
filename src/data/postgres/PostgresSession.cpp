#include "data/postgres/PostgresSession.h"

#include "data/DatabaseError.h"
#include "data/postgres/PostgresValues.h"
#include "data/postgres/ReadOnlyStatements.h"
#include "data/sqlite/OracleTranslator.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data::postgres {

namespace {

struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

std::string firstLine(const std::string& sql) {
  const size_t begin = sql.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  return sql.substr(begin, sql.find('\n', begin) - begin);
}

// The server's own words: its primary message, or libpq's when the connection itself failed.
std::string serverMessage(PGconn* conn, const PGresult* result) {
  if (PQstatus(conn) == CONNECTION_BAD) {
    std::string text = PQerrorMessage(conn);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return "Lost the connection to the database server: " + text;
  }
  const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  if (primary) return primary;
  std::string text = PQerrorMessage(conn);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// The parameter the server could not give a type, from "could not determine data type of parameter $n".
std::optional<size_t> untypedParameter(const PGresult* result) {
  const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
  const char* message = PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
  // indeterminate_datatype, ambiguous_parameter
  if (!state || !message || (std::string_view(state) != "42P18" && std::string_view(state) != "42P08"))
    return std::nullopt;
  const char* dollar = std::strrchr(message, '$');
  if (!dollar) return std::nullopt;
  const long number = std::strtol(dollar + 1, nullptr, 10);
  if (number < 1) return std::nullopt;
  return static_cast<size_t>(number - 1);
}

using RowSink = std::function<void(const PGresult* row)>;

void runPlain(PGconn* conn, const std::string& sql);

// Sends the statement in libpq's single-row mode and hands each row to `eachRow` as it arrives;
// returns the result that ends it (the columns and no rows, the command's status, or the error).
Result streamed(PGconn* conn, const std::string& sql, const std::vector<Oid>& types,
                const std::vector<const char*>& texts, const std::vector<int>& lengths,
                const std::vector<int>& formats, const RowSink& eachRow) {
  if (!PQsendQueryParams(conn, sql.c_str(), static_cast<int>(types.size()), types.data(), texts.data(),
                         lengths.data(), formats.data(), 0))
    return Result();
  PQsetSingleRowMode(conn);
  Result last;
  std::exception_ptr failure;
  // Every result is read, even after a failure, so the connection is ready for the next statement.
  while (PGresult* next = PQgetResult(conn)) {
    Result piece(next);
    if (PQresultStatus(next) != PGRES_SINGLE_TUPLE) {
      if (!last) last = std::move(piece);
    } else if (!failure) {
      try {
        eachRow(next);
      } catch (...) {
        failure = std::current_exception();
      }
    }
  }
  if (failure) std::rethrow_exception(failure);
  return last;
}

// Runs one statement. With `eachRow` the rows go to it one at a time as they arrive, so a large
// result is never held whole by libpq beside the caller's packed copy.
Result run(PGconn* conn, const std::string& sql, const std::vector<BoundValue>& values,
           const RowSink& eachRow = {}) {
  std::vector<Oid> types;
  std::vector<const char*> texts;
  std::vector<int> lengths;
  std::vector<int> formats;
  for (const BoundValue& value : values) {
    types.push_back(value.type);
    texts.push_back(value.null ? nullptr : value.bytes.constData());
    lengths.push_back(static_cast<int>(value.bytes.size()));
    formats.push_back(value.binary ? 1 : 0);
  }
  // Inside a transaction (a snapshot, a block, the host's) a failed statement would end it: a
  // statement that may be sent again runs under a savepoint, and a failure leaves the transaction
  // as it was before the statement.
  const bool guarded = PQtransactionStatus(conn) == PQTRANS_INTRANS &&
                       std::find(types.begin(), types.end(), oid::Unknown) != types.end();
  for (;;) {
    if (guarded) runPlain(conn, "SAVEPOINT dm_statement");
    Result result = eachRow
                        ? streamed(conn, sql, types, texts, lengths, formats, eachRow)
                        : Result(PQexecParams(conn, sql.c_str(), static_cast<int>(values.size()),
                                              types.data(), texts.data(), lengths.data(), formats.data(), 0));
    const ExecStatusType status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
      if (guarded) runPlain(conn, "RELEASE SAVEPOINT dm_statement");
      return result;
    }
    const std::string message = serverMessage(conn, result.get());
    if (guarded) {
      runPlain(conn, "ROLLBACK TO SAVEPOINT dm_statement");
      runPlain(conn, "RELEASE SAVEPOINT dm_statement");
    }
    // Text and nulls go untyped, so the server reads them as the column they meet, as Oracle does;
    // where nothing gives them a type (":p IS NULL") they are text. The statement failed before it
    // ran (no row came), so it is simply sent again.
    const std::optional<size_t> untyped = untypedParameter(result.get());
    if (!untyped || *untyped >= types.size() || types[*untyped] != oid::Unknown)
      throw DatabaseError(message + "\nin: " + firstLine(sql));
    types[*untyped] = oid::Text;
  }
}

void runPlain(PGconn* conn, const std::string& sql) { run(conn, sql, {}); }

// "1234,5", "-0,25": a number written with the decimal comma of the session's settings.
bool decimalCommaNumber(const QByteArray& text) {
  const QByteArray trimmed = text.trimmed();
  const qsizetype comma = trimmed.indexOf(',');
  if (comma < 0 || trimmed.indexOf(',', comma + 1) >= 0) return false;
  qsizetype digits = 0;
  for (qsizetype i = 0; i < trimmed.size(); ++i) {
    const char c = trimmed[i];
    if (c >= '0' && c <= '9')
      ++digits;
    else if (i != comma && !(i == 0 && (c == '-' || c == '+')))
      return false;
  }
  return digits > 0;
}

bool isNumberType(Oid type, Oid numberDomain) {
  return type == oid::Numeric || type == oid::Int2 || type == oid::Int4 || type == oid::Int8 ||
         type == oid::Float4 || type == oid::Float8 || (numberDomain != 0 && type == numberDomain);
}

// Oracle reads text bound to a number with the session's decimal separator, so a value the module
// binds as "1234,5" (as it writes numbers) reaches a NUMBER column as 1234.5; the server reads only a
// point. When a text value reads as a number with a decimal comma, the server is asked which types it
// gives the statement's parameters (without running it), and the values it takes as numbers get a
// point. Inside a transaction (a block, a snapshot, the host's) under a savepoint: a statement the
// server cannot describe would otherwise end the transaction.
void readDecimalCommas(PGconn* conn, const std::string& sql, std::vector<BoundValue>& values,
                       Oid numberDomain) {
  std::vector<size_t> candidates;
  for (size_t i = 0; i < values.size(); ++i) {
    if (!values[i].null && values[i].type == oid::Unknown && decimalCommaNumber(values[i].bytes))
      candidates.push_back(i);
  }
  const PGTransactionStatusType status = PQtransactionStatus(conn);
  if (candidates.empty() || (status != PQTRANS_IDLE && status != PQTRANS_INTRANS)) return;
  const bool inTransaction = status == PQTRANS_INTRANS;
  if (inTransaction) runPlain(conn, "SAVEPOINT dm_describe");
  std::vector<Oid> types;
  for (const BoundValue& value : values) types.push_back(value.type);
  const Result prepared(PQprepare(conn, "", sql.c_str(), static_cast<int>(types.size()), types.data()));
  const Result described(PQresultStatus(prepared.get()) == PGRES_COMMAND_OK ? PQdescribePrepared(conn, "")
                                                                            : nullptr);
  // The run itself reports a statement that cannot be described.
  if (described && PQresultStatus(described.get()) == PGRES_COMMAND_OK) {
    for (const size_t i : candidates) {
      if (static_cast<int>(i) < PQnparams(described.get()) &&
          isNumberType(PQparamtype(described.get(), static_cast<int>(i)), numberDomain))
        values[i].bytes = values[i].bytes.trimmed().replace(',', '.');
    }
  }
  if (inTransaction) {
    runPlain(conn, "ROLLBACK TO SAVEPOINT dm_describe");
    runPlain(conn, "RELEASE SAVEPOINT dm_describe");
  }
}

std::string single(PGconn* conn, const std::string& sql) {
  const Result result = run(conn, sql, {});
  return PQntuples(result.get()) > 0 && !PQgetisnull(result.get(), 0, 0) ? PQgetvalue(result.get(), 0, 0)
                                                                         : std::string();
}

// Oracle folds unquoted names to upper case, the server to lower case: a name in lower case only
// was unquoted and reads as Oracle would give it; a quoted "Data" stays as written.
QString columnName(const char* name) {
  const QString text = QString::fromUtf8(name);
  return text == text.toLower() ? text.toUpper() : text;
}

Variant boundParameter(const Parameters& params, const std::string& upperName) {
  const QString wanted = QString::fromStdString(upperName);
  for (const auto& [name, value] : params) {
    if (name.compare(wanted, Qt::CaseInsensitive) == 0) return value;
  }
  return Variant::null();  // as an unbound parameter on Oracle
}

}  // namespace

PostgresSession::PostgresSession(pg_conn* conn, bool owned, Access access)
    : conn_(conn), owned_(owned), readOnly_(access == Access::ReadOnly) {
  try {
    if (PQstatus(conn_) != CONNECTION_OK) throw DatabaseError("The database server connection is not open");
    if (!owned_) {
      lentSocket_.emplace(conn_);
      if (const char* encoding = PQparameterStatus(conn_, "client_encoding")) hostEncoding_ = encoding;
    }
    useUtf8();
    if (single(conn_, "SELECT count(*) FROM pg_extension WHERE extname = 'orafce'") != "1") {
      throw DatabaseError(
          "The database has no orafce extension (Oracle's functions for PostgreSQL): CREATE EXTENSION "
          "orafce");
    }
    if (single(conn_, "SELECT count(*) FROM pg_namespace WHERE nspname = 'nalvo'") != "1")
      throw DatabaseError("The database has no ERP schema (NALVO)");
    runPlain(conn_,
             "SELECT pg_catalog.set_config('search_path', 'oracle, public, pg_catalog', false), "
             "pg_catalog.set_config('DateStyle', 'ISO, DMY', false), "
             "pg_catalog.set_config('IntervalStyle', 'postgres', false)");
    if (readOnly_) runPlain(conn_, "SET default_transaction_read_only = on");
    oracleDate_ = static_cast<uint32_t>(
        std::strtoul(single(conn_, "SELECT 'oracle.date'::regtype::oid").c_str(), nullptr, 10));
    numberDomain_ = static_cast<uint32_t>(
        std::strtoul(single(conn_, "SELECT to_regtype('public.number')::oid").c_str(), nullptr, 10));
    cancel_ = PQgetCancel(conn_);
  } catch (...) {
    if (owned_)
      PQfinish(conn_);
    else
      restoreHostEncoding();
    throw;
  }
}

PostgresSession::~PostgresSession() {
  PQfreeCancel(cancel_);
  if (owned_)
    PQfinish(conn_);
  else
    restoreHostEncoding();
}

void PostgresSession::restoreHostEncoding() {
  // The host may have closed its connection first: then there is nothing left to put back.
  if (hostEncoding_.empty() || !lentSocket_->stillOpen()) return;
  const char* now = PQparameterStatus(conn_, "client_encoding");
  if (now == nullptr || hostEncoding_ != now) PQsetClientEncoding(conn_, hostEncoding_.c_str());
}

void PostgresSession::requireOpen() const {
  if (lentSocket_ && !lentSocket_->stillOpen()) throw hostClosedConnection();
}

void PostgresSession::useUtf8() {
  const char* encoding = PQparameterStatus(conn_, "client_encoding");
  if (encoding != nullptr && std::string_view(encoding) == "UTF8") return;
  if (PQsetClientEncoding(conn_, "UTF8") != 0)
    throw DatabaseError("Cannot read the server's text as UTF-8: " + serverMessage(conn_, nullptr));
}

void PostgresSession::interrupt() {
  // The request goes on a connection of its own; a statement that has already ended ignores it.
  char error[256];
  PQcancel(cancel_, error, sizeof error);
}

bool PostgresSession::isRelation(const std::string& upperName) {
  const Result result = run(conn_,
                            "SELECT 1 FROM pg_catalog.pg_class WHERE relname = lower($1) AND relkind IN "
                            "('r', 'v', 'm', 'p', 'f')",
                            {boundValue(Variant::text(QString::fromStdString(upperName)), oracleDate_)});
  return PQntuples(result.get()) > 0;
}

ResultSet PostgresSession::execute(const QString& sql, const Parameters& params) {
  requireOpen();
  useUtf8();
  std::map<std::string, bool> relations;  // looked up once per name and statement
  const sqlite::Translation translation =
      sqlite::OracleTranslator(
          [this, &relations](const std::string& name) {
            auto found = relations.find(name);
            return found != relations.end() ? found->second : (relations[name] = isRelation(name));
          },
          sqlite::Target::Postgres)
          .translate(sql.toStdString());

  if (readOnly_)
    for (const std::string& statement : translation.statements) refuseOutsideReach(statement);
  std::vector<std::vector<BoundValue>> values(translation.statements.size());
  for (size_t s = 0; s < translation.statements.size(); ++s) {
    for (const std::string& name : translation.bindNames[s])
      values[s].push_back(boundValue(boundParameter(params, name), oracleDate_));
    readDecimalCommas(conn_, translation.statements[s], values[s], numberDomain_);
  }

  // A block is one unit, as on Oracle: when a statement fails, the ones before it are undone. A
  // read-only session's statement runs where nothing can commit a change, not even a DO block.
  // Inside a transaction (a snapshot, the host's) it is a savepoint, so the transaction goes on.
  const bool transaction = (translation.block || readOnly_) && !translation.statements.empty();
  const bool nested = PQtransactionStatus(conn_) != PQTRANS_IDLE;
  if (transaction)
    runPlain(conn_, nested ? "SAVEPOINT oracle_block" : readOnly_ ? "BEGIN TRANSACTION READ ONLY" : "BEGIN");
  ResultSet result;
  try {
    for (size_t s = 0; s < translation.statements.size(); ++s) {
      // A block's statements return no rows; a query's rows are packed as they arrive.
      const Result last = run(
          conn_, translation.statements[s], values[s],
          translation.block ? RowSink() : [&result, this](const PGresult* row) {
            const int columns = PQnfields(row);
            result.rows.beginRow();
            for (int c = 0; c < columns; ++c) {
              result.rows.appendCell(PQgetisnull(row, 0, c)
                                         ? Variant::null()
                                         : columnValue(PQgetvalue(row, 0, c), PQgetlength(row, 0, c),
                                                       PQftype(row, c), oracleDate_));
            }
            result.rows.endRow();
          });
      if (PQresultStatus(last.get()) == PGRES_COMMAND_OK)
        result.rowsAffected += std::atoll(PQcmdTuples(last.get()));
      if (translation.block) continue;
      for (int c = 0; c < PQnfields(last.get()); ++c) result.columns << columnName(PQfname(last.get(), c));
    }
  } catch (...) {
    if (transaction && PQtransactionStatus(conn_) != PQTRANS_UNKNOWN)
      PQclear(PQexec(
          conn_, nested ? "ROLLBACK TO SAVEPOINT oracle_block; RELEASE SAVEPOINT oracle_block" : "ROLLBACK"));
    throw;
  }
  if (transaction) runPlain(conn_, nested ? "RELEASE SAVEPOINT oracle_block" : "COMMIT");
  return result;
}

void PostgresSession::beginSnapshot() {
  // Repeatable read: every statement of the transaction reads the state its first one saw. Not read
  // only: the IN-clause lists are rows the run writes.
  ownSnapshot_ = PQtransactionStatus(conn_) == PQTRANS_IDLE;
  runPlain(conn_, ownSnapshot_ ? "BEGIN ISOLATION LEVEL REPEATABLE READ" : "SAVEPOINT dm_snapshot");
}

void PostgresSession::endSnapshot(bool keep) {
  if (!ownSnapshot_) {
    if (!keep) runPlain(conn_, "ROLLBACK TO SAVEPOINT dm_snapshot");
    runPlain(conn_, "RELEASE SAVEPOINT dm_snapshot");
    return;
  }
  // COMMIT of a transaction a failed statement ended rolls back without an error: that is no commit.
  const bool failed = PQtransactionStatus(conn_) != PQTRANS_INTRANS;
  runPlain(conn_, keep && !failed ? "COMMIT" : "ROLLBACK");
  if (keep && failed) throw DatabaseError("The statements' transaction failed and was rolled back");
}

}  // namespace data::postgres

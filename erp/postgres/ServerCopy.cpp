/*
 * Copies the demo data from SQLite into PostgreSQL by streaming each table through COPY in text
 * format. The server's catalogue decides what is copied: serverTables lists tables and columns,
 * and copyTables builds from that list both the SELECT on SQLite and the COPY on the server, in
 * the same column order. Each value is turned into COPY text by its SQLite storage type, with day
 * numbers becoming timestamps where the server column is a date. Rows collect in a buffer that is
 * sent in chunks. Failures surface as std::runtime_error, and no transaction is opened here, so
 * keeping or dropping the tables already copied is up to the caller.
 */
#include "postgres/ServerCopy.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace erp::server {

namespace {

// A threshold rather than a limit: the buffer is sent once a finished row brings it to this size,
// so it can exceed it by almost one row.
constexpr size_t kChunk = 1 << 20;  // bytes sent to the server at a time

struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

struct StatementDeleter {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// PQerrorMessage describes the latest operation on the connection, so call this before issuing
// anything else on it.
[[noreturn]] void serverFailure(PGconn* conn, const std::string& what) {
  throw std::runtime_error(what + ": " + PQerrorMessage(conn));
}

// Accepts only statements that return rows. A null result from PQexec also ends in the exception,
// since libpq reports it as a fatal error.
Result query(PGconn* conn, const char* sql) {
  Result result(PQexec(conn, sql));
  if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) serverFailure(conn, sql);
  return result;
}

struct Column {
  std::string name;
  // Set when the server type's name contains "date" or "timestamp"; the SQLite value is then read
  // as a day number.
  bool date = false;
  bool bytes = false;
};

struct Table {
  std::string schema, name;
  std::vector<Column> columns;
};

// The server's ERP tables with their columns in order; the sessions' own rows (tables ending in
// _sessao) are no ERP data.
std::vector<Table> serverTables(PGconn* conn) {
  // Only ordinary tables qualify, without system or dropped columns. The backslash makes the
  // underscore in the LIKE pattern literal instead of a wildcard.
  const Result rows =
      query(conn,
            "SELECT n.nspname, c.relname, a.attname, format_type(a.atttypid, NULL) "
            "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
            "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
            "WHERE c.relkind = 'r' AND n.nspname LIKE 'nalvo%' AND c.relname NOT LIKE '%\\_sessao' "
            "ORDER BY n.nspname, c.relname, a.attnum");
  std::vector<Table> tables;
  for (int r = 0; r < PQntuples(rows.get()); ++r) {
    const std::string schema = PQgetvalue(rows.get(), r, 0), name = PQgetvalue(rows.get(), r, 1);
    // The ORDER BY keeps a table's columns on adjacent rows, so comparing with the last table is
    // enough to detect a new one.
    if (tables.empty() || tables.back().schema != schema || tables.back().name != name)
      tables.push_back({schema, name, {}});
    const std::string type = PQgetvalue(rows.get(), r, 3);
    tables.back().columns.push_back(
        {PQgetvalue(rows.get(), r, 2),
         type.find("date") != std::string::npos || type.find("timestamp") != std::string::npos,
         type == "bytea" || type == "blob"});
  }
  return tables;
}

// Appends a day count as "YYYY-MM-DD HH:MM:SS": 45658.5 becomes "2025-01-01 12:00:00". Flooring
// keeps the time of day positive for days before the epoch too, so -0.25 is 18:00 on 29/12/1899.
void appendDate(std::string& out, double days) {
  // Day 0 is 30/12/1899; civil date from the day count (Howard Hinnant's algorithm).
  const double whole = std::floor(days);
  // Rounding can give the full 86400 just before midnight; the division in the next line then
  // carries it into the day, which is why the remainder is taken only afterwards.
  long long seconds = std::llround((days - whole) * 86400.0);
  long long z = static_cast<long long>(whole) + seconds / 86400 - 25569 + 719468;  // days since 0000-03-01
  seconds %= 86400;
  // An era is 400 years, or 146097 days; the adjustment makes the division round down for negative
  // day counts.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0, which puts the leap day at the end of the year; January and
  // February therefore add one to the year below.
  const long long mp = (5 * doy + 2) / 153;
  const long long day = doy - (153 * mp + 2) / 5 + 1;
  const long long month = mp < 10 ? mp + 3 : mp - 9;
  const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  char text[96];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", year, month, day,
                seconds / 3600, seconds / 60 % 60, seconds % 60);
  out += text;
}

// Escapes the characters that COPY text gives a meaning: tab separates columns, newline ends a row
// and backslash starts an escape. A text that is literally \N is thus sent as \\N and not taken
// for a null.
void appendText(std::string& out, const unsigned char* text, int size) {
  for (int i = 0; i < size; ++i) {
    const char c = static_cast<char>(text[i]);
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
}

// Goes by the type stored in each value, since SQLite does not tie a column to one type.
void appendValue(std::string& out, sqlite3_stmt* stmt, int c, const Column& column) {
  static const char kHex[] = "0123456789abcdef";
  switch (sqlite3_column_type(stmt, c)) {
    case SQLITE_NULL:
      // The null marker keeps nulls apart from empty strings, which are sent as nothing between
      // two tabs.
      out += "\\N";
      return;
    case SQLITE_INTEGER:
      if (column.date) return appendDate(out, static_cast<double>(sqlite3_column_int64(stmt, c)));
      out += std::to_string(sqlite3_column_int64(stmt, c));
      return;
    case SQLITE_FLOAT: {
      if (column.date) return appendDate(out, sqlite3_column_double(stmt, c));
      char number[64];
      // Gives the shortest digits that read back as the same double, with a decimal point whatever
      // the locale.
      const auto end = std::to_chars(number, number + sizeof number, sqlite3_column_double(stmt, c)).ptr;
      out.append(number, end);
      return;
    }
    case SQLITE_BLOB: {
      const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, c));
      // Emits two backslashes and an x; COPY reduces them to \x, the prefix of bytea hex input.
      // Bytes 1F A0 are sent as \\x1fa0.
      out += "\\\\x";
      for (int i = 0; i < sqlite3_column_bytes(stmt, c); ++i) {
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
      }
      return;
    }
    default:
      appendText(out, sqlite3_column_text(stmt, c), sqlite3_column_bytes(stmt, c));
  }
}

// Expects a blocking connection already in COPY mode; anything but 1 counts as failure. Clearing
// the buffer lets the caller go on filling it.
void send(PGconn* conn, std::string& buffer) {
  if (PQputCopyData(conn, buffer.data(), static_cast<int>(buffer.size())) != 1) serverFailure(conn, "COPY");
  buffer.clear();
}

}  // namespace

void copyTables(sqlite3* from, PGconn* to, const std::function<void(long long rows)>& progress) {
  long long copied = 0;
  for (const Table& table : serverTables(to)) {
    std::string select = "SELECT ";
    std::string copy = "COPY " + table.schema + "." + table.name + " (";
    for (size_t c = 0; c < table.columns.size(); ++c) {
      select += (c ? ", " : "") + table.columns[c].name;
      copy += (c ? ", " : "") + table.columns[c].name;
    }
    // The schema is left out on the SQLite side, where tables are known by their bare name.
    select += " FROM " + table.name;
    copy += ") FROM STDIN";
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(from, select.c_str(), -1, &raw, nullptr) != SQLITE_OK)
      throw std::runtime_error(select + ": " + sqlite3_errmsg(from));
    // Takes ownership at once, so the statement is finalized on every way out, exceptions
    // included.
    const Statement rows(raw);
    if (PQresultStatus(Result(PQexec(to, copy.c_str())).get()) != PGRES_COPY_IN) serverFailure(to, copy);
    std::string buffer;
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
      for (size_t c = 0; c < table.columns.size(); ++c) {
        if (c) buffer += '\t';
        appendValue(buffer, rows.get(), static_cast<int>(c), table.columns[c]);
      }
      buffer += '\n';
      if (buffer.size() >= kChunk) send(to, buffer);
      // Counts across all tables, and counts even without a callback because the increment comes
      // first.
      if (++copied % 100000 == 0 && progress) progress(copied);
    }
    const bool read = rc == SQLITE_DONE;
    if (!buffer.empty() && read) send(to, buffer);
    // A non-null message makes the server abort the COPY, so a read error in SQLite does not leave
    // a partly filled table behind.
    if (PQputCopyEnd(to, read ? nullptr : sqlite3_errmsg(from)) != 1) serverFailure(to, copy);
    // The outcome of the COPY arrives only here, including rows the server rejected. Results must
    // then be drained until null before the connection accepts the next table's command.
    const Result done(PQgetResult(to));
    if (PQresultStatus(done.get()) != PGRES_COMMAND_OK) serverFailure(to, copy);
    while (PGresult* rest = PQgetResult(to)) PQclear(rest);
    if (!read) throw std::runtime_error(select + ": " + sqlite3_errmsg(from));
  }
  // Reports the final total, which is seldom a multiple of 100000; with nothing to copy it reports
  // 0.
  if (progress) progress(copied);
}

}  // namespace erp::server

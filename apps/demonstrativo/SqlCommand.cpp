// demonstrativo sql: runs one Oracle-dialect statement through the module's database layer and
// prints the rows as CSV.
#include "Commands.h"
#include "CsvRows.h"
#include "ModuleLocation.h"

#include "data/DataModule_Library.h"
#include "data/DatabaseError.h"
#include "data/Formats.h"
#include "data/Query.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

const char kUsage[] =
    "usage: demonstrativo sql --db FILE|URL [--write] [--param NAME=VALUE]... STATEMENT\n"
    "\n"
    "Runs one Oracle-dialect statement (a query, DML or a BEGIN ... END; block) on the SQLite database\n"
    "FILE and prints the rows as CSV (header line with the column names). The database is opened\n"
    "read-only: statements that would change it (DML on its tables, schema changes, PRAGMAs that set\n"
    "a value, VACUUM) or reach another file (ATTACH) are refused; the session's temporary tables\n"
    "stay writable. A date column prints as dd/mm/yyyy; an expression over dates (MIN, MAX, date\n"
    "arithmetic) has no declared type in the embedded database and prints its day number (day 0 is\n"
    "30/12/1899): wrap it in TO_CHAR(expression, 'dd/mm/yyyy') to read it as a date.\n"
    "A text cell starting with =, +, -, @, a tab or a carriage return is written quoted with a single\n"
    "quote in front (\"'=A1\"), so that a spreadsheet opens it as text, not as a formula.\n"
    "A PostgreSQL URL (postgresql://...) or service (service=NAME) runs it on that server database\n"
    "(with orafce) instead, in read-only transactions unless --write is given; the password comes\n"
    "from libpq's password file or service file, never from the command line.\n"
    "  --db FILE|URL        the database file (never created) or server\n"
    "  --write              open the database read-write and let the statement change it\n"
    "  --param NAME=VALUE   binds :NAME; dd/mm/yyyy binds a date, a number a floating-point value,\n"
    "                       anything else text (repeatable)\n";

// Message and usage go to stderr, so the standard output holds nothing but rows. The returned 1 is
// the exit status, so the parser can write return usageError(...).
int usageError(const QString& message) {
  std::fprintf(stderr, "demonstrativo sql: %s\n%s", qPrintable(message), kUsage);
  return 1;
}

// The whole text has to be a number. from_chars ignores the locale and takes only a point as
// decimal sign: "1.5" gives 1.5, while "1,5" stops at the comma, leaves characters unread and
// gives nullopt. A leading space or plus sign, or a value out of double's range, gives nullopt
// too, and bind then falls back to text.
std::optional<double> plainNumber(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  double value = 0;
  const auto res = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
  if (bytes.isEmpty() || res.ec != std::errc() || res.ptr != bytes.constData() + bytes.size())
    return std::nullopt;
  return value;
}

// The order of the tests decides the type. "01/03/2026" binds as a date; "1/3/2026" is not ten
// characters long, so it falls to plainNumber, which stops at the first slash, and it binds as
// text. "12" binds as the floating-point 12. The length is tested before value[2] and value[5] are
// read, which keeps the indexes in range.
void bind(data::Query& query, const QString& name, const QString& value) {
  if (auto date = data::Formats::parseDate(value);
      date && value.size() == 10 && value[2] == QLatin1Char('/') && value[5] == QLatin1Char('/')) {
    query.setDateTime(name, *date);
  } else if (auto number = plainNumber(value)) {
    query.setFloat(name, *number);
  } else {
    query.setString(name, value);
  }
}

// Where the standard output goes, for a message: the file or device it was sent to.
std::string standardOutputName() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/fd/1", path, sizeof path - 1);
  // readlink does not terminate the string, so its length delimits the path. A failed call gives
  // -1 and the generic name.
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string("the standard output");
}

// The rows on the standard output, all of them or an error: a full disk or a failing device must
// not pass for a complete output. A file is synced, so its disk has taken the rows.
void writeOutput(const QByteArray& bytes) {
  struct stat target {};
  // Pipes and terminals do not support fsync and would report an error, so only a regular file is
  // synced. A failed fstat counts as not a file.
  const bool file = fstat(STDOUT_FILENO, &target) == 0 && S_ISREG(target.st_mode);
  // The order matters: fflush hands the stdio buffer to the system, and only then can fsync push
  // those bytes to the disk. The first step that fails ends the chain and raises the error.
  if (std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout) !=
          static_cast<size_t>(bytes.size()) ||
      std::fflush(stdout) != 0 || (file && fsync(STDOUT_FILENO) != 0)) {
    throw std::runtime_error("cannot write the rows to " + standardOutputName() + ": " +
                             std::strerror(errno));
  }
}

}  // namespace

// Takes the arguments after the command name. Returns 0 after help or a statement that ran and 1
// for a usage error; database and output failures leave as exceptions.
int runSql(const QStringList& args) {
  QString file;
  bool writable = false;
  QStringList params;
  QString statement;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == QLatin1String("--write")) {
      if (writable) return usageError("--write is given more than once; give it once");
      writable = true;
    } else if (arg == QLatin1String("--db") || arg == QLatin1String("--param")) {
      if (i + 1 >= args.size()) return usageError("missing value after an option");
      // The next argument is taken as the value whatever it looks like, so "--db --write" names a
      // file "--write". Advancing i keeps the value from being parsed again as an option.
      const QString& value = args[++i];
      if (arg == QLatin1String("--db")) {
        if (!file.isEmpty()) return usageError("--db is given more than once; give it once");
        file = value;
      } else if (value.indexOf(QLatin1Char('=')) > 0) {
        // The equals sign must not come first: "=5" and "5" are refused, while "X=" passes and
        // binds an empty value.
        params << value;
      } else {
        return usageError("--param needs NAME=VALUE, not '" + value + "'");
      }
    } else if (arg.startsWith(QLatin1String("--"))) {
      // A statement that begins with an SQL "--" comment ends up here too.
      return usageError("unknown option " + arg);
    } else if (!statement.isEmpty()) {
      return usageError("give the statement as one argument");
    } else {
      statement = arg;
    }
  }
  if (file.isEmpty()) return usageError("--db FILE|URL is required");
  if (statement.trimmed().isEmpty()) return usageError("no statement given");

  // The module's own connection, with its after-connect steps (national-language set-up, the
  // default company), as the module opens it when no host session was handed over.
  data::TDataModule_Library module;
  QStringList parameters = toolConnectionParameters(file);
  // The read-only entry has to join the list before setParams hands it to the connection.
  if (!writable) parameters << QStringLiteral("OPEN MODE=READ ONLY");
  module.Database1.setParams(parameters);
  data::Query query;
  query.setSql(statement.split(QLatin1Char('\n')));
  for (const QString& param : params) {
    // Only the first equals sign separates: "F=A=B" binds A=B to F. The parser has already made
    // sure that eq is at least 1.
    const qsizetype eq = param.indexOf(QLatin1Char('='));
    bind(query, param.left(eq), param.mid(eq + 1));
  }
  try {
    query.open();  // throws on failure; main reports it and exits 1 before anything is printed
  } catch (const data::DatabaseError& error) {
    const QString text = QString::fromUtf8(error.what());
    // Refusals are recognised by their message text, from SQLite's authorizer, a read-only SQLite
    // file or a PostgreSQL read-only transaction. The match is case-sensitive and in English; a
    // message worded otherwise is passed on without the hint.
    const bool refused = text.contains(QLatin1String("not authorized")) ||
                         text.contains(QLatin1String("authorization denied")) ||
                         text.contains(QLatin1String("readonly")) ||
                         text.contains(QLatin1String("read-only transaction"));
    // With --write the hint would be pointless, and other errors have nothing to do with the mode,
    // so both go on unchanged.
    if (writable || !refused) throw;
    throw data::DatabaseError(
        error.what() + std::string("\n(the database is open read-only; --write lets a statement change it)"));
  }

  // A statement without result columns reports its count on stderr and leaves the standard output
  // empty. A query that finds no rows still has field names and goes on to the CSV.
  if (query.fieldNames().isEmpty()) {
    std::fprintf(stderr, "%lld row(s) affected\n", static_cast<long long>(query.rowsAffected()));
    return 0;
  }
  // The CSV is built in full before the first byte is written, so an error while building it
  // prints nothing.
  writeOutput(queryRowsCsv(query).toUtf8());
  return 0;
}

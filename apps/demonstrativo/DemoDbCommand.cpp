#include "CommandOptions.h"
#include "Commands.h"
#include "OutputFiles.h"

#include "data/postgres/PostgresDriver.h"
#include "demo/Generator.h"
#include "postgres/ServerDemo.h"
#include "routines/ErpExtension.h"

#include <libpq-fe.h>

#include <QFile>
#include <QString>

#include <unistd.h>

#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

const char* const kUsage =
    "usage: demonstrativo demo-db --out FILE|URL [--items N] [--seed S]\n"
    "\n"
    "Writes a demo ERP database (SQLite) with N invoice items (1 to 10000000, default 20000) generated\n"
    "from seed S (default 1); the same N and S always give the same database. FILE must not exist yet.\n"
    "A PostgreSQL URL (postgresql://...) or service (service=NAME) writes the same data into that\n"
    "database of a server with orafce instead; the database must not have the ERP schema yet.\n";

struct DemoDbOptions {
  QString out;
  erp::demo::Options generator;
};

// Beyond what a demonstration needs, and what the generator can hold in memory.
constexpr long long kMostItems = 10'000'000;

DemoDbOptions parse(const QStringList& args) {
  DemoDbOptions options;
  command_options::GivenOptions given;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& option = args[i];
    if (i + 1 >= args.size()) throw std::runtime_error("missing value after " + option.toStdString());
    const QString& value = args[++i];
    given.emplace_back(option, value);
    if (option == QLatin1String("--out"))
      options.out = value;
    else if (option == QLatin1String("--items"))
      options.generator.items = command_options::wholeNumber(option, value, 1, kMostItems);
    else if (option == QLatin1String("--seed"))
      options.generator.seed = static_cast<std::uint64_t>(
          command_options::wholeNumber(option, value, 1, std::numeric_limits<long long>::max()));
    else
      throw std::runtime_error("unknown option " + option.toStdString());
  }
  command_options::refuseRepeated(given);
  if (options.out.isEmpty()) throw std::runtime_error("--out FILE is required");
  return options;
}

// The items written so far, rewritten in place on a terminal for a large database; nothing when
// stderr is a file or a pipe, where the carriage returns would only pile up.
erp::demo::Progress itemsProgress(long long items) {
  const bool talkative = items >= 200000 && isatty(STDERR_FILENO);
  return [talkative](long long done, long long total) {
    if (!talkative) return;
    std::fprintf(stderr, "\rinvoice items: %lld of %lld", done, total);
    if (done == total) std::fprintf(stderr, "\n");
  };
}

// Builds the database in a file beside FILE and renames it at the end, so a failed or interrupted
// run leaves neither a half-written FILE nor the file beside it.
void writeDemoDatabase(const DemoDbOptions& options) {
  if (QFile::exists(options.out)) throw std::runtime_error(options.out.toStdString() + " already exists");
  OutputFile output(QStringLiteral("--out"), options.out);
  output.check({});
  const QString temporary = output.beginWriting();
  sqlite3* db = nullptr;
  const QByteArray path = QFile::encodeName(temporary);
  try {
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
      throw std::runtime_error(std::string("cannot create ") + path.constData() + ": " + sqlite3_errmsg(db));
    char* message = nullptr;
    if (sqlite3_erp_init(db, &message, nullptr) != SQLITE_OK) {
      std::string text = message ? message : "cannot register the ERP routines";
      sqlite3_free(message);
      throw std::runtime_error(text);
    }
    // Nothing to recover if the program stops half-way: the temporary file is simply rebuilt.
    sqlite3_exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;", nullptr, nullptr, nullptr);
    erp::demo::generate(db, options.generator, itemsProgress(options.generator.items));
    if (sqlite3_close(db) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    db = nullptr;
    output.commit();
  } catch (...) {
    sqlite3_close(db);
    throw;
  }
}

// The same rows on a server, copied in one transaction: a failed run leaves the database as it was.
void writeServerDemo(const DemoDbOptions& options) {
  PGconn* conn = PQconnectdb(options.out.toUtf8().constData());
  try {
    if (PQstatus(conn) != CONNECTION_OK)
      throw std::runtime_error(std::string("cannot connect to the database server: ") + PQerrorMessage(conn));
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);  // "already exists, skipping"
    erp::server::writeDemo(conn, options.generator, itemsProgress(options.generator.items));
  } catch (...) {
    PQfinish(conn);
    throw;
  }
  PQfinish(conn);
}

}  // namespace

int runDemoDb(const QStringList& args) {
  if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  DemoDbOptions options;
  try {
    options = parse(args);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "demonstrativo demo-db: %s\n%s", e.what(), kUsage);
    return 1;
  }
  // A failure past the options is no misuse: main reports it without the usage text.
  if (data::postgres::PostgresDriver::isServerName(options.out))
    writeServerDemo(options);
  else
    writeDemoDatabase(options);
  return 0;
}

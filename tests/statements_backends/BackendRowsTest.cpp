#include "cli/ToolRun.h"
#include "statements_layouts/PdfText.h"
#include "support/PrivateServer.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <string>

namespace {

// The same demo data (20,000 invoice items) in an embedded database file and on a private server.
struct Statement {
  const char* report;
  const char* type;
  QStringList filters;
  const char* from = "01/12/2026";  // December, or the whole year
};

class BackendRowsTest : public ::testing::TestWithParam<Statement> {
 protected:
  static void SetUpTestSuite() {
    folder_ = new QTemporaryDir;
    file_ = folder_->filePath(QStringLiteral("demo.db"));
    test::PrivateServer& server = test::PrivateServer::shared();
    // The server's role carries the login's name, so USER reads the same on both databases; the
    // tool finds its password in libpq's password file.
    const std::string login = getpwuid(geteuid())->pw_name;
    server.run("postgres", "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '" + login +
                               "') THEN CREATE ROLE \"" + login +
                               "\" LOGIN; END IF; END $$;"
                               "ALTER ROLE \"" +
                               login + "\" PASSWORD 'demo-senha'; GRANT postgres TO \"" + login + "\"");
    server.createDatabase("demo");
    url_ = QString::fromStdString("postgresql:///demo?host=" + server.socketFolder().string() +
                                  "&user=" + login);
    QFile passwords(folder_->filePath(QStringLiteral("pgpass")));
    ASSERT_TRUE(passwords.open(QIODevice::WriteOnly));
    passwords.write(("*:*:demo:" + login + ":demo-senha\n").c_str());
    passwords.close();
    passwords.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    environment_ = new QProcessEnvironment(cli::headlessEnvironment());
    environment_->insert(QStringLiteral("PGPASSFILE"), passwords.fileName());
    for (const QString& out : {file_, url_}) {
      const cli::Outcome made = cli::tool({"demo-db", "--out", out, "--items", "20000"}, *environment_);
      ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    }
  }
  static void TearDownTestSuite() {
    delete environment_;
    delete folder_;
  }

  // Prints the statement over one database; returns the rows file and the PDF's text.
  static std::pair<QString, QString> render(const QString& db, const QString& name) {
    const Statement& statement = GetParam();
    const QString pdf = folder_->filePath(name + ".pdf"), rows = folder_->filePath(name + ".csv");
    const cli::Outcome run =
        cli::tool(QStringList{"render", "--db", db, "--report", statement.report, "--type", statement.type,
                              "--empresa", "1", "--almoxarifado", "1", "--de", statement.from, "--ate",
                              "31/12/2026", "--out", pdf, "--rows", rows} +
                      statement.filters,
                  *environment_);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile file(rows);
    file.open(QIODevice::ReadOnly);
    return {QString::fromUtf8(file.readAll()), pdfText(pdf)};
  }

  static QTemporaryDir* folder_;
  static QString file_;
  static QString url_;
  static QProcessEnvironment* environment_;
};

QTemporaryDir* BackendRowsTest::folder_ = nullptr;
QString BackendRowsTest::file_;
QString BackendRowsTest::url_;
QProcessEnvironment* BackendRowsTest::environment_ = nullptr;

QStringList csvFields(const QString& line) {
  QStringList fields(QString{});
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (quoted && c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
      fields.back() += c;
      ++i;
    } else if (c == QLatin1Char('"')) {
      quoted = !quoted;
    } else if (c == QLatin1Char(',') && !quoted) {
      fields << QString();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// One cell as both databases must agree on it. The embedded database keeps no type for an
// expression over dates and prints its day number; the server knows it is a date. Amounts are
// decimals on the server and doubles carried to 15 digits on the embedded database: they agree to
// 14 significant digits, and are compared to 12 so that a figure on a rounding tie at the 14th
// (an agent's unit cost of 97497.2105454545…) reads the same on both.
QString comparable(const QString& cell) {
  bool number = false;
  const double value = cell.toDouble(&number);
  if (!number) return cell;
  if (!cell.contains(QLatin1Char('.')) && value > -200000 && value < 200000 && std::abs(value) > 365 * 50)
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(value)).toString(QStringLiteral("dd/MM/yyyy"));
  return QString::number(value, 'g', 12);
}

// Rows per query, each row's cells made comparable, in the order the query gave them: every query
// is in a total order, the same on both databases.
QStringList comparableRows(const QString& csv) {
  QStringList sections;
  for (const QString& section : csv.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
    QStringList lines = section.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines) {
      QStringList cells = csvFields(line);
      for (QString& cell : cells) cell = comparable(cell);
      line = cells.join(QLatin1Char('|'));
    }
    sections << lines.join(QLatin1Char('\n'));
  }
  return sections;
}

QStringList pageLines(const QString& text) {
  QStringList lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    if (!line.contains(QStringLiteral("Emissão:"))) lines << line;  // the print time
  }
  return lines;
}

TEST_P(BackendRowsTest, PrintsTheSameFiguresOnTheServerAsOnTheEmbeddedDatabase) {
  const auto [sqliteRows, sqlitePages] = render(file_, QStringLiteral("sqlite"));
  const auto [serverRows, serverPages] = render(url_, QStringLiteral("server"));
  ASSERT_FALSE(sqliteRows.isEmpty());
  EXPECT_EQ(comparableRows(serverRows).join("\n\n").toStdString(),
            comparableRows(sqliteRows).join("\n\n").toStdString());
  EXPECT_EQ(pageLines(serverPages).join('\n').toStdString(), pageLines(sqlitePages).join('\n').toStdString());
}

// The billing analytic of the year holds rows that tie on every printed key (one product for two
// customers of an agent and day).
INSTANTIATE_TEST_SUITE_P(
    EveryType, BackendRowsTest,
    ::testing::Values(Statement{"novo", "analitico", {"--agrupar-data"}}, Statement{"novo", "analitico", {}},
                      Statement{"novo", "sintetico", {}}, Statement{"novo", "cliente", {}},
                      Statement{"faturamento", "analitico", {}},
                      Statement{"faturamento", "analitico", {}, "01/01/2026"},
                      Statement{"faturamento", "sintetico", {}}, Statement{"faturamento", "cliente", {}},
                      Statement{"faturamento", "resumo", {}}, Statement{"tessal", "analitico", {}},
                      Statement{"tessal", "sintetico", {}}, Statement{"tessal", "cliente", {}}),
    [](const auto& type) {
      return std::string(type.param.report) + "_" + type.param.type +
             (type.param.filters.isEmpty() ? "" : "_por_data") +
             (QString::fromLatin1(type.param.from).startsWith(QLatin1String("01/01")) ? "_ano" : "");
    });

}  // namespace

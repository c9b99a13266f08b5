// `demonstrativo render --xlsx`: the workbook read back as a spreadsheet program reads it and set
// against the PDF of the same run, for every report kind of the three statements.
#include "BillingTestDatabase.h"
#include "PdfText.h"
#include "RenderTool.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// The sheets of a workbook as openpyxl reads them.
QJsonObject readWorkbook(const QString& path) {
  QProcess reader;
  reader.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral(DM_SOURCE_DIR "/tests/statements_layouts/workbook_cells.py"), path});
  EXPECT_TRUE(reader.waitForFinished(60000));
  EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

QJsonObject sheetNamed(const QJsonObject& book, const QString& name) {
  for (const QJsonValue sheet : book[QStringLiteral("sheets")].toArray())
    if (sheet[QStringLiteral("name")].toString() == name) return sheet.toObject();
  ADD_FAILURE() << "no sheet " << name.toStdString();
  return {};
}

// A number as the statement prints it: the decimals of the cell's format, "." grouping thousands
// and "," before the decimals; a percentage times 100.
QString printed(double value, const QString& format) {
  const bool percent = format.endsWith(QLatin1Char('%'));
  const qsizetype point = format.indexOf(QLatin1Char('.'));
  const int decimals =
      point < 0
          ? 0
          : static_cast<int>(format.count(QLatin1Char('0')) - format.left(point).count(QLatin1Char('0')));
  QString text =
      QLocale(QLocale::Portuguese, QLocale::Brazil).toString(percent ? value * 100 : value, 'f', decimals);
  if (!format.contains(QLatin1Char(','))) text.remove(QLatin1Char('.'));
  if (format.startsWith(QStringLiteral("00"))) text = text.rightJustified(format.size(), QLatin1Char('0'));
  return text;
}

QString shown(const QJsonValue& cell) {
  const QString type = cell[QStringLiteral("type")].toString();
  if (type == QLatin1String("number"))
    return printed(cell[QStringLiteral("value")].toDouble(), cell[QStringLiteral("format")].toString());
  return cell[QStringLiteral("value")].toVariant().toString();
}

// The figures of a line in their order: the words that are numbers ("1.234,500", "-3", "12,34 %").
QStringList figures(const QString& line) {
  static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d{3})*(,\\d+)?%?$"));
  QStringList found;
  for (QString word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (!number.match(word).hasMatch()) continue;
    if (word.endsWith(QLatin1Char('%'))) word.chop(1);
    found << word;
  }
  return found;
}

QString rowText(const QJsonValue& row) {
  QStringList texts;
  for (const QJsonValue cell : row[QStringLiteral("cells")].toArray()) texts << shown(cell);
  return texts.join(QLatin1Char(' '));
}

// The figures of every row (of a sheet) or line (of the PDF) that prints any, sorted.
std::vector<QStringList> figureLines(const QStringList& lines) {
  std::vector<QStringList> found;
  for (const QString& line : lines) {
    QString joined = line;
    joined.replace(QStringLiteral(" %"), QStringLiteral("%"));
    const QStringList f = figures(joined);
    if (!f.isEmpty()) found.push_back(f);
  }
  std::sort(found.begin(), found.end());
  return found;
}

class StatementWorkbook : public RenderCommand {
 protected:
  struct Printed {
    QString pdfText;
    QJsonObject workbook;
  };

  Printed renderBoth(const QStringList& options) {
    const QString pdf = dir.filePath(QStringLiteral("w.pdf"));
    const QString xlsx = dir.filePath(QStringLiteral("w.xlsx"));
    QFile::remove(pdf);
    QFile::remove(xlsx);
    const CommandRun run = render(options + QStringList{"--out", pdf, "--xlsx", xlsx});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    return {pdfText(pdf), readWorkbook(xlsx)};
  }
};

struct Kind {
  const char* report;
  QStringList options;
};

TEST_F(StatementWorkbook, HoldsEveryFigureThePdfOfTheSameRunPrints) {
  const Kind kinds[] = {
      {"novo", {"--type", "analitico"}},
      {"novo", {"--type", "analitico", "--agrupar-data"}},
      {"novo", {"--type", "sintetico"}},
      {"novo", {"--type", "cliente"}},
  };
  writeDatabase({QStringLiteral("agrupar_data"), QStringLiteral("devolucao")});
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.options.join(' ').toStdString());
    const Printed both = renderBoth(QStringList{"--db", db, "--report", kind.report, "--empresa", "1", "--de",
                                                "01/03/2026", "--ate", "31/03/2026", "--almoxarifado", "1"} +
                                    kind.options);
    const QJsonObject sheet = sheetNamed(both.workbook, QStringLiteral("Demonstrativo"));
    QStringList rows;
    for (const QJsonValue row : sheet[QStringLiteral("rows")].toArray()) rows << rowText(row);
    QStringList lines = both.pdfText.split(QLatin1Char('\n'));
    ASSERT_EQ(both.pdfText.count(QLatin1Char('\f')), 1) << "one page";
    const auto sheetFigures = figureLines(rows);
    const auto pdfFigures = figureLines(lines);
    EXPECT_EQ(sheetFigures, pdfFigures) << qPrintable(rows.join('\n')) << "\n----\n"
                                        << qPrintable(both.pdfText);
  }
}

}  // namespace

// `demonstrativo render --xlsx`: the workbook read back as a spreadsheet program reads it and set
// against the PDF of the same run, for every report kind of the three statements.
#include "BillingTestDatabase.h"
#include "PdfText.h"
#include "RenderTool.h"
#include "forms/SheetValue.h"
#include "forms/StatementWorkbook.h"
#include "statements/billing/BillingStatement.h"
#include "statements/billing/layouts/BillingRun.h"
#include "statements/common/RequisicaoInicial.h"
#include "support/ScriptedInteraction.h"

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
               {QStringLiteral(DM_SOURCE_DIR "/tests/support/workbook_cells.py"), path});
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

// A report kind over the fixtures that print its sections: returns, date groups, summaries.
struct Kind {
  const char* report;
  QStringList fixtures;
  QStringList options;
};

const Kind kKinds[] = {
    {"novo", {"devolucao"}, {"--type", "analitico"}},
    {"novo", {"devolucao"}, {"--type", "analitico", "--agrupar-data"}},
    {"novo", {"agrupar_data"}, {"--type", "analitico", "--agrupar-data"}},
    {"novo", {"devolucao"}, {"--type", "sintetico"}},
    {"novo", {"devolucao"}, {"--type", "cliente"}},
    {"faturamento", {"vendas", "devolucoes"}, {"--type", "analitico"}},
    {"faturamento", {"vendas", "devolucoes"}, {"--type", "sintetico"}},
    {"faturamento", {"vendas", "devolucoes"}, {"--type", "cliente"}},
    {"faturamento", {"vendas", "devolucoes"}, {"--type", "resumo"}},
    {"tessal", {"vendas", "custo_compra"}, {"--type", "analitico"}},
    {"tessal", {"vendas", "custo_compra"}, {"--type", "sintetico"}},
    {"tessal", {"vendas", "custo_compra"}, {"--type", "cliente"}},
};

TEST_F(StatementWorkbook, HoldsEveryFigureThePdfOfTheSameRunPrints) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE((QString::fromLatin1(kind.report) + ' ' + kind.options.join(' ')).toStdString());
    QFile::remove(db);
    if (QLatin1String(kind.report) == QLatin1String("novo")) {
      writeDatabase(kind.fixtures);
    } else {
      writeDatabase(*billingtest::billingDatabase(kind.fixtures));
    }
    const Printed both = renderBoth(QStringList{"--db", db, "--report", kind.report, "--empresa", "1", "--de",
                                                "01/03/2026", "--ate", "31/03/2026", "--almoxarifado", "1"} +
                                    kind.options);
    const QJsonObject sheet = sheetNamed(both.workbook, QStringLiteral("Demonstrativo"));
    QStringList rows;
    for (const QJsonValue row : sheet[QStringLiteral("rows")].toArray()) rows << rowText(row);
    ASSERT_EQ(both.pdfText.count(QLatin1Char('\f')), 1) << "one page";
    // The page footer (user, print time, page number) is not part of the statement's sheet.
    QStringList lines = both.pdfText.split(QLatin1Char('\n'));
    lines.removeIf([](const QString& line) { return line.contains(QStringLiteral("Emissão:")); });
    EXPECT_EQ(figureLines(rows), figureLines(lines)) << qPrintable(rows.join('\n')) << "\n----\n"
                                                     << qPrintable(both.pdfText);
  }
}

QJsonValue rowStarting(const QJsonObject& sheet, const QString& caption) {
  for (const QJsonValue row : sheet[QStringLiteral("rows")].toArray())
    if (shown(row[QStringLiteral("cells")][0]) == caption) return row;
  ADD_FAILURE() << "no row " << caption.toStdString();
  return {};
}

// Two sales of one product on two billing dates, grouped by date and customer.
TEST_F(StatementWorkbook, KeepsNumbersDatesOutlineAndPrintingOfTheStatement) {
  writeDatabase({QStringLiteral("agrupar_data")});
  const Printed both =
      renderBoth({"--db", db, "--report", "novo", "--empresa", "1", "--de", "01/03/2026", "--ate",
                  "31/03/2026", "--almoxarifado", "1", "--type", "analitico", "--agrupar-data"});
  const QJsonObject sheet = sheetNamed(both.workbook, QStringLiteral("Demonstrativo"));
  // One row heads the columns, above the first group: the group headers' own heading lines are not
  // frozen with it. Below it no figure is left as text (the first column holds codes and captions).
  const QJsonValue headingRow = rowStarting(sheet, QStringLiteral("Produto"));
  const int headings = headingRow[QStringLiteral("row")].toInt();
  EXPECT_TRUE(rowText(headingRow).startsWith(QStringLiteral("Produto Qtde Peso Preço Venda Prazo Médio")))
      << qPrintable(rowText(headingRow));
  EXPECT_TRUE(headingRow[QStringLiteral("cells")][1][QStringLiteral("bold")].toBool());
  EXPECT_LT(headings, rowStarting(sheet, QStringLiteral("Data Faturamento:"))[QStringLiteral("row")].toInt());
  int dates = 0;
  for (const QJsonValue row : sheet[QStringLiteral("rows")].toArray()) {
    if (row[QStringLiteral("row")].toInt() <= headings) continue;
    for (const QJsonValue cell : row[QStringLiteral("cells")].toArray()) {
      if (cell[QStringLiteral("type")] == QLatin1String("text") &&
          cell[QStringLiteral("column")].toInt() > 0) {
        EXPECT_TRUE(figures(cell[QStringLiteral("value")].toString()).isEmpty() ||
                    cell[QStringLiteral("value")].toString().contains(QLatin1Char(' ')))
            << qPrintable(rowText(row));
      }
      if (cell[QStringLiteral("type")] == QLatin1String("date")) ++dates;
    }
  }
  EXPECT_EQ(dates, 2);  // both dates' captions, on the same sheet below the headings
  EXPECT_EQ(rowStarting(sheet, QStringLiteral("Data Faturamento:"))[QStringLiteral("cells")][1]
                .toObject()[QStringLiteral("type")],
            QStringLiteral("date"));
  // Details inside the customer inside the date; totals bold, one level out per group.
  const struct {
    const char* caption;
    int level;
    bool bold;
  } outline[] = {{"9", 2, false}, {"Total:", 1, true}, {"Total Data:", 0, true}, {"Total Líquido:", 0, true}};
  for (const auto& o : outline) {
    SCOPED_TRACE(o.caption);
    const QJsonValue row = rowStarting(sheet, QString::fromUtf8(o.caption));
    EXPECT_EQ(row[QStringLiteral("level")].toInt(), o.level);
    EXPECT_EQ(row[QStringLiteral("cells")][1][QStringLiteral("bold")].toBool(), o.bold)
        << qPrintable(rowText(row));
  }
  EXPECT_EQ(sheet[QStringLiteral("freeze")].toString(), QStringLiteral("A%1").arg(headings + 2));
  EXPECT_TRUE(
      sheet[QStringLiteral("filter")].toString().startsWith(QStringLiteral("A%1:").arg(headings + 1)));
  EXPECT_TRUE(sheet[QStringLiteral("landscape")].toBool());
  EXPECT_TRUE(sheet[QStringLiteral("fitToPage")].toBool());
  EXPECT_EQ(sheet[QStringLiteral("fitHeight")].toInt(), 0);

  // The flat sheet: one row per detail line with its date (a date) and customer.
  const QJsonArray data =
      sheetNamed(both.workbook, QStringLiteral("Dados"))[QStringLiteral("rows")].toArray();
  ASSERT_EQ(data.size(), 3);
  EXPECT_TRUE(rowText(data[0]).startsWith(QStringLiteral("Data Faturamento Cliente Produto Qtde Peso")))
      << qPrintable(rowText(data[0]));
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(data[i][QStringLiteral("cells")][0][QStringLiteral("type")], QStringLiteral("date"));
    EXPECT_EQ(data[i][QStringLiteral("cells")][1][QStringLiteral("value")],
              QStringLiteral("Cliente: 1 - BOM"));
  }
  EXPECT_EQ(data[1][QStringLiteral("cells")][0][QStringLiteral("value")],
            QStringLiteral("10/03/2026 00:00:00"));
  EXPECT_EQ(data[2][QStringLiteral("cells")][0][QStringLiteral("value")],
            QStringLiteral("11/03/2026 00:00:00"));
}

// The product summary's code is text in its query: the sheet holds the number the page shows.
TEST_F(StatementWorkbook, WritesTheCodesOfTheProductSummaryAsTheNumbersTheyPrint) {
  writeDatabase({QStringLiteral("agrupar_data")});
  const Printed both =
      renderBoth({"--db", db, "--report", "novo", "--empresa", "1", "--de", "01/03/2026", "--ate",
                  "31/03/2026", "--almoxarifado", "1", "--type", "analitico", "--agrupar-data"});
  const QJsonArray rows =
      sheetNamed(both.workbook, QStringLiteral("Demonstrativo"))[QStringLiteral("rows")].toArray();
  const auto summary = std::find_if(rows.begin(), rows.end(), [](const QJsonValue& row) {
    return shown(row[QStringLiteral("cells")][0]) == QLatin1String("Resumo por Produto");
  });
  ASSERT_NE(summary, rows.end()) << qPrintable(QJsonDocument(rows).toJson());
  int codes = 0;
  for (auto row = summary; row != rows.end(); ++row) {
    const QJsonValue code = (*row)[QStringLiteral("cells")][0];
    if (code[QStringLiteral("column")].toInt() != 0 || !(*row)[QStringLiteral("cells")][1].isObject() ||
        shown(code).startsWith(QStringLiteral("Total")) ||
        (*row)[QStringLiteral("cells")][1][QStringLiteral("bold")].toBool())
      continue;
    ++codes;
    EXPECT_EQ(code[QStringLiteral("type")], QStringLiteral("number")) << qPrintable(rowText(*row));
  }
  EXPECT_GT(codes, 0);
}

// A printed cell read back: the number the page shows, a code printed as a number is one unless it
// prints leading zeros, and a figure printed without thousands separators keeps none.
TEST(SheetValueOfAPrintedCell, IsTheFigureThePageShows) {
  const report::Element field = report::Element::field({0, 0, 20, 4}, QStringLiteral("C"));
  const struct {
    QVariant value;
    const char* text;
    forms::SheetValue::Kind kind;
    double number;
    int decimals;
    bool ungrouped;
  } cases[] = {
      {QStringLiteral("61"), "61", forms::SheetValue::Kind::Number, 61, 0, false},
      {QStringLiteral("4012"), "4012", forms::SheetValue::Kind::Number, 4012, 0, true},
      {QStringLiteral("0061"), "0061", forms::SheetValue::Kind::Text, 0, 0, false},
      {QStringLiteral("12345678901234567"), "12345678901234567", forms::SheetValue::Kind::Text, 0, 0, false},
      {QStringLiteral("61 - Arroz"), "61 - Arroz", forms::SheetValue::Kind::Text, 0, 0, false},
      {1234.5678, "1.234,568", forms::SheetValue::Kind::Number, 1234.568, 3, false},
      {-0.25, "-25,00 %", forms::SheetValue::Kind::Number, -0.25, 2, false},
      {4012.0, "4012", forms::SheetValue::Kind::Number, 4012, 0, true},
      {12.0, "12,", forms::SheetValue::Kind::Number, 12, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const forms::SheetValue value =
        forms::sheetValueOf({&field, 0, 0, QString::fromUtf8(c.text), c.value}, report::NumberFormat{});
    EXPECT_EQ(value.kind, c.kind);
    if (c.kind != forms::SheetValue::Kind::Number) continue;
    EXPECT_DOUBLE_EQ(value.number, c.number);
    EXPECT_EQ(value.decimals, c.decimals);
    EXPECT_EQ(value.ungrouped, c.ungrouped);
  }
}

// Without --out the workbook is written alone; a workbook path that cannot be written stops the run
// before anything is read, and a failing run leaves the earlier files as they were.
TEST_F(StatementWorkbook, IsCheckedAndWrittenWholeLikeEveryOutput) {
  writeDatabase({QStringLiteral("agrupar_data")});
  const QStringList options{"--db", db,           "--report", "novo",       "--empresa",      "1",
                            "--de", "01/03/2026", "--ate",    "31/03/2026", "--almoxarifado", "1"};
  const QString xlsx = dir.filePath(QStringLiteral("alone.xlsx"));
  const CommandRun alone = render(options + QStringList{"--type", "analitico", "--xlsx", xlsx});
  ASSERT_EQ(alone.exitCode, 0) << qPrintable(alone.err);
  EXPECT_EQ(rowStarting(sheetNamed(readWorkbook(xlsx), QStringLiteral("Demonstrativo")),
                        QStringLiteral("9"))[QStringLiteral("cells")][0][QStringLiteral("type")],
            QStringLiteral("number"));

  const CommandRun folder = render(options + QStringList{"--xlsx", dir.path()});
  EXPECT_EQ(folder.exitCode, 1);
  EXPECT_TRUE(folder.err.contains(QStringLiteral("--xlsx"))) << qPrintable(folder.err);
  const CommandRun same = render(options + QStringList{"--xlsx", xlsx, "--out", xlsx});
  EXPECT_EQ(same.exitCode, 1);
  EXPECT_TRUE(same.err.contains(QStringLiteral("is the same file as --xlsx"))) << qPrintable(same.err);

  // A period the checks refuse: nothing is written over the earlier workbook.
  QFile earlier(xlsx);
  ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
  const QByteArray before = earlier.readAll();
  earlier.close();
  const CommandRun refused = render(
      QStringList{options}.replaceInStrings(QStringLiteral("01/03/2026"), QStringLiteral("01/04/2026")) +
      QStringList{"--xlsx", xlsx});
  EXPECT_EQ(refused.exitCode, 1);
  ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
  EXPECT_EQ(earlier.readAll(), before);
  const CommandRun neither = render(options);
  EXPECT_EQ(neither.exitCode, 1);
  EXPECT_TRUE(neither.err.contains(QStringLiteral("--out FILE.pdf or --xlsx FILE.xlsx is required")));
}

// The window asks the layouts for the tax column's heading in the session's language (IVA in
// Spanish); the workbook heads its columns with what the layout prints.
TEST(StatementWorkbookHeadings, AreTheLayoutsHeadingsInTheSessionsLanguage) {
  test::ScriptedInteraction seam;
  const auto database = billingtest::billingDatabase({QStringLiteral("vendas")});
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("h.xlsx"));
  for (const char* tax : {"ICMS", "IVA"}) {
    SCOPED_TRACE(tax);
    statements::billing::BillingStatement statement(statements::billing::BillingEdition::Faturamento);
    statements::common::StatementRequest request = statements::common::requisicaoInicial(true);
    request.almoxarifado = 1;
    request.empresas = QStringLiteral("1");
    request.dataInicial = QStringLiteral("01/03/2026");
    request.dataFinal = QStringLiteral("31/03/2026");
    request.tituloImposto = QString::fromLatin1(tax);
    const auto layout = statement.seleciona(request, [](const statements::common::Message& message) {
      ADD_FAILURE() << message.text.toStdString();
    });
    statements::billing::layouts::BillingRun run(request, statement, layout);
    forms::writeStatementWorkbook(run.report(), path);
    const QString headings =
        rowText(sheetNamed(readWorkbook(path), QStringLiteral("Dados"))[QStringLiteral("rows")].toArray()[0]);
    EXPECT_TRUE(headings.contains(QStringLiteral(" Comissão %1 ").arg(QString::fromLatin1(tax))))
        << qPrintable(headings);
  }
}

}  // namespace

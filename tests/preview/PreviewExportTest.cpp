// The preview's Exporta command: the report on screen as a workbook, read back as a spreadsheet
// program reads it.
#include "forms/Guarded.h"
#include "forms/TF_Preview.h"
#include "report/Report.h"
#include "report/TableDataSet.h"
#include "support/ScriptedInteraction.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Sales by agent: a line per sale, the agent's total in bold under them.
class Sales {
 public:
  // Ana's two sales add up to 1244.5 and Rui's single sale is his whole total of 7.25, the figures
  // expected in the workbook.
  Sales() : rows_({"AGENTE", "VALOR"}) {
    rows_.append({QStringLiteral("Ana"), 1234.5});
    rows_.append({QStringLiteral("Ana"), 10.0});
    rows_.append({QStringLiteral("Rui"), 7.25});
    // The report keeps a pointer to rows_ and the hook below captures this, so a Sales object must
    // stay where it was built and outlive any use of its report.
    report.body.dataSet = &rows_;
    report::Group& agent = report.body.addGroup("agente", "AGENTE");
    agent.footer = report::Band("total", 5);
    agent.footer.add(report::Element::label({0, 0, 30, 4}, "Total:").withFont({"Arial", 8, true}));
    agent.footer.add(report::Element::sum({40, 0, 30, 4}, "VALOR", "#,0.00;-#,0.00", "agente")
                         .withFont({"Arial", 8, true}));
    report.body.detail = report::Band("detail", 5);
    report.body.detail.add(report::Element::field({0, 0, 30, 4}, "AGENTE"));
    // Sales have three decimals and totals two, so the number format in the workbook tells which
    // band a figure came from.
    report.body.detail.add(report::Element::field({40, 0, 30, 4}, "VALOR", "#,0.000;-#,0.000"));
    report.beforePrint = [this](report::Report&) {
      // The flag is read when the report runs, so a test can make a report fail after one good
      // run.
      if (failing) throw std::runtime_error("falha ao gerar");
    };
  }

  report::Report report;
  bool failing = false;

 private:
  report::TableDataSet rows_;
};

// Runs a Python script that prints the workbook as JSON and returns the rows of its first sheet.
// If the reader fails, the checks are recorded and the result is an empty array, which the caller
// notices by its size.
QJsonArray statementRows(const QString& path) {
  QProcess reader;
  reader.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral(DM_SOURCE_DIR "/tests/support/workbook_cells.py"), path});
  // EXPECT is used because ASSERT returns without a value and so does not compile in a function
  // that returns one.
  EXPECT_TRUE(reader.waitForFinished(60000));
  EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(reader.readAllStandardOutput())
      .object()[QStringLiteral("sheets")][0][QStringLiteral("rows")]
      .toArray();
}

class PreviewExport : public ::testing::Test {
 protected:
  void SetUp() override {
    // Errors reach this handler instead of being thrown through the test, so a test has to look at
    // the list to learn that something failed.
    forms::setErrorHandler([this](const std::exception& error) { errors.push_back(error.what()); });
  }
  // The handler captures the fixture, so it must be removed before the fixture is destroyed.
  void TearDown() override { forms::setErrorHandler({}); }

  void exportFrom(Sales& sales) {
    // The export button is pressed from inside the modal loop, while the preview is showing the
    // report.
    scripted.dialogScripts.push_back([this](QDialog&) { preview.B_Exporta->click(); });
    preview.Execute(sales.report);
  }

  test::ScriptedInteraction scripted;
  forms::TF_Preview preview;
  QTemporaryDir dir;
  std::vector<std::string> errors;
};

TEST_F(PreviewExport, WritesTheWorkbookOfTheReportAndOffersToOpenIt) {
  Sales sales;
  scripted.fileNames.push_back(dir.filePath(QStringLiteral("vendas")));  // typed without extension
  scripted.messageAnswers.push_back(ui::Yes);
  exportFrom(sales);
  const QString written = dir.filePath(QStringLiteral("vendas.xlsx"));
  // Checked first, since a failed export would make every later check fail and hide the real
  // cause.
  ASSERT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(scripted.fileTitles.size(), 1u);
  ASSERT_EQ(scripted.messages.size(), 1u);
  EXPECT_EQ(scripted.messages[0].text,
            QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"));
  EXPECT_EQ(scripted.openedFiles, std::vector<QString>{written});

  const QJsonArray rows = statementRows(written);
  // In order: Ana's two sales and her total, then Rui's sale and his total. Sales sit at outline
  // level 1 and are plain, totals at level 0 and are bold.
  const struct {
    double value;
    const char* format;
    int level;
    bool bold;
  } expected[] = {
      {1234.5, "#,##0.000", 1, false}, {10, "#,##0.000", 1, false}, {1244.5, "#,##0.00", 0, true},
      {7.25, "#,##0.000", 1, false},   {7.25, "#,##0.00", 0, true},
  };
  // Stops here if the sizes differ, as the loop reads expected by the row's index.
  ASSERT_EQ(rows.size(), std::size(expected));
  for (qsizetype i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    // Cell 0 holds the agent's name or the total's label; the figure is in cell 1.
    const QJsonValue figure = rows[i][QStringLiteral("cells")][1];
    // A figure stored as text could look right on screen but could not be added up.
    EXPECT_EQ(figure[QStringLiteral("type")], QStringLiteral("number"));
    EXPECT_DOUBLE_EQ(figure[QStringLiteral("value")].toDouble(), expected[i].value);
    EXPECT_EQ(figure[QStringLiteral("format")], QString::fromLatin1(expected[i].format));
    EXPECT_EQ(figure[QStringLiteral("bold")].toBool(), expected[i].bold);
    EXPECT_EQ(rows[i][QStringLiteral("level")].toInt(), expected[i].level);
  }
}

// A cancelled dialog writes nothing; a report that fails leaves the earlier file as it was and its
// error reaches the error dialog, with no question to open anything.
TEST_F(PreviewExport, WritesNothingWhenCancelledAndKeepsTheEarlierFileWhenItFails) {
  Sales sales;
  // No file name is queued, so the file dialog counts as cancelled.
  exportFrom(sales);
  EXPECT_TRUE(scripted.messages.empty());
  EXPECT_TRUE(QDir(dir.path()).isEmpty());

  const QString earlier = dir.filePath(QStringLiteral("vendas.xlsx"));
  QFile file(earlier);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Content that is plainly not a workbook, so any overwriting or emptying of the file would show.
  file.write("anterior");
  file.close();
  sales.failing = true;
  scripted.fileNames.push_back(earlier);
  exportFrom(sales);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(), "falha ao gerar");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "anterior");
  EXPECT_TRUE(scripted.openedFiles.empty());
  // Other messages are allowed here; what must not appear is the one saying the export finished.
  for (const auto& message : scripted.messages)
    EXPECT_FALSE(message.text.contains(QStringLiteral("concluída")));
}

}  // namespace

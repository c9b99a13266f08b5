/*
 * Follows an error from the place it is raised, in a button handler, a report or a direct call, to
 * what the user sees. An exception goes through the forms guard to the installed error handler,
 * which shows the TF_Erro dialog with a readable message, or a plain message box when there is no
 * database to ask. The dialogs are modal, so a test queues a script in ScriptedInteraction before
 * it triggers the error, and the script inspects and closes the dialog. The handler and F_Erro are
 * global: each test sets them up and takes them down again.
 */
#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "data/sqlite/SqliteDriver.h"
#include "errors/ErpSession.h"
#include "errors/ErrorHandler.h"
#include "errors/TF_Erro.h"
#include "forms/Guarded.h"
#include "forms/SilentAbort.h"
#include "forms/TF_Preview.h"
#include "forms/TF_Print_Form5.h"
#include "report/PageViewer.h"
#include "report/Render.h"
#include "report/Report.h"
#include "report/TableDataSet.h"
#include "support/ScriptedInteraction.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The table does not exist, so opening this query raises "no such table". The placeholder is there
// because the handler sets parameter 1.
const char* const kLookupSql = "select descricao from produto_inexistente where codigo = :1";

// A filter window whose Visualiza looks a code up the way a lookup's handler does.
class LookupWindow : public forms::TF_Print_Form5 {
 public:
  QString sql = QString::fromLatin1(kLookupSql);
  int runs = 0;

 protected:
  void B_VisualizaClick(QObject*) override {
    // Counted before the query, so a run that fails counts as well.
    ++runs;
    data::Query query;
    query.setSql({sql});
    query.setFloat("1", 10);
    query.open();
  }
};

// What the lookup's statement raises, as raised.
std::string rawLookupError() {
  // Runs the lookup outside a guarded handler, so the exception is caught here and no dialog
  // opens. An empty result would mean that nothing was raised.
  try {
    data::Query query;
    query.setSql({QString::fromLatin1(kLookupSql)});
    query.setFloat("1", 10);
    query.open();
  } catch (const data::DatabaseError& error) {
    return error.what();
  }
  return {};
}

class ErrorDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    errors::F_Erro = new errors::TF_Erro();
    errors::installErrorHandler();
  }
  void TearDown() override {
    // The handler goes first, so that no error can be sent to a dialog that has been deleted.
    forms::setErrorHandler({});
    delete errors::F_Erro;
    errors::F_Erro = nullptr;
  }

  // Records the dialog's message and, when asked, copies the technical information, then closes.
  void expectDialog(bool copy = false) {
    // Only queues the script, so call this before the action that raises the error. The script has
    // to click the close button itself, or the modal dialog would stay open.
    scripted.dialogScripts.push_back([this, copy](QDialog& dialog) {
      EXPECT_EQ(&dialog, errors::F_Erro);
      shownMessage = errors::F_Erro->Memo1->toPlainText();
      if (copy) errors::F_Erro->Copiarinformaestcnicas1->trigger();
      errors::F_Erro->SpeedButton1->click();
    });
  }

  test::ScriptedInteraction scripted;
  // Lends its database to "Data_Base", where the queries in these tests run and the readable
  // messages come from.
  test::ErpSession erp;
  QString shownMessage;
};

TEST_F(ErrorDialog, DatabaseErrorInAHandlerIsTranslatedOnceAndTheWindowStaysUsable) {
  LookupWindow window;
  window.show();
  expectDialog(true);
  window.B_Visualiza->click();

  EXPECT_EQ(scripted.dialogsRun, 1);
  EXPECT_EQ(shownMessage, "A tabela ou visão produto_inexistente não existe no banco de dados.");
  const QString raw = QString::fromStdString(rawLookupError());
  ASSERT_TRUE(raw.contains("produto_inexistente"));
  EXPECT_EQ(scripted.clipboard, "****** Mensagem Exibida ******\n" + shownMessage +
                                    "\n\n\n****** Mensagem Técnica ******\n" + raw + "\n");
  EXPECT_TRUE(scripted.messages.empty());

  // The guard was released: the command runs again, this time without an error.
  window.sql = "select 1 x from dual where 1 = :1";
  // The parameter is still 10, so 1 = :1 is false: the query opens without rows and without an
  // error.
  window.B_Visualiza->click();
  // Two runs, the failed one included, but still one dialog.
  EXPECT_EQ(window.runs, 2);
  EXPECT_EQ(scripted.dialogsRun, 1);
}

TEST_F(ErrorDialog, OkAndEnterCloseTheDialog) {
  struct Closer {
    const char* what;
    std::function<void()> close;
  };
  const Closer closers[] = {
      {"OK", [] { errors::F_Erro->SpeedButton1->click(); }},
      {"Enter", [] { QTest::keyClick(errors::F_Erro->Memo1, Qt::Key_Return); }},
      {"keypad Enter", [] { QTest::keyClick(errors::F_Erro->Memo1, Qt::Key_Enter); }},
  };
  for (const Closer& closer : closers) {
    bool closed = false;
    // Neither Accepted (1) nor Rejected (0), so a script that never ran cannot pass for a result.
    int result = -1;
    scripted.dialogScripts.push_back([&](QDialog& dialog) {
      // Focus starts in the text box, so the two Enter keys are sent there and not to the button:
      // the dialog has to act on them even though a text box would normally take them.
      EXPECT_TRUE(errors::F_Erro->Memo1->hasFocus()) << closer.what;
      closer.close();
      closed = !dialog.isVisible();
      result = dialog.result();
    });
    forms::reportError(std::runtime_error("ORA-00942: table or view does not exist"));
    EXPECT_TRUE(closed) << closer.what;
    EXPECT_EQ(result, QDialog::Accepted) << closer.what;
  }
}

TEST_F(ErrorDialog, OnlyTheExactAccountingMarkerSkipsTheDialogAndSilentAbortsNeverReachIt) {
  struct Case {
    const char* what;
    std::function<void()> raise;
    int dialogs;
  };
  const Case cases[] = {
      {"marker in lower case", [] { throw std::runtime_error("ORA-20001: falha ctb_online na nota"); }, 1},
      {"marker as raised", [] { throw std::runtime_error("ORA-20001: CTB_ONLINE"); }, 0},
      {"silent abort", [] { throw forms::SilentAbort(); }, 0},
  };
  for (const Case& c : cases) {
    scripted.dialogsRun = 0;
    // Queued even where no dialog is expected: should one open by mistake, it is closed and
    // counted instead of blocking the test.
    expectDialog();
    forms::runGuarded(c.raise);
    // Drops the script a silent case left unused, so that it cannot answer the next case's dialog.
    scripted.dialogScripts.clear();
    EXPECT_EQ(scripted.dialogsRun, c.dialogs) << c.what;
  }
  EXPECT_TRUE(scripted.messages.empty());
}

// A filter window whose report, once past its first page, reads a column its query lacks (while
// `failing`), sent where the statement windows send theirs.
class FailingReportWindow : public forms::TF_Print_Form5 {
 public:
  enum class Output { Preview, Pdf, Printer };
  Output output = Output::Preview;
  QString pdf;
  bool failing = true;

 protected:
  void B_VisualizaClick(QObject* sender) override {
    report::TableDataSet rows({"N"});
    // Enough rows of height 6 to go past one page, which the page count at the end of the test
    // confirms.
    for (int i = 1; i <= 200; ++i) rows.append({i});
    report::Report report;
    report.page = report::PageSetup::a4(report::Orientation::Portrait);
    report.twoPass = true;
    // The report keeps the address of rows, so rows has to live until the output is done.
    report.body.dataSet = &rows;
    report.body.detail = report::Band("detail", 6);
    report.body.detail.add(report::Element::field({0, 0, 60, 5}, "N"));
    report.body.summary = report::Band("summary", 6);
    // The summary comes after the last detail row, so the missing column is met only once earlier
    // pages have been laid out.
    report.body.summary.add(report::Element::field({0, 0, 60, 5}, failing ? "PERC_LIQUIDO_ITEM" : "N"));
    if (output == Output::Pdf) {
      report::renderToPdf(report, pdf);
    } else if (output == Output::Printer) {
      if (ui::interaction().printDialog(this, PrintDialog1)) report::renderToPrinter(report, PrintDialog1);
    } else {
      Preview(sender, report);
    }
  }
};

// A layout that fails while it is generated reaches the user through the error dialog whatever the
// output: over the preview, whose progress has ended; with no PDF written and an earlier one kept;
// with nothing sent to the printer. The window's next Visualiza runs and succeeds.
TEST_F(ErrorDialog, ReportFailingInGenerationIsShownForEveryOutputAndTheWindowRunsAgain) {
  using Output = FailingReportWindow::Output;
  QTemporaryDir dir;
  const QString target = dir.filePath("relatorio.pdf");
  FailingReportWindow window;
  window.show();
  for (Output output : {Output::Preview, Output::Pdf, Output::Printer}) {
    const int what = static_cast<int>(output);
    window.output = output;
    window.pdf = target;
    // The printer writes to the same path as the PDF output, so "nothing was printed" can be
    // checked as "no such file".
    window.PrintDialog1.setOutputFormat(QPrinter::PdfFormat);
    window.PrintDialog1.setOutputFileName(target);
    QFile::remove(target);
    // Only the PDF case starts with an earlier file, which the failed run must leave unchanged.
    if (output == Output::Pdf) {
      QFile earlier(target);
      ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
      earlier.write("anterior");
    }
    // One answer for the failing run and one for the run that succeeds.
    if (output == Output::Printer) scripted.printAnswers = {true, true};

    window.failing = true;
    scripted.dialogsRun = 0;
    QString status;
    // This flag and the next start at the opposite of what is expected, so the checks fail if the
    // script never reads the preview.
    bool cancelShown = true;
    bool overThePreview = false;
    // The preview's own script comes second: the error dialog opens while the preview is showing.
    scripted.dialogScripts.push_back([&](QDialog& dialog) {
      if (forms::F_Preview != nullptr) {
        status = forms::F_Preview->L_Status->text();
        cancelShown = forms::F_Preview->B_Cancela->isVisible();
        overThePreview = dialog.windowHandle()->transientParent() == forms::F_Preview->windowHandle();
      }
      shownMessage = errors::F_Erro->Memo1->toPlainText();
      errors::F_Erro->SpeedButton1->click();
    });
    if (output == Output::Preview) scripted.dialogScripts.push_back([](QDialog&) {});
    window.B_Visualiza->click();
    // An empty queue shows that the expected dialogs did open.
    EXPECT_TRUE(scripted.dialogScripts.empty()) << what;
    scripted.dialogScripts.clear();
    EXPECT_TRUE(shownMessage.contains("PERC_LIQUIDO_ITEM")) << what << shownMessage.toStdString();
    EXPECT_TRUE(scripted.messages.empty()) << what;
    if (output == Output::Preview) {
      EXPECT_EQ(scripted.dialogsRun, 2) << "the preview, then the error over it";
      EXPECT_EQ(status, "Falha ao gerar o relatório");
      EXPECT_FALSE(cancelShown);
      EXPECT_TRUE(overThePreview);
      EXPECT_EQ(forms::F_Preview, nullptr);
    } else {
      EXPECT_EQ(scripted.dialogsRun, 1) << what;
    }
    QFile written(target);
    if (output == Output::Pdf) {
      ASSERT_TRUE(written.open(QIODevice::ReadOnly));
      EXPECT_EQ(written.readAll(), "anterior");
      // Closed so that the same object can be opened again after the second run.
      written.close();
    } else {
      EXPECT_FALSE(written.exists()) << what;
    }

    shownMessage.clear();
    window.failing = false;
    scripted.dialogsRun = 0;
    int pages = 0;
    // The page count has to be read while the preview is open, because F_Preview is null again
    // once it closes.
    if (output == Output::Preview)
      scripted.dialogScripts.push_back([&](QDialog&) { pages = forms::F_Preview->ppViewer1->pageCount(); });
    window.B_Visualiza->click();
    EXPECT_TRUE(shownMessage.isEmpty()) << what;
    if (output == Output::Preview) {
      EXPECT_EQ(scripted.dialogsRun, 1);
      EXPECT_GT(pages, 1);
    } else {
      EXPECT_EQ(scripted.dialogsRun, 0) << what;
      ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << what;
      // PDF files begin with these five bytes, so for the PDF output this also shows that the
      // earlier text was replaced.
      EXPECT_TRUE(written.read(5) == "%PDF-") << what;
    }
  }
}

// Without a database the readable message cannot be asked for: what failed is still shown, plainly.
TEST(ErrorDialogWithoutDatabase, ShowsTheRawTextInAPlainMessage) {
  test::ScriptedInteraction scripted;
  data::Database gone("Data_Base", std::make_shared<data::sqlite::SqliteDriver>());
  // The directory does not exist, so the connection fails when the handler first needs it.
  gone.setParams({"SERVER NAME=/nonexistent/erp.db"});
  errors::F_Erro = new errors::TF_Erro();
  errors::installErrorHandler();

  forms::runGuarded([] { throw std::runtime_error("ORA-03113: end-of-file on communication channel"); });
  forms::runGuarded([] { throw std::runtime_error("CTB_ONLINE: lançamento inconsistente"); });

  ASSERT_EQ(scripted.messages.size(), 2u);
  EXPECT_EQ(scripted.messages[0].icon, ui::Icon::Error);
  EXPECT_EQ(scripted.messages[0].text, "ORA-03113: end-of-file on communication channel");
  EXPECT_EQ(scripted.messages[1].icon, ui::Icon::Error);
  // Handling the marker needs the database as well, so here the connection's own failure, which
  // names the path, is shown in place of the original text.
  EXPECT_TRUE(scripted.messages[1].text.contains("nonexistent")) << scripted.messages[1].text.toStdString();
  EXPECT_EQ(scripted.dialogsRun, 0);
  forms::setErrorHandler({});
  delete errors::F_Erro;
  errors::F_Erro = nullptr;
}

}  // namespace

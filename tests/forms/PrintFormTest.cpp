/*
 * Runs a TF_Print_Form5 subclass with fields of its own and checks how it treats Enter, Esc, its
 * report buttons and the checks made on leaving a field. The overridden click handlers count a run
 * and then call a std::function, so a test decides what happens while a report is running.
 * Exceptions that the form catches reach `errors` through the handler installed in SetUp, where
 * tests read their texts.
 */
#include "forms/Guarded.h"
#include "forms/TF_Print_Form5.h"
#include "support/ScriptedInteraction.h"
#include "support/TestApp.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A filter window with a few fields and report handlers that record what ran.
class FilterWindow : public forms::TF_Print_Form5 {
 public:
  FilterWindow() {
    auto* layout = new QVBoxLayout(clientArea());
    // Qt's default tab order is the order of creation, which is why `second` comes next after
    // `first`.
    for (QLineEdit** edit : {&first, &second}) {
      *edit = new QLineEdit(clientArea());
      layout->addWidget(*edit);
    }
    grid = new QTableView(clientArea());
    // The view does not own its model, so the grid is made its parent. With 2 rows and 3 columns
    // the last cell is (1, 2).
    grid->setModel(new QStandardItemModel(2, 3, grid));
    layout->addWidget(grid);
    memo = new QPlainTextEdit(clientArea());
    layout->addWidget(memo);
  }

  QLineEdit* first;
  QLineEdit* second;
  QTableView* grid;
  QPlainTextEdit* memo;
  std::function<void()> onImprime;
  std::function<void()> onVisualiza;
  int visualizaRuns = 0;
  int imprimeRuns = 0;

 protected:
  void B_VisualizaClick(QObject*) override {
    // Counted before the callback, so a run that throws is counted as well.
    ++visualizaRuns;
    if (onVisualiza) onVisualiza();
  }
  void B_ImprimeClick(QObject*) override {
    ++imprimeRuns;
    if (onImprime) onImprime();
  }
};

class PrintForm : public ::testing::Test {
 protected:
  void SetUp() override {
    test::app();
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    forms::setErrorHandler([this](const std::exception& error) { errors.push_back(error.what()); });
  }
  // The handler captures the fixture, so it must be gone before the fixture is destroyed.
  void TearDown() override { forms::setErrorHandler({}); }

  test::ScriptedInteraction scripted;
  FilterWindow window;
  std::vector<std::string> errors;
};

TEST_F(PrintForm, EnterMovesToTheNextFieldButGridsStepColumnsAndMemosKeepIt) {
  window.first->setFocus();
  QTest::keyClick(window.first, Qt::Key_Return);
  EXPECT_TRUE(window.second->hasFocus());
  EXPECT_EQ(window.first->text(), "");
  EXPECT_EQ(scripted.beeps, 0);

  window.grid->setFocus();
  // Starts in the last column, where Enter has no column to step to: it wraps to column 0 of the
  // same row, and the focus stays in the grid.
  window.grid->setCurrentIndex(window.grid->model()->index(1, 2));
  QTest::keyClick(window.grid, Qt::Key_Return);
  EXPECT_TRUE(window.grid->hasFocus());
  EXPECT_EQ(window.grid->currentIndex().column(), 0);
  EXPECT_EQ(window.grid->currentIndex().row(), 1);

  window.memo->setFocus();
  QTest::keyClicks(window.memo, "a");
  QTest::keyClick(window.memo, Qt::Key_Return);
  EXPECT_TRUE(window.memo->hasFocus());
  EXPECT_EQ(window.memo->toPlainText(), "a\n");
}

TEST_F(PrintForm, SecondReportCommandWhileOneRunsIsIgnoredSilently) {
  // Imprime's handler lets the user click Visualiza, as a nested message loop would.
  window.onImprime = [this] {
    EXPECT_TRUE(window.botaoClicado());
    // This click arrives while the first command still holds the guard, so it must neither run its
    // handler nor leave an error or a message.
    window.B_Visualiza->click();
  };
  window.B_Imprime->click();
  EXPECT_EQ(window.imprimeRuns, 1);
  EXPECT_EQ(window.visualizaRuns, 0);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(scripted.messages.empty());
  EXPECT_FALSE(window.botaoClicado());
}

TEST_F(PrintForm, FailingReportHandlerIsReportedAndReleasesTheGuard) {
  window.onVisualiza = [] { throw std::runtime_error("falhou"); };
  window.B_Visualiza->click();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "falhou");
  EXPECT_FALSE(window.botaoClicado());
  window.onVisualiza = nullptr;
  window.B_Visualiza->click();
  // Two runs, the failing one and this one: had the exception left the guard set, the second click
  // would have been ignored.
  EXPECT_EQ(window.visualizaRuns, 2);
}

// The first click records only "exit", because the check throws before the report. The second
// records "exit" and "report", which gives the three entries expected below.
TEST_F(PrintForm, FieldExitCheckRunsFirstAndItsFailureStopsTheCommand) {
  std::vector<QString> order;
  window.setExitHandler(window.first, [&] {
    order.push_back("exit");
    if (window.first->text() == "x") throw std::runtime_error("Empresa inválida");
  });
  window.onVisualiza = [&] { order.push_back("report"); };

  window.first->setFocus();
  window.first->setText("x");
  window.B_Visualiza->click();
  EXPECT_EQ(window.visualizaRuns, 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Empresa inválida");
  EXPECT_TRUE(window.first->hasFocus());

  window.first->setText("1");
  window.B_Visualiza->click();
  EXPECT_EQ(order, (std::vector<QString>{"exit", "exit", "report"}));
  EXPECT_FALSE(window.first->hasFocus());  // the exit ran exactly once: the focus left the field
}

// Showing the message moves the focus away and back in the middle of a check, just when `second`
// was about to get it. Handing the focus back to `first` must not count as leaving `second`, whose
// check would then run.
TEST_F(PrintForm, FocusTakenByAFailingCheckMessageStartsNoOtherCheck) {
  QWidget message;  // the window a failing check puts up (it takes the focus while shown)
  window.setExitHandler(window.first, [&] {
    message.show();
    QApplication::setActiveWindow(&message);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&message));
    message.hide();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    throw std::runtime_error("Empresa inválida");
  });
  int secondChecks = 0;
  window.setExitHandler(window.second, [&] { ++secondChecks; });

  window.first->setFocus();
  window.second->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(secondChecks, 0);
  // A single entry also shows that the failing check itself was not started again by the focus
  // changes.
  EXPECT_EQ(errors, std::vector<std::string>{"Empresa inválida"});
  EXPECT_TRUE(window.first->hasFocus());
}

TEST_F(PrintForm, EscDoesNotCloseSairDoesAndOptionalCommandsStartHidden) {
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_TRUE(window.isVisible());
  window.B_Sair->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.B_Visualiza->text(), "&Visualiza");
  EXPECT_EQ(window.B_Imprime->toolTip(), "Imprimir o relatório");
  // The window is closed by now, so isVisible() would be false for any child. isVisibleTo() asks
  // whether the button would show if the window did, and so tests the button's own hidden state.
  EXPECT_FALSE(window.B_Exportar->isVisibleTo(&window));
  EXPECT_FALSE(window.B_Envia->isVisibleTo(&window));
}

}  // namespace

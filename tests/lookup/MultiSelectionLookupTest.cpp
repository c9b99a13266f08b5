/*
 * Tests the lookup dialog that can return several keys, through ticks in the grid, the tick-all
 * buttons and the active/inactive filter. The caller fills the parameter record, queues a script
 * and calls Open, which gives back a list of keys as text, or no list when it is cancelled or
 * fails. Open resets the record, so the statement and the multiple-selection flag must be set
 * again before every call.
 */
#include "lookup/ProductFixture.h"
#include "lookup/SearchPanel.h"
#include "lookup/TF_PesquisaGlobal5Report.h"
#include "support/ScriptedInteraction.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class MultiSelection : public ::testing::Test {
 protected:
  // Text left in the box would narrow the rows, and the tests address rows by their position in
  // the full list.
  void SetUp() override { dialog.Panel1->Word_Search->clear(); }

  int rows() const { return dialog.cxGrid1->model()->rowCount(); }
  void tick(int row) {
    QApplication::processEvents();  // the grid lays out its rows
    QTableView* grid = dialog.cxGrid1;
    // Column 0 is the tick column in the statements that select 0 SEL. The click goes to the
    // middle of the cell's rectangle, which is known once the row has been laid out.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, 0)).center());
  }
  void doubleClick(int row) {
    // What the grid reports for a double click on a row.
    emit dialog.cxGrid1->doubleClicked(dialog.cxGrid1->model()->index(row, 1));
  }

  test::ScriptedInteraction scripted;
  test::ProductFixture products;
  lookup::TF_PesquisaGlobal5Report dialog;
};

// Row 0 (code 10) is ticked before the search and so is lost. Row 2 (code 30) is ticked after it,
// and the double click on row 4 adds code 50 and closes the dialog.
TEST_F(MultiSelection, TicksAreLostOnSearchAndDoubleClickAddsTheRow) {
  dialog.parametrosPesquisa.Sql = "SELECT 0 SEL, CODIGO, DESCRICAO FROM PRODUTO";
  dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
  scripted.dialogScripts.push_back([&](QDialog&) {
    ASSERT_EQ(rows(), 5);  // no status column: every row, black
    EXPECT_FALSE(dialog.pnlAtivo->isVisible());
    tick(0);
    // A search (Enter in the search box) starts again from the caller's statement.
    dialog.Panel1->Word_Search->setFocus();
    // The box is empty, so the search brings back all five rows, each with SEL at 0 again.
    QTest::keyClick(dialog.Panel1->Word_Search, Qt::Key_Return);
    tick(2);
    doubleClick(4);
  });
  const auto keys = dialog.Open();
  ASSERT_TRUE(keys.has_value());
  EXPECT_EQ(*keys, (QStringList{"30", "50"}));
  // The record was reset after the call.
  EXPECT_FALSE(dialog.parametrosPesquisa.utilizaMultiplasSelecao);
  EXPECT_TRUE(dialog.parametrosPesquisa.Sql.isEmpty());
}

TEST_F(MultiSelection, TickAllUntickAllInvert) {
  dialog.parametrosPesquisa.Sql = "SELECT 0 SEL, CODIGO, DESCRICAO FROM PRODUTO";
  dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
  scripted.dialogScripts.push_back([&](QDialog&) {
    dialog.b_SelecionarTodos->click();
    dialog.b_DesmarcarTodos->click();
    tick(1);
    // Code 20 is the one row ticked at this point, so inverting selects the other four.
    dialog.b_InverterSelecao->click();
    dialog.B_OK->click();
  });
  // The optional is compared directly: a missing list is unequal to any list, so no separate
  // has_value check is needed.
  EXPECT_EQ(dialog.Open(), (QStringList{"10", "30", "40", "50"}));
}

TEST_F(MultiSelection, StatusFilterFollowsTheBoxes) {
  // Having the status column in the statement is what brings up the filter panel. It is written in
  // lower case here and is still recognised.
  const QString sql = "SELECT CODIGO, DESCRICAO, ativo FROM PRODUTO";
  dialog.parametrosPesquisa.Sql = sql;
  QStringList statusLine;
  scripted.dialogScripts.push_back([&](QDialog&) {
    EXPECT_TRUE(dialog.pnlAtivo->isVisible());
    EXPECT_EQ(rows(), 4);  // active rows only at first
    EXPECT_EQ(dialog.Query.sql().last(), " AND ATIVO = 1 ");
    dialog.chkInativos->click();
    EXPECT_EQ(rows(), 5);
    // Row 3 is code 40, the inactive product, which is drawn in red once both kinds are listed.
    EXPECT_EQ(dialog.cxGrid1->model()->index(3, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // With the active box off, one inactive row is left, and a single result closes the dialog.
    dialog.chkAtivos->click();
    EXPECT_EQ(dialog.Query.sql().last(), " AND ATIVO = 0 ");
    // One inactive row: the search confirmed it.
  });
  EXPECT_EQ(dialog.Open(), QStringList{"40"});

  dialog.parametrosPesquisa.Sql = sql;
  scripted.dialogScripts.push_back([&](QDialog&) {
    // The previous showing ended with only the inactive box ticked. That one click now leaves
    // neither ticked shows that each showing starts again with the active box alone.
    dialog.chkAtivos->click();  // neither box ticked now
    // The warning has been recorded by the time the click returns, so it can be checked inside the
    // script.
    EXPECT_EQ(scripted.messages.size(), 1u);
    EXPECT_EQ(rows(), 4);  // rows kept
    dialog.B_Cancela->click();
  });
  EXPECT_FALSE(dialog.Open().has_value());
  ASSERT_EQ(scripted.messages.size(), 1u);
  EXPECT_EQ(scripted.messages[0].text, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
  EXPECT_EQ(scripted.messages[0].icon, ui::Icon::Information);
}

TEST_F(MultiSelection, OneRowOnShowClosesAtOnceAndFailuresAreSilent) {
  dialog.parametrosPesquisa.Sql = "SELECT CODIGO, DESCRICAO FROM PRODUTO WHERE CODIGO = 30";
  EXPECT_EQ(dialog.Open(), QStringList{"30"});

  // The statement cannot be opened. The caller gets no list and no message, yet the record is
  // still reset.
  dialog.parametrosPesquisa.Sql = "SELECT NADA FROM TABELA_QUE_NAO_EXISTE";
  dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
  EXPECT_FALSE(dialog.Open().has_value());
  EXPECT_FALSE(dialog.parametrosPesquisa.utilizaMultiplasSelecao);
  EXPECT_TRUE(scripted.messages.empty());
  // The count covers both calls, so only one of the two ran the dialog.
  EXPECT_EQ(scripted.dialogsRun, 1);
}

}  // namespace

/*
 * Covers the rewriting of a statement's order clause and the lookup dialog whose caller supplies a
 * query with a :WordSearch parameter. The fixture puts the statement into the dialog's query, says
 * whether there is a word search and names the result column; Open then returns that column of the
 * chosen row, or null. GetResults reads other columns of the chosen row afterwards. Unlike dialogs
 * that confirm a single match, this one waits for the user even when one row is found.
 */
#include "forms/QueryGrid.h"
#include "lookup/ProductFixture.h"
#include "lookup/SearchPanel.h"
#include "lookup/TF_PesquisaGlobal.h"
#include "lookup/ToggledOrder.h"
#include "support/ScriptedInteraction.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The first request for a column orders it ascending and a repeat turns the direction round, so B
// goes ASC, DESC, ASC. Asking for A while B is in force starts again at ASC, and so does an order
// clause without the trailing direction comment.
TEST(ToggledOrder, KeepsHeadAndFilterAndAlternatesTheDirection) {
  // The line breaks check that the head and the filter are joined by single spaces and that the
  // one at the end is dropped.
  const QString filtered = "SELECT A, B FROM T\nWHERE A LIKE :WordSearch\n";
  const QString ascB = "SELECT A, B FROM T where A LIKE :WordSearch order by \"B\" ASC /* ORDER ASC */";
  const QString descB = "SELECT A, B FROM T where A LIKE :WordSearch order by \"B\" DESC /* ORDER DESC */";
  const struct {
    QString statement;
    // The name is put between double quotes and each quote inside it is doubled, so Descrição "X"
    // becomes "Descrição ""X""".
    QString column;
    QString expected;
  } cases[] = {
      {filtered, "B", ascB},
      {ascB, "B", descB},
      {descB, "B", ascB},
      {ascB, "A", "SELECT A, B FROM T where A LIKE :WordSearch order by \"A\" ASC /* ORDER ASC */"},
      {"SELECT A FROM T ORDER BY A", "A", "SELECT A FROM T order by \"A\" ASC /* ORDER ASC */"},
      {"SELECT A FROM T", "Descrição \"X\"",
       "SELECT A FROM T order by \"Descrição \"\"X\"\"\" ASC /* ORDER ASC */"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(lookup::toggledOrder(c.statement, c.column), c.expected) << c.statement.toStdString();
}

class PesquisaGlobal : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog.Query.setSql({"SELECT CODIGO, DESCRICAO FROM PRODUTO", "WHERE DESCRICAO LIKE :WordSearch"});
    dialog.WordSearch = true;
    // Counts from 1, so this returns CODIGO. GetResults counts the same way.
    dialog.ResultField = 1;
  }
  // -1 tells a query that is not open from one that is open and found 0 rows.
  int rows() const { return dialog.Query.active() ? dialog.Query.recordCount() : -1; }
  void clickTitle(int column) {
    QHeaderView* titles = dialog.DBGrid1->horizontalHeader();
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      QPoint(titles->sectionViewportPosition(column) + 5, 5));
  }

  test::ScriptedInteraction scripted;
  test::ProductFixture products;
  lookup::TF_PesquisaGlobal dialog;
};

TEST_F(PesquisaGlobal, SearchFillsTheParameterByModeAndNeverConfirmsByItself) {
  // The same word separates the modes: "fenda" ends one name, so it is found by contents and by
  // ending but not by beginning. The first case also needs the surrounding spaces removed, and the
  // empty text matches every row.
  const struct {
    // A pointer to member lets the table name a radio button without tying it to a dialog object;
    // it is applied to the fixture's dialog in the loop.
    QRadioButton* lookup::TF_PesquisaGlobal::*mode;
    const char* text;
    int rows;
  } cases[] = {
      {&lookup::TF_PesquisaGlobal::RadioConteudo, "  fenda ", 1},
      {&lookup::TF_PesquisaGlobal::RadioIniciado, "fenda", 0},
      {&lookup::TF_PesquisaGlobal::RadioIniciado, "parafuso", 2},
      {&lookup::TF_PesquisaGlobal::RadioFinalizado, "fenda", 1},
      {&lookup::TF_PesquisaGlobal::RadioConteudo, "", 5},
  };
  scripted.dialogScripts.push_back([&](QDialog& shown) {
    EXPECT_FALSE(dialog.Panel1->ComboBox1->isVisible());
    EXPECT_FALSE(dialog.Panel1->RadioMaiuscula->isVisible());
    for (const auto& c : cases) {
      (dialog.*c.mode)->setChecked(true);
      // Each search ends with the focus in the grid, so it has to go back to the box, or Enter
      // would confirm the row instead of searching.
      dialog.Panel1->Word_Search->setFocus();
      dialog.Panel1->Word_Search->setText(c.text);
      QTest::keyClick(dialog.Panel1->Word_Search, Qt::Key_Return);
      EXPECT_EQ(rows(), c.rows) << c.text;
      EXPECT_TRUE(shown.isVisible()) << c.text;
      EXPECT_TRUE(dialog.DBGrid1->hasFocus()) << c.text;
    }
    // Keys outside the grid neither confirm nor cancel.
    dialog.RadioConteudo->setFocus();
    QTest::keyClick(dialog.RadioConteudo, Qt::Key_Escape);
    EXPECT_TRUE(shown.isVisible());
    dialog.DBGrid1->setFocus();
    // The last case left all five rows listed, so row 3, counted from 0, is code 40.
    dialog.DBGrid1->goToRow(3);
    QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
  });
  EXPECT_EQ(dialog.Open().toInt32(), 40);
  // The parameter still holds the last search: empty text by contents is nothing between two
  // percent signs.
  EXPECT_EQ(dialog.Query.paramValue("WordSearch").toString(), "%%");
  EXPECT_EQ(dialog.GetResults(2).toString(), "ARRUELA");
  // The statement has two columns; a position past the last one gives null.
  EXPECT_TRUE(dialog.GetResults(3).isNull());
}

TEST_F(PesquisaGlobal, ShowClearsTheTextAndCancelKeepsTheLastResults) {
  // OK without moving in the grid takes the first row, code 10.
  scripted.dialogScripts.push_back([&](QDialog&) { dialog.B_OK->click(); });
  EXPECT_EQ(dialog.Open().toInt32(), 10);

  dialog.Panel1->Word_Search->setText("porca");
  // Without a word search the panel is hidden and the rows are loaded as soon as the dialog shows,
  // with no Enter needed.
  dialog.WordSearch = false;
  scripted.dialogScripts.push_back([&](QDialog&) {
    EXPECT_TRUE(dialog.Panel1->Word_Search->text().isEmpty());
    EXPECT_FALSE(dialog.Panel1->isVisible());
    EXPECT_EQ(rows(), 5);
    QTest::keyClick(dialog.DBGrid1, Qt::Key_Escape);
  });
  EXPECT_TRUE(dialog.Open().isNull());
  // The cancelled call returned null, but the name still belongs to code 10, the row confirmed by
  // the first call.
  EXPECT_EQ(dialog.GetResults(2).toString(), "PARAFUSO SEXTAVADO");
}

TEST_F(PesquisaGlobal, TitleClickTogglesTheOrderAndAFailingOrderIsUndone) {
  QStringList firstCodes;
  scripted.dialogScripts.push_back([&](QDialog&) {
    clickTitle(0);
    firstCodes << dialog.Query.field(0).toString();
    clickTitle(0);
    firstCodes << dialog.Query.field(0).toString();
    clickTitle(1);
    firstCodes << dialog.Query.field(0).toString();
  });
  dialog.Open();
  // Codes ascending start at 10 and descending at 50. Names ascending start with ARRUELA, code 40.
  EXPECT_EQ(firstCodes, (QStringList{"10", "50", "40"}));

  // The first "where" of this statement is inside an alias: the rebuilt statement is invalid.
  const QStringList statement{"SELECT CODIGO \"somewhere\", DESCRICAO FROM PRODUTO"};
  dialog.Query.setSql(statement);
  int rowsAfter = -1;
  scripted.dialogScripts.push_back([&](QDialog&) {
    clickTitle(1);
    // Read inside the script, while the dialog still has its query open.
    rowsAfter = rows();
  });
  dialog.Open();
  ASSERT_EQ(scripted.messages.size(), 1u);
  EXPECT_EQ(scripted.messages[0].text, "Erro no filtro!");
  EXPECT_EQ(scripted.messages[0].icon, ui::Icon::Error);
  // After the failure the old statement is back and has been opened again, which is why its five
  // rows are still there.
  EXPECT_EQ(dialog.Query.sql(), statement);
  EXPECT_EQ(rowsAfter, 5);
}

}  // namespace

/*
 * Runs the modal product lookup dialogs against a small SQLite table and checks the statement they
 * build, the rows they show and the value they return. Each test queues a script before calling
 * Open; the script types, clicks or presses keys while the dialog is up and copies what it sees
 * into locals, which are checked after Open returns. Scripts are used up in the order they were
 * queued, so each one must be pushed before the Open call it belongs to.
 */
#include "forms/QueryGrid.h"
#include "forms/StatementLines.h"
#include "lookup/ProductFixture.h"
#include "lookup/SearchPanel.h"
#include "lookup/TF_PesquisaGlobal2.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "support/ScriptedInteraction.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using lookup::pgWordSearch;

// Column positions passed to Open count from 1 here: 1 is CODIGO, 2 is DESCRICAO.
const QString kSql = "SELECT CODIGO, DESCRICAO FROM PRODUTO";

class Lookup : public ::testing::Test {
 protected:
  // Types `text` into the search box and presses Enter there.
  static void search(lookup::TF_PesquisaGlobal5& dialog, const QString& text) {
    dialog.Panel1->Word_Search->setFocus();
    // Selecting the old text makes the typed keys replace it. Otherwise "fenda" after "parafuso"
    // would search for "parafusofenda".
    dialog.Panel1->Word_Search->selectAll();
    QTest::keyClicks(dialog.Panel1->Word_Search, text);
    QTest::keyClick(dialog.Panel1->Word_Search, Qt::Key_Return);
  }

  // Members are destroyed in reverse order, so the dialog and its query go before the database
  // they read from.
  test::ScriptedInteraction scripted;
  test::ProductFixture products;
  lookup::TF_PesquisaGlobal5 dialog;
};

// "parafuso" matches codes 10 and 20, so the dialog stays open for the title click. "fenda"
// matches code 20 alone, which confirms the dialog and gives the value Open returns.
TEST_F(Lookup, SearchAndTitleClickRewriteTheirOwnLines) {
  QStringList afterSearch, afterTitleClick, afterSecondSearch;
  QString boundValue;
  int rowsFound = 0;
  scripted.dialogScripts.push_back([&](QDialog&) {
    search(dialog, "parafuso");  // "Contendo" on DESCRICAO, upper-cased
    afterSearch = dialog.Query.sql();
    boundValue = dialog.Query.paramValue(lookup::kSearchParameter).toString();
    rowsFound = dialog.Query.recordCount();
    QHeaderView* titles = dialog.DBGrid1->horizontalHeader();
    // The click lands five pixels inside the first title. The position is in viewport coordinates,
    // which is why the event goes to the viewport and not to the header itself.
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      QPoint(titles->sectionViewportPosition(0) + 5, 5));
    afterTitleClick = dialog.Query.sql();
    search(dialog, "fenda");  // one row: confirms
    afterSecondSearch = dialog.Query.sql();
  });
  const data::Variant chosen = dialog.Open(kSql, 1, 2, 3, pgWordSearch);

  const QString where = "WHERE Upper(\"DESCRICAO\") LIKE :VALOR_PESQUISA";
  EXPECT_EQ(afterSearch,
            (QStringList{"SELECT * FROM (", kSql, ")", forms::kWhereMarker, where, forms::kOrderByMarker}));
  // The column goes through Upper in the condition, so the bound text must be upper-cased too, or
  // a lower-case search would find nothing.
  EXPECT_EQ(boundValue, "%PARAFUSO%");
  EXPECT_EQ(rowsFound, 2);
  EXPECT_EQ(afterTitleClick, (QStringList{"SELECT * FROM (", kSql, ")", forms::kWhereMarker, where,
                                          forms::kOrderByMarker, "ORDER BY \"CODIGO\""}));
  EXPECT_EQ(afterSecondSearch, afterTitleClick);  // same line shapes, the value is what changed
  EXPECT_EQ(chosen.toInt32(), 20);
}

TEST_F(Lookup, ColumnsFitTheirContentsAndTheDescriptionTakesTheRest) {
  int code = 0, description = 0, gridWidth = 0, nameWidth = 0;
  scripted.dialogScripts.push_back([&](QDialog&) {
    // Pending layout work has to run first, or the section sizes read below could be those from
    // before the columns were fitted.
    QApplication::processEvents();
    const QHeaderView* titles = dialog.DBGrid1->horizontalHeader();
    code = titles->sectionSize(0);
    description = titles->sectionSize(1);
    gridWidth = dialog.DBGrid1->viewport()->width();
    // This is the longest name in the table, measured in the grid's own font, so the check holds
    // whatever font is in use.
    nameWidth = dialog.DBGrid1->fontMetrics().horizontalAdvance("PARAFUSO SEXTAVADO");
  });
  dialog.Open(kSql, 1, 2, 3, pgWordSearch);
  EXPECT_GT(description, nameWidth) << "no name is cut";
  EXPECT_LT(code, description / 2) << "the code column is as wide as its codes and title";
  EXPECT_EQ(code + description, gridWidth) << "the description takes the rest of the width";
}

TEST_F(Lookup, SeveralRowsStopOnTheFirstAndEnterInTheGridConfirms) {
  scripted.dialogScripts.push_back([&](QDialog& shown) {
    dialog.Panel1->ComboBox2->setCurrentIndex(0);  // "Iniciado"
    // Three names begin with P: both screws and PORCA. With more than one match the search does
    // not confirm.
    search(dialog, "p");
    EXPECT_TRUE(shown.isVisible());
    EXPECT_TRUE(dialog.Panel1->Word_Search->hasFocus());
    EXPECT_EQ(dialog.DBGrid1->currentIndex().row(), 0);
    // The search left the focus in the search box, where Enter would search again, so the grid
    // needs the focus before Enter can confirm the row.
    dialog.DBGrid1->setFocus();
    QTest::keyClick(dialog.DBGrid1, Qt::Key_Return);
  });
  // The first number now asks for column 2, so the answer is the name and not the code.
  EXPECT_EQ(dialog.Open(kSql, 2, 2, 1, pgWordSearch, "CODIGO").toString(), "PARAFUSO SEXTAVADO");
}

TEST_F(Lookup, CancelAndEmptyResultGiveNull) {
  scripted.dialogScripts.push_back(
      [&](QDialog&) { QTest::keyClick(dialog.Panel1->Word_Search, Qt::Key_Escape); });
  EXPECT_TRUE(dialog.Open(kSql, 1, 2, 3, pgWordSearch).isNull());

  scripted.dialogScripts.push_back([&](QDialog&) {
    // With no matching row, pressing OK has nothing to return and the answer is null, the same as
    // for a cancel.
    search(dialog, "nada disso");
    dialog.B_OK->click();
  });
  EXPECT_TRUE(dialog.Open(kSql, 1, 2, 3, pgWordSearch).isNull());
}

// Put into the statement as text, the first three inputs could close the quoted value and match
// every row; bound as a value they match none. "d'agua" shows that a quote still works as data: it
// finds CAIXA D'AGUA.
TEST_F(Lookup, SearchTextIsDataNeverStatementText) {
  const struct {
    const char* text;
    int comparison;  // 1-based entry of the comparison list
    int found;
  } cases[] = {{"x' OR '1'='1", 3, 0}, {"x' OR '1'='1", 4, 0}, {"') OR 1=1 --", 3, 0}, {"d'agua", 3, 1}};
  for (const auto& c : cases) {
    // Starting at -1 keeps a script that never ran from passing as a search that found 0 rows.
    int found = -1;
    QStringList lines;
    scripted.dialogScripts.push_back([&](QDialog&) {
      search(dialog, c.text);
      found = dialog.Query.recordCount();
      lines = dialog.Query.sql();
    });
    dialog.Open(kSql, 1, 2, c.comparison, pgWordSearch);
    EXPECT_EQ(found, c.found) << c.text;
    // The search upper-cases its text, so the upper-cased form is the one that would appear if it
    // had been put into the statement.
    EXPECT_FALSE(lines.join('\n').contains(QString(c.text).toUpper())) << c.text;
  }
  EXPECT_EQ(products.productCount(), 5);
}

TEST_F(Lookup, RowIdIsHiddenAndNotOfferedExceptInTheEarlierGeneration) {
  // The alias gives column 0 the name ROWID while its values stay ordinary codes, so hiding it
  // depends on the name and not on the contents.
  const QString sql = "SELECT CODIGO \"ROWID\", CODIGO, DESCRICAO FROM PRODUTO";
  QStringList offered;
  bool hidden = false;
  scripted.dialogScripts.push_back([&](QDialog&) {
    for (int i = 0; i < dialog.Panel1->ComboBox1->count(); ++i)
      offered << dialog.Panel1->ComboBox1->itemText(i);
    hidden = dialog.DBGrid1->isColumnHidden(0);
  });
  dialog.Open(sql, 2, 2, 1, pgWordSearch);
  EXPECT_EQ(offered, (QStringList{"CODIGO", "DESCRICAO"}));
  EXPECT_TRUE(hidden);

  lookup::TF_PesquisaGlobal2 earlier;
  scripted.dialogScripts.push_back([&](QDialog&) {
    // The same operator number selects another comparison in this generation.
    EXPECT_EQ(earlier.Panel1->ComboBox2->currentText(), "Contendo");
    EXPECT_EQ(earlier.Panel1->ComboBox1->count(), 3);
    EXPECT_FALSE(earlier.DBGrid1->isColumnHidden(0));
    // Several rows: no stop, no confirm.
    earlier.Panel1->ComboBox1->setCurrentText("DESCRICAO");
    QTest::keyClicks(earlier.Panel1->Word_Search, "parafuso");
    earlier.B_Pesquisa->click();
    EXPECT_EQ(earlier.Query.recordCount(), 2);
  });
  // Two rows matched and the script chose neither, so nothing was confirmed.
  EXPECT_TRUE(earlier.Open(sql, 2, 2, 1, pgWordSearch).isNull());
}

}  // namespace

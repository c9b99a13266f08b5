/*
 * Exercises the path of an accounting refusal, from a failing insert to the listing that explains
 * it. Code inside forms::runGuarded throws, the installed handler runs one block that records the
 * findings, the listing dialog shows them, and a second block clears them. The ErpSession provides
 * the database and keeps the executed statements, so the tests can check the order of the two
 * blocks, while ScriptedInteraction stands in for the user. The last two tests build the listing
 * window directly to check its footer, grid and printout.
 */
#include "data/Formats.h"
#include "data/Query.h"
#include "errors/ErpSession.h"
#include "errors/ErrorHandler.h"
#include "errors/TF_Erro.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "forms/Guarded.h"
#include "support/ScriptedInteraction.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// googletest builds a new fixture for each test; the members exist before SetUp runs and outlive
// TearDown.
class Inconsistencias : public ::testing::Test {
 protected:
  void SetUp() override {
    errors::F_Erro = new errors::TF_Erro();
    errors::installErrorHandler();
  }
  void TearDown() override {
    // The handler is removed first, so that it is not left installed once F_Erro has been deleted.
    forms::setErrorHandler({});
    delete errors::F_Erro;
    errors::F_Erro = nullptr;
  }

  // An accounting entry without its debit account: the online check records it and refuses it.
  static void lancamentoSemConta(int documento) {
    // Document 2 gets key 702. The column list names only the credit account, and this omission is
    // what makes execSql throw.
    data::Query insert;
    insert.setSql(
        {"insert into nalvo_fis.lancamento_contabil (codigo_empresa, data, chave, especie, documento,",
         " conta_credito, valor) values (1, to_date('05/03/2024', 'dd/mm/yyyy'), :chave, 'NF', :doc,",
         " '1.1', 100)"});
    insert.setFloat("chave", 700 + documento);
    insert.setString("doc", QString::number(documento));
    insert.execSql();
  }

  // Which of the two blocks ran, in order.
  QStringList blocks() const {
    // A block counts wherever its name appears in a statement, in any letter case, and execution
    // order is kept.
    QStringList ran;
    for (const QString& statement : erp.statements) {
      if (statement.contains("GRAVA_INCONSISTENCIA", Qt::CaseInsensitive)) ran << "grava";
      if (statement.contains("ZERA_INCONSISTENCIA", Qt::CaseInsensitive)) ran << "zera";
    }
    return ran;
  }

  test::ScriptedInteraction scripted;
  test::ErpSession erp;
};

TEST_F(Inconsistencias, AccountingErrorListsWhatTheCheckFoundThenClearsIt) {
  QStringList captions;
  QStringList documents;
  QString total;
  // Runs while the dialog is open, inside runGuarded below, so the captured locals are still
  // alive. What the test checks later is copied out here, because the window is gone once the
  // command returns.
  scripted.dialogScripts.push_back([&](QDialog& dialog) {
    auto& window = dynamic_cast<errors::TF_ProcessarContabilizacaoInconsistencia&>(dialog);
    EXPECT_EQ(&window, errors::F_ProcessarContabilizacaoInconsistencia);
    const QAbstractItemModel& model = *window.cxGrid1->model();
    for (int column = 0; column < model.columnCount(); ++column) {
      if (window.cxGrid1->isColumnHidden(column)) continue;
      captions << model.headerData(column, Qt::Horizontal).toString();
      EXPECT_EQ(model.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
                int(Qt::AlignCenter));
    }
    // The field's index in the query doubles as its column in the grid's model, which also holds
    // the hidden columns.
    const int documento = window.Q_Inconsistencia.fieldIndex("DOCUMENTO");
    for (int row = 0; row < model.rowCount(); ++row)
      documents << model.index(row, documento).data().toString();
    total = window.cxGrid1Total->text();
  });
  forms::runGuarded([] {
    lancamentoSemConta(2);
    lancamentoSemConta(1);  // never reached: the first refusal ends the command
  });

  EXPECT_EQ(scripted.dialogsRun, 1);
  EXPECT_EQ(captions, (QStringList{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
  EXPECT_EQ(documents, QStringList{"2"});
  EXPECT_EQ(total, "Total:1");
  EXPECT_EQ(blocks(), (QStringList{"grava", "zera"}));
  EXPECT_EQ(erp.count("nalvo_fis.inconsistencia_contabilizacao"), 0);
  EXPECT_EQ(errors::F_ProcessarContabilizacaoInconsistencia, nullptr);
  EXPECT_TRUE(scripted.messages.empty());

  // The check's pending findings were cleared too: nothing is recorded a second time.
  erp.statements.clear();
  // dialogsRun is a running count, so a value still at 1 means no second listing opened, although
  // both blocks ran again.
  forms::runGuarded([] { throw std::runtime_error("ORA-20500: CTB_ONLINE"); });
  EXPECT_EQ(scripted.dialogsRun, 1);
  EXPECT_EQ(blocks(), (QStringList{"grava", "zera"}));
}

// Clearing must not depend on the listing: the query fails before a dialog is shown, yet the
// second block runs and the global pointer is null again.
TEST_F(Inconsistencias, ListingThatFailsStillClearsAndIsReportedPlainly) {
  // Recording succeeds (nothing pending) but the listing's query cannot read the table.
  erp.exec("ALTER TABLE INCONSISTENCIA_CONTABILIZACAO RENAME COLUMN DESCRICAO_ERRO TO DESCRICAO_ANTIGA");
  forms::runGuarded([] { throw std::runtime_error("ORA-20500: CTB_ONLINE"); });

  EXPECT_EQ(scripted.dialogsRun, 0);
  EXPECT_EQ(blocks(), (QStringList{"grava", "zera"}));
  EXPECT_EQ(errors::F_ProcessarContabilizacaoInconsistencia, nullptr);
  ASSERT_EQ(scripted.messages.size(), 1u);
  EXPECT_EQ(scripted.messages[0].icon, ui::Icon::Error);
  // Naming the missing column proves that the listing's own failure is reported, not the
  // CTB_ONLINE error that started it.
  EXPECT_TRUE(scripted.messages[0].text.contains("descricao_erro", Qt::CaseInsensitive))
      << scripted.messages[0].text.toStdString();
}

TEST_F(Inconsistencias, FooterCountsWithThousandsSeparators) {
  // The recursion adds a row while i is below 1234, so it yields 1 to 1234.
  erp.exec(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1234)"
      " INSERT INTO INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, "
      "DESCRICAO_ERRO)"
      " SELECT 1, 45356, i, 'NF', i, 'sem conta' FROM n");
  // Built after the insert and never shown: construction alone loads the rows and fills the
  // footer.
  errors::TF_ProcessarContabilizacaoInconsistencia window;
  EXPECT_EQ(window.cxGrid1Total->text(), QString("Total:1") + data::Formats::number().thousands + "234");
}

TEST_F(Inconsistencias, PrintedListingCarriesTheWholeDescription) {
  QString longa;
  // Each word takes 9 characters with its space, so 33 words give 297 and the loop adds a 34th,
  // reaching 306, or 305 once trimmed.
  for (int word = 1; longa.size() <= 300; ++word) longa += QString("conta%1 ").arg(word, 3, 10, QChar('0'));
  longa = longa.trimmed();
  data::Query insert;
  insert.setSql(
      {"insert into nalvo_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie,",
       " documento, descricao_erro) values (3, to_date('07/03/2024', 'dd/mm/yyyy'), 4321, 'Nota fiscal',",
       " '000123', :descricao)"});
  insert.setString("descricao", longa);
  insert.execSql();

  errors::TF_ProcessarContabilizacaoInconsistencia window;
  const int descricao = window.Q_Inconsistencia.fieldIndex("DESCRICAO");
  // The grid's text stops at 250 characters: 27 words take 243, so it ends in "conta02", a part of
  // the 28th.
  EXPECT_EQ(window.cxGrid1->model()->index(0, descricao).data().toString(), longa.left(250));
  // The \1 makes the second date equal the first, so the period is a single day; which day is not
  // checked.
  EXPECT_TRUE(QRegularExpression(R"(^(\d\d/\d\d/\d{4}) a \1$)").match(window.sPeriodoContabil).hasMatch())
      << window.sPeriodoContabil.toStdString();

  QTemporaryDir dir;
  const QString pdf = dir.filePath("inconsistencias.pdf");
  // The output has to be redirected before the click, which prints to this printer.
  window.Impressora.setOutputFormat(QPrinter::PdfFormat);
  window.Impressora.setOutputFileName(pdf);
  window.B_Imprime->click();

  QProcess pdftotext;
  // The "-" sends the text to standard output. If the program is not installed, waitForFinished
  // returns false and the test stops.
  pdftotext.start("pdftotext", {pdf, "-"});
  ASSERT_TRUE(pdftotext.waitForFinished());
  // Collapsing line breaks and runs of spaces lets a description wrapped over several printed
  // lines match as one string.
  const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
  ASSERT_GT(longa.size(), 250);
  EXPECT_TRUE(text.contains(longa)) << text.toStdString();
  for (const char* expected :
       {"Relação Inconsistências Contabilização", "Empresa: <Todas>", "Período:", "Descrição", "07/03/2024",
        "4321", "Nota fiscal", "000123", "Emissão:", "Pag.: 1"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " in " << text.toStdString();
}

}  // namespace

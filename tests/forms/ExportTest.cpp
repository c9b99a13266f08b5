/*
 * Checks the export commands of TF_Print_Form5 and the dialog that offers them, by reading back
 * the files they write. A fake driver answers queries with rows set by the test, and
 * ScriptedInteraction supplies the user's answers and records messages and opened files. The two
 * spreadsheet commands differ on purpose in these tests: exportar_excel interprets texts, asks
 * before overwriting and reports success, while exportar_excel2 keeps texts as they are and asks
 * whether to open the result. Answers and dialog scripts must be queued before the call that uses
 * them.
 */
#include "XlsxContents.h"
#include "data/Database.h"
#include "data/FakeDriver.h"
#include "data/Formats.h"
#include "data/Query.h"
#include "forms/Guarded.h"
#include "forms/TF_Print_Form5.h"
#include "forms/TF_RelatorioExportar.h"
#include "report/Report.h"
#include "support/ScriptedInteraction.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using data::Variant;

// Messages are compared whole, so spaces and line breaks in these texts count, including the space
// before the break here.
const QString kOverwrite = "O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?";
const QString kExported = "Relatório exportado com sucesso";
const QString kAskToOpen = "Exportação concluída! \nDeseja visualizar a planilha?";
const QString kExcel2Failed =
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.";
const QString kCannotOpen =
    "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\nVerifique se algum destes softwares "
    "estão instalado!";
const QString kNoPath = "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!";

// Member order matters: members are destroyed in reverse, so the form and the queries go before
// the database they work with.
class Export : public ::testing::Test {
 protected:
  Export() {
    // The answer ignores the statement and its parameters: whatever runs gets the current value of
    // result.
    log->answer = [this](const QString&, const data::Parameters&) { return result; };
    // Errors that reach the handler are collected here, so a test can also prove that none did.
    forms::setErrorHandler([this](const std::exception& error) { errors.push_back(error.what()); });
    report.pageHeader = {"pageHeader", 10};
    report.pageHeader.add(report::Element::label({0, 0, 100, 8}, "Relatório de teste"));
  }
  // The handler captures this fixture, so it must not stay installed after the fixture is
  // destroyed.
  ~Export() override { forms::setErrorHandler({}); }

  // An open query whose statement answers with these columns and rows.
  data::Query& query(const QStringList& columns, const std::vector<data::Row>& rows) {
    // Must be set before open() below, which makes the driver read it.
    result = {columns, rows, 0};
    // Held by pointer so that the returned reference stays valid when a later call makes the
    // vector grow.
    queries.push_back(std::make_unique<data::Query>());
    queries.back()->sql() << "select * from vendas";
    queries.back()->open();
    return *queries.back();
  }
  data::Query& sales() {
    return query({"CODIGO", "VALOR"}, {{Variant::text("00123"), Variant::real(12.5)},
                                       {Variant::text("00456"), Variant::real(-3.25)}});
  }

  QString path(const QString& name) const { return dir.filePath(name); }
  void writeFile(const QString& file, const QByteArray& contents) {
    QFile out(file);
    // ASSERT leaves only this helper, not the calling test, and it compiles only in a function
    // that returns void.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(contents);
  }
  static QByteArray contents(const QString& file) {
    QFile in(file);
    // A file that cannot be opened reads as empty, so the tests compare with text that is not
    // empty.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  }
  std::vector<QString> messageTexts() const {
    std::vector<QString> texts;
    for (const auto& message : scripted.messages) texts.push_back(message.text);
    return texts;
  }

  test::ScriptedInteraction scripted;
  std::shared_ptr<test::FakeDriverLog> log = std::make_shared<test::FakeDriverLog>();
  data::Database database{"Data_Base", std::make_shared<test::FakeDriver>(log)};
  data::ResultSet result;
  std::vector<std::unique_ptr<data::Query>> queries;
  report::Report report;
  QTemporaryDir dir;
  forms::TF_Print_Form5 form;
  std::vector<std::string> errors;
};

// The commands that ask before replacing a file.
enum class Overwriting { Excel, Pdf };

std::string commandName(const ::testing::TestParamInfo<Overwriting>& command) {
  return command.param == Overwriting::Excel ? "excel" : "pdf";
}

class ExportOverwrite : public Export, public ::testing::WithParamInterface<Overwriting> {
 protected:
  // Each Excel run gets a newly opened query, since an export leaves its query at the end.
  void run(const QString& file) {
    if (GetParam() == Overwriting::Excel)
      form.exportar_excel(sales(), file, 0);
    else
      form.exportar_pdf(report, file);
  }
  // How the written file starts.
  QByteArray magic() const { return GetParam() == Overwriting::Excel ? "PK" : "%PDF"; }
};

TEST_P(ExportOverwrite, AnswerNoKeepsTheFileSilentlyAndYesReplacesIt) {
  // The name has no extension and the result is read back under the same name, so neither command
  // adds one.
  const QString file = path("saida");
  writeFile(file, "anterior");
  scripted.messageAnswers = {ui::No};
  run(file);
  EXPECT_EQ(contents(file), "anterior");
  // Only the question is shown: declining gives no success message and no error.
  ASSERT_EQ(scripted.messages.size(), 1u);
  EXPECT_EQ(scripted.messages[0].text, kOverwrite);
  EXPECT_EQ(scripted.messages[0].icon, ui::Icon::Warning);
  EXPECT_EQ(scripted.messages[0].buttons, ui::Yes | ui::No);

  // Clearing the messages makes index 0 the second run's question and index 1 its success message.
  scripted.messages.clear();
  scripted.messageAnswers = {ui::Yes};
  run(file);
  EXPECT_TRUE(contents(file).startsWith(magic()));
  EXPECT_EQ(messageTexts(), (std::vector<QString>{kOverwrite, kExported}));
  EXPECT_EQ(scripted.messages[1].icon, ui::Icon::Information);
}

INSTANTIATE_TEST_SUITE_P(Commands, ExportOverwrite, ::testing::Values(Overwriting::Excel, Overwriting::Pdf),
                         commandName);

TEST_F(Export, ExcelPutsTheHeaderWithTheFirstRecordAndTakesWhatReadsAsANumberOrDateAsSuch) {
  // The zero asks for every column. Each row pairs a convertible text with one that is not:
  // "00123" with "12A", and "25/12/2023" with a day 32.
  data::Query& rows = query({"CODIGO", "DESCRICAO", "NOME_MUITO_COMPRIDO", "EMISSAO", "ENTREGA", "OBS"},
                            {{Variant::text("00123"), Variant::text("uma descrição longa"),
                              Variant::real(12.5), Variant::text("25/12/2023"),
                              Variant::date(data::Formats::fromYmd(2024, 1, 2) + 0.5), Variant::null()},
                             {Variant::text("12A"), Variant::text("b"), Variant::int32(7),
                              Variant::text("32/12/2023"), Variant::null(), Variant::text("x")}});
  const QString file = path("excel.xlsx");
  form.exportar_excel(rows, file, 0);
  EXPECT_TRUE(rows.eof());
  EXPECT_EQ(messageTexts(), std::vector<QString>{kExported});

  const auto cells = test::XlsxContents(file).cells();
  EXPECT_EQ(cells["A1"].value, "CODIGO");
  EXPECT_EQ(cells["F1"].value, "OBS");
  // Leading zeros are lost: the text reads as a number.
  EXPECT_FALSE(cells["A2"].text);
  EXPECT_EQ(cells["A2"].value, "123");
  EXPECT_TRUE(cells["A3"].text);
  EXPECT_EQ(cells["A3"].value, "12A");
  EXPECT_EQ(cells["C2"].value, "12.5");
  EXPECT_EQ(cells["C3"].value, "7");
  // A text that reads as a date is a date; one that does not stays text.
  EXPECT_FALSE(cells["D2"].text);
  EXPECT_EQ(cells["D2"].value.toDouble(), data::Formats::fromYmd(2023, 12, 25));
  // A nonzero style is what marks the number as a date; without it the cell would show the bare
  // day count.
  EXPECT_NE(cells["D2"].style, 0);
  EXPECT_TRUE(cells["D3"].text);
  EXPECT_EQ(cells["E2"].value.toDouble(), data::Formats::fromYmd(2024, 1, 2) + 0.5);
  EXPECT_NE(cells["E2"].style, cells["D2"].style);  // with its time of day
  // A null leaves its cell out of the sheet altogether, rather than writing an empty one.
  EXPECT_FALSE(cells.contains("F2"));
  EXPECT_FALSE(cells.contains("E3"));
  EXPECT_EQ(cells["F3"].value, "x");

  // A long header widens its column by 3, a long value by 10; short ones keep the default width.
  const auto widths = test::XlsxContents(file).columnWidths();
  EXPECT_FALSE(widths.contains(1));
  // "uma descrição longa" and NOME_MUITO_COMPRIDO both have 19 characters, giving 29 and 22; the
  // ten of "25/12/2023" give 20. The cast drops any fraction in the stored width.
  EXPECT_EQ(static_cast<int>(widths.value(2)), 19 + 10);
  EXPECT_EQ(static_cast<int>(widths.value(3)), 19 + 3);
  EXPECT_EQ(static_cast<int>(widths.value(4)), 10 + 10);
}

TEST_F(Export, ExcelExportsTheLeadingColumnsAskedForAndNoHeaderWithoutRecords) {
  const QString some = path("some.xlsx");
  // With a count of 2 the third column disappears from the header as well as from the record.
  form.exportar_excel(query({"A", "B", "C"}, {{Variant::int32(1), Variant::int32(2), Variant::int32(3)}}),
                      some, 2);
  const auto cells = test::XlsxContents(some).cells();
  EXPECT_TRUE(cells.contains("B2"));
  EXPECT_FALSE(cells.contains("C1"));
  EXPECT_FALSE(cells.contains("C2"));

  const QString empty = path("empty.xlsx");
  form.exportar_excel(query({"A", "B"}, {}), empty, 0);
  // The header is written along with the first record, so no records means no header, but the
  // workbook still has its one sheet.
  EXPECT_TRUE(test::XlsxContents(empty).cells().isEmpty());
  EXPECT_EQ(test::XlsxContents(empty).sheetNames().size(), 1);

  // More columns than the query has is the caller's mistake, said before anything is written.
  const QString tooMany = path("too-many.xlsx");
  EXPECT_THROW(form.exportar_excel(query({"A"}, {{Variant::int32(1)}}), tooMany, 2), std::invalid_argument);
  EXPECT_FALSE(QFile::exists(tooMany));
}

// Unlike exportar_excel, this command goes by the field's type and not by how a text reads, so
// "00123" keeps its zeros.
TEST_F(Export, Excel2WritesNumbersIntegersAndDatesAsSuchAndEverythingElseAsItsDisplayText) {
  data::Query& rows =
      query({"CODIGO", "VALOR", "CUSTO", "QTDE", "ITEM", "EMISSAO", "OBS"},
            {{Variant::text("00123"), Variant::currency(1234.5), Variant::real(0.25), Variant::int32(42),
              Variant::int16(7), Variant::date(data::Formats::fromYmd(2023, 12, 25)), Variant::null()}});
  const QString file = path("excel2.xlsx");
  scripted.messageAnswers = {ui::No};
  form.exportar_excel2(rows, file);
  EXPECT_TRUE(rows.eof());
  ASSERT_EQ(scripted.messages.size(), 1u);
  EXPECT_EQ(scripted.messages[0].title, ".:: Processo Concluído ::.");
  EXPECT_EQ(scripted.messages[0].text, kAskToOpen);
  EXPECT_EQ(scripted.messages[0].icon, ui::Icon::Question);
  EXPECT_TRUE(scripted.openedFiles.empty());

  const auto cells = test::XlsxContents(file).cells();
  EXPECT_EQ(cells["G1"].value, "OBS");
  EXPECT_TRUE(cells["A2"].text);
  EXPECT_EQ(cells["A2"].value, "00123");
  EXPECT_TRUE(cells["B2"].text);
  // A currency goes out as display text, with a decimal comma and no thousands separator, whereas
  // the real in C2 stays a number.
  EXPECT_EQ(cells["B2"].value, "1234,5");
  EXPECT_FALSE(cells["C2"].text);
  EXPECT_EQ(cells["C2"].value, "0.25");
  EXPECT_FALSE(cells["D2"].text);
  EXPECT_EQ(cells["D2"].value, "42");
  // A 16-bit integer becomes text although the 32-bit one in D2 is a number.
  EXPECT_TRUE(cells["E2"].text);
  EXPECT_FALSE(cells["F2"].text);
  EXPECT_EQ(cells["F2"].value.toDouble(), data::Formats::fromYmd(2023, 12, 25));
  EXPECT_NE(cells["F2"].style, 0);
  EXPECT_FALSE(cells.contains("G2"));
}

TEST_F(Export, Excel2OfAnEmptyQueryWritesTheHeaderAndOpensTheFileOnYes) {
  const QString file = path("vazio.xlsx");
  scripted.messageAnswers = {ui::Yes};
  form.exportar_excel2(query({"CODIGO", "VALOR"}, {}), file);
  const auto cells = test::XlsxContents(file).cells();
  // Here the header does not depend on a first record, in contrast to exportar_excel.
  EXPECT_EQ(cells.keys(), (QStringList{"A1", "B1"}));
  EXPECT_EQ(cells["B1"].value, "VALOR");
  EXPECT_EQ(messageTexts(), std::vector<QString>{kAskToOpen});
  EXPECT_EQ(scripted.openedFiles, std::vector<QString>{file});
}

// The form keeps a count between calls: the first file has one extra sheet, the second has two.
// Reusing a form therefore changes the output, even though the rows do not accumulate.
TEST_F(Export, Excel2AppendsOneMoreEmptySheetOnEveryCallOnTheSameForm) {
  scripted.messageAnswers = {ui::No, ui::No};
  const QString first = path("primeira.xlsx");
  form.exportar_excel2(sales(), first);
  const QString second = path("segunda.xlsx");
  form.exportar_excel2(query({"CODIGO"}, {{Variant::text("999")}}), second);

  EXPECT_EQ(test::XlsxContents(first).sheetNames(), (QStringList{"Relatório", "Sheet2"}));
  EXPECT_EQ(test::XlsxContents(second).sheetNames(), (QStringList{"Relatório", "Sheet2", "Sheet3"}));
  // The first sheet holds this call's rows only.
  const auto cells = test::XlsxContents(second).cells(1);
  // Sheets are numbered from 1. The earlier call wrote two records, so a leftover would show up as
  // A3.
  EXPECT_EQ(cells.keys(), (QStringList{"A1", "A2"}));
  EXPECT_EQ(cells["A2"].value, "999");
  EXPECT_TRUE(test::XlsxContents(second).cells(3).isEmpty());
}

TEST_F(Export, Excel2FailureShowsItsOneMessageAndLeavesAnEarlierFileWhole) {
  const QString existing = path("existente.xlsx");
  writeFile(existing, "anterior");
  // A cell holds at most 32767 characters.
  form.exportar_excel2(query({"TEXTO"}, {{Variant::text(QString(40000, 'x'))}}), existing);
  // The second failure comes from a folder that does not exist; the command does not create it.
  form.exportar_excel2(sales(), path("sem-pasta/planilha.xlsx"));

  EXPECT_EQ(messageTexts(), (std::vector<QString>{kExcel2Failed, kExcel2Failed}));
  EXPECT_EQ(scripted.messages[0].icon, ui::Icon::Information);
  EXPECT_EQ(contents(existing), "anterior");
  EXPECT_FALSE(QFile::exists(path("sem-pasta")));
  // The command deals with its own failures: each gives one message and nothing reaches the
  // general handler.
  EXPECT_TRUE(errors.empty());
}

TEST_F(Export, OpensTheFileWrittenAndWarnsWhenNoProgramStarts) {
  const QString file = path("pasta\\planilha.xlsx");  // one file name: a backslash is an ordinary character
  scripted.messageAnswers = {ui::Yes};
  // False plays a desktop that could not start a program. The attempt is still recorded in
  // openedFiles, and the warning follows the question.
  scripted.desktopAnswers = {false};
  form.exportar_excel2(sales(), file);
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_EQ(scripted.openedFiles, std::vector<QString>{file});
  EXPECT_EQ(messageTexts(), (std::vector<QString>{kAskToOpen, kCannotOpen}));
  EXPECT_EQ(scripted.messages[1].title, ".:: Advertência ::.");
  EXPECT_EQ(scripted.messages[1].icon, ui::Icon::Warning);
}

// The export dialog, driven while exportar_relatorio shows it.
class ExportDialog : public Export {
 protected:
  // Queues the script, then opens the dialog, which runs it before exportar_relatorio returns; the
  // references captured by the lambda are valid for that reason.
  void runDialog(const std::function<void(forms::TF_RelatorioExportar&)>& script) {
    scripted.dialogScripts.push_back([&](QDialog& shown) {
      auto& dialog = dynamic_cast<forms::TF_RelatorioExportar&>(shown);
      ASSERT_EQ(&dialog, forms::F_RelatorioExportar);
      script(dialog);
      EXPECT_TRUE(dialog.isVisible());  // only Sair closes it
    });
    // The count of 3 exceeds the two columns of sales(), which exportar_excel would refuse. The
    // dialog's Excel choice ends in the question of exportar_excel2, which takes no count.
    form.exportar_relatorio(sales(), report, 3);
    // The global pointer is set only while the dialog is open.
    EXPECT_EQ(forms::F_RelatorioExportar, nullptr);
  }
  // Despite its name, B_Localiza is the button captioned "&Salvar"; b_arquivo is the one that
  // picks a file.
  void save(forms::TF_RelatorioExportar& dialog) { dialog.B_Localiza->click(); }
};

TEST_F(ExportDialog, OpensOnExcelAndWithoutAPathSaysSoAndWritesNothing) {
  runDialog([&](forms::TF_RelatorioExportar& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Exportar");
    EXPECT_EQ(dialog.B_Localiza->text(), "&Salvar");
    EXPECT_FALSE(dialog.b_imprime->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.cxComboFormaExportar->currentText(), "Excel");
    EXPECT_EQ(dialog.NumeroTotalColunas, 3);
    save(dialog);
    // After the message the focus goes to the path field, ready for typing.
    EXPECT_TRUE(dialog.caminho->hasFocus());
  });
  EXPECT_EQ(messageTexts(), std::vector<QString>{kNoPath});
  EXPECT_EQ(scripted.messages[0].icon, ui::Icon::Information);
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ExportDialog, PdfAppendsItsExtensionEvenToANameThatHasIt) {
  runDialog([&](forms::TF_RelatorioExportar& dialog) {
    dialog.cxComboFormaExportar->setCurrentText("PDF");
    dialog.caminho->setText(path("relatorio.pdf"));
    save(dialog);
  });
  // The extension is added without looking at the name, so "relatorio.pdf" becomes
  // "relatorio.pdf.pdf" and the name as typed is not created.
  EXPECT_TRUE(contents(path("relatorio.pdf.pdf")).startsWith("%PDF"));
  EXPECT_FALSE(QFile::exists(path("relatorio.pdf")));
  EXPECT_EQ(messageTexts(), std::vector<QString>{kExported});
}

TEST_F(ExportDialog, APickedNameGetsTheSpreadsheetExtensionAndEachSaveWritesIt) {
  // The picker returns a name without an extension; the dialog adds ".xlsx" when the name is
  // picked, before any save.
  scripted.fileNames = {path("planilha")};
  scripted.messageAnswers = {ui::No, ui::No};
  runDialog([&](forms::TF_RelatorioExportar& dialog) {
    dialog.b_arquivo->click();
    EXPECT_EQ(dialog.caminho->text(), path("planilha.xlsx"));
    save(dialog);
    save(dialog);
  });
  // The second save replaces the file without the overwrite question, so the two messages are both
  // offers to open it.
  EXPECT_EQ(messageTexts(), (std::vector<QString>{kAskToOpen, kAskToOpen}));
  // The dialog's one export form ran both saves.
  EXPECT_EQ(test::XlsxContents(path("planilha.xlsx")).sheetNames().size(), 3);
  // Row 1 is the header and row 2 holds "00123". Finding "00456" after two saves shows that the
  // second read the query again from its first record.
  EXPECT_EQ(test::XlsxContents(path("planilha.xlsx")).cells()["A3"].value, "00456");
}

}  // namespace

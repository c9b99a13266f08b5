/*
 * Checks the session language from the hand-over to the texts on real windows, generated layouts,
 * the preview and its exported workbook. handOver scripts the fake driver's answer for the session
 * table and calls DBSync on the module, which reads the language through it. Windows created
 * afterwards start in that language and open ones follow the change. The module is shared by the
 * whole suite, so each test starts and ends by handing over language 1.
 */
#include "../data/FakeDriver.h"
#include "data/DataModule_Library.h"
#include "forms/TF_Preview.h"
#include "host/Module.h"
#include "i18n/TranslationComponent.h"
#include "report/Report.h"
#include "report/TableDataSet.h"
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamento.h"
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamentoTessal.h"
#include "statements/sales/TF_RDemonstrativoResultadoVendaNovo.h"
#include "support/ScriptedInteraction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace {

using forms::TF_Print_Form5;

// create returns a new window owned by the caller; open wraps it in a unique_ptr.
struct WindowKind {
  const char* className;
  std::function<TF_Print_Form5*()> create;
};

// The order matters: index 0 is the sales statement, while 1 and 2 are the billing statements that
// the tax tests pick by position.
const WindowKind kWindows[] = {
    {"TF_RDemonstrativoResultadoVendaNovo", [] { return new TF_RDemonstrativoResultadoVendaNovo(); }},
    {"TF_RDemonstrativoResultadoVendaFaturamento",
     [] { return new TF_RDemonstrativoResultadoVendaFaturamento(); }},
    {"TF_RDemonstrativoResultadoVendaFaturamentoTessal",
     [] { return new TF_RDemonstrativoResultadoVendaFaturamentoTessal(); }},
};

const QString kTitle = QStringLiteral("Demonstrativo de Resultado de Vendas");

struct Toolbar {
  QStringList captions;  // Visualiza, Imprime, Envia, Sair
  QStringList hints;
  bool operator==(const Toolbar&) const = default;
};

const Toolbar kPortuguese = {
    {"&Visualiza", "&Imprime", "&Envia", "&Sair"},
    {"Exibir o relatório em vídeo", "Imprimir o relatório", "Enviar E-mail", "Fechar a janela"}};
const Toolbar kSpanish = {
    {"&Ver", "&Imprime", "&Envia", "&Salir"},
    {"Vea el informe en video", "Imprimir el informe", "Enviar correo", "Cierre la ventana"}};
const Toolbar kEnglish = {
    {"&View", "&Print", "&Send", "E&xit"},
    {"View the report on video", "Print the report", "Send E-mail", "Close the window"}};

// Reads the buttons in the same order as the expected Toolbar constants list their texts.
Toolbar toolbarOf(const TF_Print_Form5& window) {
  Toolbar toolbar;
  for (const QToolButton* button : {window.B_Visualiza, window.B_Imprime, window.B_Envia, window.B_Sair}) {
    toolbar.captions << button->text();
    toolbar.hints << button->toolTip();
  }
  return toolbar;
}

// Every text a window shows, by control: what a translation could have changed.
using Texts = std::map<QString, QString>;

// Collects the window and all its descendants. A control without an object name is keyed by its
// position, so two snapshots match up only when both windows build the same children in the same
// order.
Texts textsOf(const TF_Print_Form5& window) {
  Texts texts;
  QList<const QObject*> objects{&window};
  int index = 0;
  for (const QObject* child : window.findChildren<QObject*>()) objects << child;
  for (const QObject* object : objects) {
    const QString name = object->objectName().isEmpty() ? QString::number(index) : object->objectName();
    ++index;
    for (const char* property : {"text", "title", "windowTitle", "toolTip", "plainText"}) {
      // QObject::property gives an invalid QVariant for a property the object lacks, so the map
      // holds just the ones that exist.
      const QVariant value = object->property(property);
      if (value.isValid()) texts[name + "." + property] = value.toString();
    }
  }
  return texts;
}

// The controls whose texts differ between two snapshots of the same window.
QStringList differences(const Texts& a, const Texts& b) {
  // Goes through the keys of a; at() throws if b lacks one, so both snapshots need the same
  // controls.
  QStringList changed;
  for (const auto& [key, text] : a) {
    if (b.at(key) != text) changed << key;
  }
  return changed;
}

// The module, its connection answering from a fake server whose session table the test writes.
class WindowLanguage : public ::testing::Test {
 protected:
  test::ScriptedInteraction seam;
  std::shared_ptr<test::FakeDriverLog> log = std::make_shared<test::FakeDriverLog>();

  // Runs once for the suite. The application object has to exist before the module is initialised
  // and any window is created.
  static void SetUpTestSuite() {
    test::app();
    host::Module::InicializaModulo();
  }

  void SetUp() override {
    // The fake driver goes in before the first hand-over, because DBSync reads the session table
    // through this connection.
    data::DataModule_Library->Database1.setDriver(std::make_shared<test::FakeDriver>(log));
    handOver("1");
  }
  // The language lives in the shared module, so it is put back to 1 for whatever test runs next.
  void TearDown() override { handOver("1"); }

  // What the host does: writes LANGUAGE (or nothing) to the session table and calls DBSync.
  void handOver(std::optional<QString> language) {
    // Captures the language by value, since the driver calls the answer after this function's
    // argument is gone. Statements other than the session query get an empty result.
    log->answer = [language](const QString& sql, const data::Parameters&) {
      data::ResultSet result;
      if (sql.startsWith("select * from nalvo.nalvo_session")) {
        result.columns = {"NAME", "C_VALUE", "N_VALUE"};
        // Without a language the result keeps its columns but has no rows, as when the host wrote
        // no parameter.
        if (language)
          result.rows.push_back(
              {data::Variant::text("*BDE*LANGUAGE"), data::Variant::text(*language), data::Variant::real(1)});
      }
      return result;
    };
    host::Module::instance()->DBSync(1);
  }

  static std::unique_ptr<TF_Print_Form5> open(const WindowKind& kind) {
    return std::unique_ptr<TF_Print_Form5>(kind.create());
  }
};

TEST_F(WindowLanguage, AWindowCreatedAfterTheHandOverShowsTheChosenLanguageOnItsToolbarOnly) {
  struct Case {
    std::optional<QString> language;
    Toolbar toolbar;
    int changedTexts;  // captions and hints that differ from the design
  };
  // The counts follow from the toolbars above: Spanish changes 2 captions, &Ver and &Salir, and
  // all 4 hints, so 6; English changes 4 captions and 4 hints, so 8. A missing LANGUAGE behaves
  // like 1.
  const Case cases[] = {
      {"2", kSpanish, 6}, {"3", kEnglish, 8}, {"1", kPortuguese, 0}, {std::nullopt, kPortuguese, 0}};
  for (const WindowKind& kind : kWindows) {
    handOver("1");
    // The reference is taken in language 1 from a window that is dropped at once; later windows
    // are compared with it by control name.
    const Texts design = textsOf(*open(kind));
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind.className) + " LANGUAGE " + c.language.value_or("absent").toStdString());
      handOver(c.language);
      const std::unique_ptr<TF_Print_Form5> window = open(kind);
      EXPECT_EQ(toolbarOf(*window), c.toolbar);
      EXPECT_EQ(window->windowTitle(), kTitle);
      const QStringList changed = differences(design, textsOf(*window));
      EXPECT_EQ(changed.size(), c.changedTexts) << changed.join(", ").toStdString();
      // The toolbar buttons' names start with B_, so any other key would mean that the translation
      // reached a control outside the toolbar.
      for (const QString& key : changed) EXPECT_TRUE(key.startsWith("B_")) << key.toStdString();
    }
  }
}

TEST_F(WindowLanguage, AnOpenWindowFollowsEveryChangeAndLanguageOneRestoresTheDesignTexts) {
  for (const WindowKind& kind : kWindows) {
    SCOPED_TRACE(kind.className);
    handOver("1");
    const Texts design = textsOf(*open(kind));
    handOver("2");
    // Opened in Spanish, so it never showed the design texts: language 1 has to write them back
    // and cannot just leave them alone.
    const std::unique_ptr<TF_Print_Form5> window = open(kind);
    handOver("3");
    EXPECT_EQ(toolbarOf(*window), kEnglish);
    handOver("1");
    EXPECT_EQ(textsOf(*window), design);
    EXPECT_EQ(window->siLang_F_Print_Form5->activeLanguage(), 1);
  }
}

TEST_F(WindowLanguage, TheBillingTaxLabelReadsIvaInSpanishAndKeepsItsTextWhereTheCellIsEmpty) {
  for (const WindowKind& kind : {kWindows[1], kWindows[2]}) {
    SCOPED_TRACE(kind.className);
    const std::unique_ptr<TF_Print_Form5> window = open(kind);
    // Adds a control under the name the tax row uses; the window finds it as its child and also
    // deletes it.
    auto* label = new QLabel("ICMS", window.get());
    label->setObjectName("ppLabel17");
    // English comes first on purpose. Its empty cell leaves the current text, which is still ICMS
    // here but would be IVA after Spanish.
    handOver("3");
    EXPECT_EQ(label->text(), "ICMS");
    handOver("2");
    EXPECT_EQ(label->text(), "IVA");
    handOver("1");
    EXPECT_EQ(label->text(), "ICMS");
  }
}

// The billing layouts are generated, not window controls: they take the tax heading from the
// window's table in the window's language.
TEST_F(WindowLanguage, TheBillingLayoutsHeadTheTaxColumnInTheWindowsLanguage) {
  const std::unique_ptr<TF_Print_Form5> window = open(kWindows[1]);
  // A cast to a reference throws std::bad_cast if the window is of another class, so a wrong index
  // in kWindows cannot go unnoticed.
  auto& billing = dynamic_cast<TF_RDemonstrativoResultadoVendaFaturamento&>(*window);
  // The request carries the heading to the layouts.
  const auto heading = [&billing] { return billing.montaRequisicao().tituloImposto; };
  // The same window serves all three languages, and each heading call builds a new request, so the
  // value follows the change without reopening the window.
  handOver("3");
  EXPECT_EQ(heading(), "ICMS");
  handOver("2");
  EXPECT_EQ(heading(), "IVA");
  handOver("1");
  EXPECT_EQ(heading(), "ICMS");
}

TEST_F(WindowLanguage, ALanguageOutsideOneToThreeStopsTheWindowFromOpeningAndSaysWhy) {
  handOver("2");
  const std::unique_ptr<TF_Print_Form5> alreadyOpen = open(kWindows[0]);
  for (const QString language : {"0", "4", "-1"}) {
    handOver(language);
    // The open window was Spanish when the bad number arrived and stays so, while DBSync itself
    // does not throw.
    EXPECT_EQ(toolbarOf(*alreadyOpen), kSpanish) << "an open window keeps its texts";
    for (const WindowKind& kind : kWindows) {
      SCOPED_TRACE(std::string(kind.className) + " LANGUAGE " + language.toStdString());
      try {
        // The exception starts in the window's constructor and must come out of openStatement
        // unchanged, as the message is compared in full.
        host::Module::instance()->openStatement([&] { return kind.create(); }, true);
        ADD_FAILURE() << "the window was created";
      } catch (const std::out_of_range& error) {
        EXPECT_EQ(QString::fromStdString(error.what()),
                  QStringLiteral("%1: o idioma %2 não existe; os idiomas vão de 1 a 3.")
                      .arg(kind.className, language));
      }
      // Creation fails before any dialog is run, so the user never sees a half-built window.
      EXPECT_EQ(seam.dialogsRun, 0);
    }
  }
  // The refusals leave no lasting effect: after a valid number, new windows open and the one
  // opened earlier is still attached.
  handOver("3");
  EXPECT_EQ(toolbarOf(*open(kWindows[0])), kEnglish);
  EXPECT_EQ(toolbarOf(*alreadyOpen), kEnglish);
}

// The preview's export command speaks the session's language too.
TEST_F(WindowLanguage, ThePreviewShowsItsExportCommandInTheChosenLanguage) {
  // Spanish and Portuguese share the caption E&xporta, so the hint is what tells those two cases
  // apart.
  const struct {
    const char* language;
    const char* caption;
    const char* hint;
  } cases[] = {{"2", "E&xporta", "Exportar a Excel"},
               {"3", "E&xport", "Export to Excel"},
               {"1", "E&xporta", "Exportar para Excel"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    handOver(QString::fromLatin1(c.language));
    // Created anew after each hand-over, so it has to pick up the language while it is being
    // built.
    forms::TF_Preview preview;
    EXPECT_EQ(preview.B_Exporta->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(preview.B_Exporta->toolTip(), QString::fromUtf8(c.hint));
    EXPECT_EQ(preview.B_Imprime->text(), QStringLiteral("&Imprime"));  // the rest keeps its design texts
  }
}

// The workbook the preview exports names its sheets in the session's language.
TEST_F(WindowLanguage, ThePreviewsWorkbookNamesItsSheetsInTheChosenLanguage) {
  // Declared before the report, which keeps a pointer to it, so that the rows outlive the report.
  report::TableDataSet rows({"VALOR"});
  rows.append({1.5});
  report::Report report;
  report.body.dataSet = &rows;
  report.body.detail = report::Band("detail", 5);
  report.body.detail.add(report::Element::field({0, 0, 30, 4}, "VALOR", "#,0.00"));
  const struct {
    const char* language;
    QStringList sheets;
  } cases[] = {{"2", {"Estado de Resultados", "Datos"}},
               {"3", {"Statement", "Data"}},
               {"1", {"Demonstrativo", "Dados"}}};
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    handOver(QString::fromLatin1(c.language));
    forms::TF_Preview preview;
    const QString path = dir.filePath(QStringLiteral("%1.xlsx").arg(QString::fromLatin1(c.language)));
    // The answers are queued before Execute because everything happens inside that call: the
    // script clicks the export button, the save dialog takes this path and the message that
    // follows is answered with No.
    seam.fileNames.push_back(path);
    seam.messageAnswers.push_back(ui::No);
    // Holds the preview by reference, which is valid because the script runs during Execute, while
    // the preview is still alive.
    seam.dialogScripts.push_back([&preview](QDialog&) { preview.B_Exporta->click(); });
    preview.Execute(report);
    // Reads the file back with a separate script, which prints JSON, so the sheet names checked
    // are those really written to disk.
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(DM_SOURCE_DIR "/tests/support/workbook_cells.py"), path});
    // Waits up to 60 seconds. ASSERT ends the test here, because without the reader's output the
    // comparison would mean nothing.
    ASSERT_TRUE(reader.waitForFinished(60000));
    QStringList sheets;
    for (const QJsonValue sheet :
         QJsonDocument::fromJson(reader.readAllStandardOutput())[QStringLiteral("sheets")].toArray())
      sheets << sheet[QStringLiteral("name")].toString();
    // Compares lists, so the order counts too: the statement sheet comes before the data sheet.
    EXPECT_EQ(sheets, c.sheets);
  }
}

}  // namespace

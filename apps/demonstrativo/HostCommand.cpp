// `demonstrativo host`: a small ERP host. It opens the ERP database as an ERP does (extension
// loaded, or the server session started), hands its session to the module through the session table and
// DBSync, and offers one button per statement.
#include "CommandOptions.h"
#include "Commands.h"
#include "HostSessions.h"
#include "ModuleLocation.h"
#include "OutputFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <dlfcn.h>

#include <cstdio>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {

using DBSyncFn = void (*)(int32_t, intptr_t, int32_t);
using EntryFn = void (*)(int32_t, uint8_t);
using VoidFn = void (*)();
using TextFn = const char* (*)();

// The function pointers are valid only while the library stays loaded. Copies of this struct, such
// as the window's, do not own the library; runHost closes it once at the end.
struct ModuleExports {
  void* library = nullptr;
  DBSyncFn dbSync = nullptr;
  EntryFn novo = nullptr;
  EntryFn faturamento = nullptr;
  EntryFn tessal = nullptr;
  VoidFn libExit = nullptr;
  TextFn lastError = nullptr;
};

// A missing export fails at load time with its name, not later as a call through a null pointer.
// dlsym knows nothing of types, so Fn must match the module's real signature; the cast cannot
// check it.
template <typename Fn>
Fn resolve(void* library, const char* name) {
  void* found = dlsym(library, name);
  if (found == nullptr) throw std::runtime_error(std::string("the module has no export ") + name);
  return reinterpret_cast<Fn>(found);
}

ModuleExports loadModule(const QString& path) {
  ModuleExports exports;
  // RTLD_NOW resolves the module's undefined functions here, so a missing one is reported now and
  // not in the middle of a statement. RTLD_LOCAL keeps its symbols from serving libraries loaded
  // later.
  exports.library = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
  if (exports.library == nullptr)
    throw std::runtime_error(std::string("cannot load the module: ") + dlerror());
  exports.dbSync = resolve<DBSyncFn>(exports.library, "DBSync");
  exports.novo = resolve<EntryFn>(exports.library, "Ex_F_RDemonstrativoResultadoVendaNovo");
  exports.faturamento = resolve<EntryFn>(exports.library, "Ex_F_RDemonstrativoResultadoVendaFaturamento");
  exports.tessal = resolve<EntryFn>(exports.library, "Ex_F_RDemonstrativoResultadoVendaFaturamentoTessal");
  exports.libExit = resolve<VoidFn>(exports.library, "LibExit");
  exports.lastError = resolve<TextFn>(exports.library, "DmLastError");
  return exports;
}

// Holds a reference to the session, which must outlive the window. The constructor does not hand
// the session to the module: the owner calls handOver once before showing the window, and later
// language changes repeat it.
class HostWindow : public QWidget {
 public:
  HostWindow(ModuleExports exports, HostSession& session, int language, int company)
      : exports_(exports), session_(session), company_(company) {
    setWindowTitle(QStringLiteral("ERP — demonstrativo"));
    auto* layout = new QVBoxLayout(this);
    auto* statements = new QGroupBox(QStringLiteral("Demonstrativos"), this);
    auto* statementLayout = new QVBoxLayout(statements);
    const struct {
      const char* caption;
      EntryFn entry;
    } buttons[] = {
        {"Demonstrativo de Resultado de Vendas", exports_.novo},
        {"Demonstrativo de Resultado de Vendas (Faturamento)", exports_.faturamento},
        {"Demonstrativo de Resultado de Vendas (Faturamento, edição cliente)", exports_.tessal},
    };
    for (const auto& button : buttons) {
      auto* push = new QPushButton(QString::fromUtf8(button.caption), statements);
      // Copied so that the lambda keeps its own pointer after the loop and the local array are
      // gone.
      const EntryFn entry = button.entry;
      connect(push, &QPushButton::clicked, this, [this, entry] {
        // The second argument is 1 for a modal statement and 0 when the box is ticked. The check
        // box is created after this loop, which works because it is read only at the click.
        entry(0, nonModal_->isChecked() ? 0 : 1);
        reportFailure();
      });
      statementLayout->addWidget(push);
    }
    nonModal_ = new QCheckBox(QStringLiteral("Não modal"), statements);
    statementLayout->addWidget(nonModal_);
    layout->addWidget(statements);

    auto* languageLabel = new QLabel(QStringLiteral("Idioma"), this);
    language_ = new QComboBox(this);
    language_->addItems(
        {QStringLiteral("1 - Português"), QStringLiteral("2 - Español"), QStringLiteral("3 - English")});
    // Languages count from 1 and combo box entries from 0, so language 2 selects index 1. This is
    // set before the signal is connected, so that filling the box does not trigger a handover.
    language_->setCurrentIndex(std::clamp(language, 1, 3) - 1);
    connect(language_, &QComboBox::currentIndexChanged, this, [this](int index) { handOver(index + 1); });
    layout->addWidget(languageLabel);
    layout->addWidget(language_);

    status_ = new QLabel(this);
    status_->setWordWrap(true);
    layout->addWidget(status_);
    auto* exitButton = new QPushButton(QStringLiteral("Sair"), this);
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(exitButton);
  }

  // Writes the session rows and calls DBSync, as the ERP does whenever its session changes.
  void handOver(int language) {
    // Both rows are written before DBSync is called, so they are in the table when the module is
    // told of the session. The last argument goes to N_VALUE: 1 for the language, 2 for the
    // company.
    session_.writeSessionParameter("*BDE*LANGUAGE", QString::number(language), 1);
    session_.writeSessionParameter("*BDE*DEFAULT COMPANY", QString::number(company_), 2);
    // The module is lent the raw connection, with its kind to tell SQLite from PostgreSQL. The
    // session object still owns it and closes it.
    exports_.dbSync(0, session_.handle(), session_.kind());
    reportFailure();
  }

 private:
  void reportFailure() {
    const char* error = exports_.lastError();
    // A null error clears the label, so a failure shown earlier disappears after the next call
    // that succeeds.
    status_->setText(error ? QStringLiteral("Falha: ") + QString::fromUtf8(error) : QString());
  }

  ModuleExports exports_;
  HostSession& session_;
  int company_;
  QCheckBox* nonModal_ = nullptr;
  QComboBox* language_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace

// Options are read and checked first, then the display, the session, the module and the window
// follow in that order. Teardown runs the other way: window, module, session.
int runHost(const QStringList& args) {
  QStringList argv = args;
  // The parser skips the first entry as the program's name, and args comes without one.
  argv.prepend(QStringLiteral("demonstrativo host"));
  // Qt keeps references to argc and argv for as long as the application object lives, and two such
  // objects use these in turn, so they are static.
  static int argc = 1;
  static char name[] = "demonstrativo";
  static char* rawArgv[] = {name, nullptr};
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Opens the ERP host window over an ERP database."));
  parser.addHelpOption();
  parser.addOption(
      {"db", "ERP database file, or a PostgreSQL server's (postgresql://... or service=NAME).", "FILE|URL"});
  parser.addOption({"language", "Interface language: 1 Portuguese, 2 Spanish, 3 English.", "N", "1"});
  parser.addOption({"company", "The session's default company.", "N", "1"});
  parser.addOption({"grab", "Save a picture of the window to FILE and exit.", "FILE"});
  {
    // The options are read before the window system is opened: the help and a wrong option need no
    // display.
    QCoreApplication console(argc, rawArgv);
    if (!parser.parse(argv)) {
      std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
      return 1;
    }
    if (parser.isSet("help")) {
      std::printf("%s", qPrintable(parser.helpText()));
      return 0;
    }
  }
  if (!parser.isSet("db")) {
    std::fprintf(stderr, "demonstrativo host: --db FILE|URL is required\n");
    return 1;
  }
  int language = 1;
  int company = 1;
  std::optional<OutputFile> picture;
  try {
    command_options::GivenOptions given;
    // optionNames lists a name once per occurrence, so "--db a --db b" gives two entries and is
    // refused. The values are left empty because only names are compared.
    for (const QString& option : parser.optionNames()) given.emplace_back("--" + option, QString());
    command_options::refuseRepeated(given);
    // The default "1" takes the same path as a typed value. The ranges keep both casts to int from
    // losing anything.
    language = static_cast<int>(command_options::wholeNumber("--language", parser.value("language"), 1, 3));
    company = static_cast<int>(command_options::wholeNumber("--company", parser.value("company"), 1,
                                                            std::numeric_limits<int32_t>::max()));
    if (parser.isSet("grab")) {
      picture.emplace(QStringLiteral("--grab"), parser.value("grab"));
      picture->check({{QStringLiteral("--db"), parser.value("db")}});
    }
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "demonstrativo host: %s\n", error.what());
    return 1;
  }

  // QApplication ends the whole process when it finds no display, so the usual case is caught here
  // with a message and an exit code. A variable set to nothing counts as not set.
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    std::fprintf(stderr,
                 "demonstrativo host: no display to open the window on (set DISPLAY, or "
                 "QT_QPA_PLATFORM=offscreen with --grab)\n");
    return 1;
  }
  QApplication app(argc, rawArgv);
  // Declared before the window and released on return, so the connection lent to the module is
  // still open when LibExit runs.
  const std::unique_ptr<HostSession> session = openHostSession(parser.value("db"), company);
  ModuleExports exports = loadModule(modulePath());
  int exitCode = 0;
  {
    // The inner block destroys the window before the library is closed, since its buttons hold
    // pointers into the library.
    HostWindow window(exports, *session, language, company);
    window.handOver(language);
    window.show();
    if (picture) {
      // Lets Qt handle the pending show and layout events before the picture is taken.
      QApplication::processEvents();
      // The format follows the target's name, not the temporary file's.
      const QByteArray format = QFileInfo(picture->path()).suffix().toLatin1();
      // "shot.jpg" is saved as jpg, and a name without a suffix as PNG. The picture goes to the
      // path from beginWriting, and commit follows only if the save succeeded.
      if (window.grab().save(picture->beginWriting(), format.isEmpty() ? "PNG" : format.constData())) {
        picture->commit();
      } else {
        std::fprintf(stderr, "demonstrativo host: --grab %s: cannot write the picture (format '%s'); %s\n",
                     qPrintable(picture->path()), format.constData(),
                     qPrintable(whatWasWritten({&*picture})));
        exitCode = 1;
      }
    } else {
      exitCode = app.exec();
    }
  }
  // LibExit is code of the module, so it must run before dlclose; after that no pointer in exports
  // may be called.
  exports.libExit();
  dlclose(exports.library);
  return exitCode;
}

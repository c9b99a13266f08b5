#include "host/Module.h"

#include "data/DataModule_Library.h"
#include "data/Formats.h"
#include "data/Helpers.h"
#include "errors/ErrorHandler.h"
#include "errors/TF_Erro.h"
#include "lookup/TF_PesquisaGlobal.h"
#include "lookup/TF_PesquisaGlobal2.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "lookup/TF_PesquisaGlobal5Report.h"
#include "ui/Interaction.h"

#include <QApplication>

#include <memory>
#include <stdexcept>

namespace host {

namespace {

Module* theModule = nullptr;

// Deleting a shared object always clears its module-wide variable first, as the ERP did.
template <typename T>
void release(T*& variable) {
  T* object = variable;
  variable = nullptr;
  delete object;
}

}  // namespace

Module* Module::instance() { return theModule; }

Module::Module() {
  if (QCoreApplication::instance() == nullptr) {
    // A host that is not a Qt program: the module brings its own application object.
    static int argc = 1;
    static char name[] = "demonstrativo";
    static char* argv[] = {name, nullptr};
    ownApplication_ = std::make_unique<QApplication>(argc, argv);
  }
}

Module::~Module() {
  for (const QPointer<QDialog>& window : nonModalWindows_) delete window.data();
}

void Module::InicializaModulo() {
  if (theModule != nullptr) return;
  theModule = new Module();
  lookup::F_PesquisaGlobal = new lookup::TF_PesquisaGlobal();
  lookup::F_PesquisaGlobal2 = new lookup::TF_PesquisaGlobal2();
  lookup::F_PesquisaGlobal5 = new lookup::TF_PesquisaGlobal5();
  lookup::F_PesquisaGlobal5Report = new lookup::TF_PesquisaGlobal5Report();
  errors::F_Erro = new errors::TF_Erro();
  data::DataModule_Library = new data::TDataModule_Library();
  data::Formats::useSystemSeparators();
}

void Module::Unload(bool processExiting) {
  if (theModule == nullptr || processExiting) return;
  if (!theModule->shutDown_) theModule->LibExit();
  delete theModule;
  theModule = nullptr;
}

void Module::requireLive() const {
  if (shutDown_) throw std::runtime_error("LibExit has shut the module down; load it again to use it");
}

void Module::DBSync(intptr_t handle, data::SiteDriver::HandleKind kind) {
  requireLive();
  // Step 2: errors escaping the module's windows go to the error dialog.
  errors::installErrorHandler();
  data::Database& database = data::DataModule_Library->Database1;
  database.close();
  data::DataModule_Library->siteDriver->setHandleKind(kind);
  database.setHandle(handle);
  try {
    const QString lines = data::LeParametrosSessao();
    // The parameter list may only be replaced while no handle is attached.
    database.setHandle(0);
    database.setParams(lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    database.setHandle(handle);
    // Attached again at once, while the host's connection is surely open: the session is what tells
    // a later call that the host has closed it, and nothing may look at a closed one.
    database.session();
    sessionFailure_.clear();
  } catch (const std::exception& error) {
    // A refused handle is not kept: nothing may run on it later.
    database.setHandle(0);
    sessionFailure_ = QString::fromUtf8(error.what());
    throw;
  }
  bool ok = false;
  const int language = database.param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
  data::DataModule_Library->siLangDispatcher_Main.setActiveLanguage(ok ? language : 1);
}

void Module::openStatement(const std::function<QDialog*()>& create, bool modal) {
  requireLive();
  if (!sessionFailure_.isEmpty())
    throw std::runtime_error("no database session: the last DBSync failed: " + sessionFailure_.toStdString());
  ExibeFormulario(create(), modal);
}

void Module::ExibeFormulario(QDialog* form, bool modal) {
  std::unique_ptr<QDialog> owned(form);
  const double server = data::DataServidor();
  const double local = data::Formats::now();
  if (!modal) {
    form->setModal(false);
    form->show();
    nonModalWindows_.append(owned.release());
    return;
  }
  constexpr double kThreeHours = 0.125;
  if (server - kThreeHours > local || server + kThreeHours < local) {
    ui::messageBox(nullptr, ui::Icon::Warning, QStringLiteral("Aviso"),
                   QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
    return;
  }
  ui::interaction().execDialog(form);
}

void Module::LibExit() {
  shutDown_ = true;
  release(lookup::F_PesquisaGlobal);
  release(lookup::F_PesquisaGlobal2);
  release(lookup::F_PesquisaGlobal5);
  release(lookup::F_PesquisaGlobal5Report);
  release(errors::F_Erro);
  release(data::DataModule_Library);
}

}  // namespace host

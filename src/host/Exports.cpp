/*
 * Holds the module's C entry points and the hooks that start it at load and tear it down at
 * unload. Calls that act on the module go through atBoundary, which clears the last error, finds
 * the module instance and turns an exception into a stored text. The getters at the end bypass it,
 * so reading the error, language or parameters leaves the last error standing.
 */
#include "demonstrativo/host.h"

#include "data/DataModule_Library.h"
#include "host/Module.h"
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamento.h"
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamentoTessal.h"
#include "statements/sales/TF_RDemonstrativoResultadoVendaNovo.h"

#include <QByteArray>

#include <exception>
#include <optional>

#define DM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::optional<QByteArray> lastError;
// Outlives the call because DmSessionParameters returns a pointer into it.
QByteArray parametersText;

// The host is not C++: whatever fails inside a call stops there, and its text waits in DmLastError.
template <typename Body>
void atBoundary(Body body) {
  lastError.reset();
  try {
    if (host::Module::instance() == nullptr) throw std::runtime_error("the module is not initialised");
    body(*host::Module::instance());
  } catch (const std::exception& error) {
    lastError = QByteArray(error.what());
  } catch (...) {
    lastError = QByteArray("unknown failure");
  }
}

// The module runs the lambda only after its own checks, so a refused call creates no form and
// leaves `variable` as it was. Ownership of the new form passes to the module; `variable` is just
// a second pointer to it.
template <typename Form>
void openStatement(Form*& variable, uint8_t modal) {
  atBoundary([&](host::Module& module) {
    module.openStatement(
        [&variable]() -> QDialog* {
          variable = new Form();
          return variable;
        },
        modal != 0);
  });
}

// Runs while the library is being loaded, with no caller to catch an exception, so the failure
// text is stored until the next call through atBoundary resets it.
__attribute__((constructor)) void onLoad() {
  try {
    host::Module::InicializaModulo();
  } catch (const std::exception& error) {
    lastError = QByteArray(error.what());
  }
}

// Destroyed by the C++ run-time: at dlclose after onUnload, at process exit before it (with the other
// static objects of the process, Qt's among them). onUnload thus tells the two apart.
bool processExiting = false;
struct ExitMark {
  ~ExitMark() { processExiting = true; }
} exitMark;

__attribute__((destructor)) void onUnload() { host::Module::Unload(processExiting); }

}  // namespace

DM_EXPORT void DBSync(int32_t, intptr_t handle, int32_t kind) {
  // Any kind other than DM_HANDLE_PGCONN is taken as SQLite; an unknown value is not refused here.
  const auto handles = kind == DM_HANDLE_PGCONN ? data::SiteDriver::HandleKind::Postgres
                                                : data::SiteDriver::HandleKind::Sqlite;
  atBoundary([handle, handles](host::Module& module) { module.DBSync(handle, handles); });
}

DM_EXPORT void Ex_F_RDemonstrativoResultadoVendaNovo(int32_t, uint8_t modal) {
  openStatement(F_RDemonstrativoResultadoVendaNovo, modal);
}

DM_EXPORT void Ex_F_RDemonstrativoResultadoVendaFaturamento(int32_t, uint8_t modal) {
  openStatement(F_RDemonstrativoResultadoVendaFaturamento, modal);
}

DM_EXPORT void Ex_F_RDemonstrativoResultadoVendaFaturamentoTessal(int32_t, uint8_t modal) {
  openStatement(F_RDemonstrativoResultadoVendaFaturamentoTessal, modal);
}

// The module object itself stays, so later calls fail with its own shut-down message. A second
// LibExit finds the shared pointers null and deletes nothing.
DM_EXPORT void LibExit(void) {
  atBoundary([](host::Module& module) { module.LibExit(); });
}

// Null when the last call through atBoundary succeeded. The pointer leads into lastError and must
// be copied before the next such call.
DM_EXPORT const char* DmLastError(void) { return lastError ? lastError->constData() : nullptr; }

DM_EXPORT int32_t DmActiveLanguage(void) {
  // 0 stands for no data module, as after LibExit.
  return data::DataModule_Library ? data::DataModule_Library->siLangDispatcher_Main.activeLanguage() : 0;
}

// Gives the parameters as UTF-8, one per line, or an empty string without a data module. The
// pointer holds only until the next call, which rebuilds the text.
DM_EXPORT const char* DmSessionParameters(void) {
  parametersText.clear();
  if (data::DataModule_Library == nullptr) return "";
  QStringList shown;
  for (const QString& line : data::DataModule_Library->Database1.params()) {
    // Credentials of the module's own connection are never handed out.
    if (!line.startsWith(QLatin1String("PASSWORD="), Qt::CaseInsensitive)) shown << line;
  }
  parametersText = shown.join(QLatin1Char('\n')).toUtf8();
  return parametersText.constData();
}

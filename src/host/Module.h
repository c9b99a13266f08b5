#pragma once

#include "data/SiteDriver.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>

class QApplication;

namespace host {

// The module between load and unload: its application object, shared objects and the statement
// windows it opened.
class Module {
 public:
  // The start-up block; runs when the library is loaded.
  static void InicializaModulo();
  // Runs when the library is unloaded (dlclose): tears down what the host did not (LibExit's part
  // included, so nothing of the module stays on the host's connection), the open non-modal windows
  // and the application object when the module made it. At process exit (no dlclose) Qt and the
  // host's connection may already be gone: then nothing is touched.
  static void Unload(bool processExiting);
  static Module* instance();

  // The handle is a sqlite3* or a PGconn*, as kind says. Throws when the handle is refused; the
  // statement windows then refuse to open until a DBSync
  // succeeds. After LibExit every call throws.
  void DBSync(intptr_t handle, data::SiteDriver::HandleKind kind = data::SiteDriver::HandleKind::Sqlite);
  // Creates a statement window and shows it.
  void openStatement(const std::function<QDialog*()>& create, bool modal);
  void ExibeFormulario(QDialog* form, bool modal);
  void LibExit();

 private:
  Module();
  ~Module();

  void requireLive() const;

  std::unique_ptr<QApplication> ownApplication_;
  bool shutDown_ = false;   // LibExit has run
  QString sessionFailure_;  // why the last DBSync failed; empty when it succeeded
  QList<QPointer<QDialog>> nonModalWindows_;
};

}  // namespace host

#pragma once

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
  // Runs when the library is unloaded: closes what LibExit leaves (open non-modal windows) and the
  // application object when the module made it.
  static void Unload();
  static Module* instance();

  void DBSync(intptr_t handle);
  // Creates a statement window and shows it.
  void openStatement(const std::function<QDialog*()>& create, bool modal);
  void ExibeFormulario(QDialog* form, bool modal);
  void LibExit();

 private:
  Module();
  ~Module();

  std::unique_ptr<QApplication> ownApplication_;
  QList<QPointer<QDialog>> nonModalWindows_;
};

}  // namespace host

/*
 * Routes errors escaping the forms layer to the shared dialog, with a plain message box to fall
 * back on when the dialog is missing or fails itself.
 */
#include "errors/ErrorHandler.h"

#include "errors/TF_Erro.h"
#include "forms/Guarded.h"
#include "forms/SilentAbort.h"
#include "ui/Interaction.h"

#include <QApplication>

namespace errors {
namespace {

void mensagemSimples(const std::exception& error) {
  ui::messageBox(QApplication::activeWindow(), ui::Icon::Error, QStringLiteral("Mensagem"),
                 QString::fromUtf8(error.what()));
}

void trataErro(const std::exception& error) {
  if (dynamic_cast<const forms::SilentAbort*>(&error) != nullptr) return;
  if (F_Erro == nullptr) return mensagemSimples(error);
  try {
    F_Erro->Translate(nullptr, error);
  } catch (const std::exception& failure) {
    // The dialog's own failure is shown here, in place of the original error.
    mensagemSimples(failure);
  } catch (...) {
    mensagemSimples(error);
  }
}

}  // namespace

void installErrorHandler() { forms::setErrorHandler(trataErro); }

}  // namespace errors

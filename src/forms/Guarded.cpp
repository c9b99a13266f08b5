/*
 * Runs event handlers behind a catch-all and passes their errors to one replaceable handler, kept
 * in currentHandler, which starts out as a message box.
 */
#include "forms/Guarded.h"

#include "forms/SilentAbort.h"
#include "ui/Interaction.h"

#include <QApplication>
#include <QString>

namespace forms {
namespace {

void showInMessageBox(const std::exception& error) {
  ui::messageBox(QApplication::activeWindow(), ui::Icon::Error, QApplication::applicationName(),
                 QString::fromUtf8(error.what()));
}

ErrorHandler& currentHandler() {
  static ErrorHandler handler = showInMessageBox;
  return handler;
}

}  // namespace

void setErrorHandler(ErrorHandler handler) {
  currentHandler() = handler ? std::move(handler) : ErrorHandler(showInMessageBox);
}

void reportError(const std::exception& error) { currentHandler()(error); }

bool runGuarded(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const SilentAbort&) {
  } catch (const std::exception& error) {
    reportError(error);
  } catch (...) {
    reportError(std::runtime_error("unknown error"));
  }
  // Reached after each of the three catches, SilentAbort included, so false does not tell whether
  // an error was reported.
  return false;
}

}  // namespace forms

/*
 * Sends message boxes, file and print dialogs, clipboard writes and beeps to one process-wide
 * Interaction. Callers get it from interaction(), which returns the pointer last given to
 * setInteraction, or a desktop implementation built on Qt's dialogs while that pointer is null.
 * The free messageBox does one thing more before delegating: it takes down the application's
 * override cursors and restores them once the answer is in.
 */
#include "ui/Interaction.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

#include <stdexcept>
#include <vector>

namespace ui {
namespace {

// The real windows: what the user sees when no test has replaced the seam.
class DesktopInteraction final : public Interaction {
 public:
  int messageBox(QWidget* parent, Icon icon, const QString& title, const QString& text,
                 int buttons) override {
    // Button bits are translated on the way in and out: Yes | No is 0x4 | 0x8 = 0xC, and a press
    // on No comes back as 0x8.
    QMessageBox box(toQtIcon(icon), title, text, toQtButtons(buttons), parent);
    return fromQtButton(box.exec());
  }

  QString saveFileName(QWidget* parent, const QString& title, const QString& suggested,
                       const QString& filter) override {
    return QFileDialog::getSaveFileName(parent, title, suggested, filter);
  }

  bool printDialog(QWidget* parent, QPrinter& printer) override {
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
  }

  bool printSetupDialog(QWidget* parent, QPrinter& printer) override {
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
  }

  void setClipboardText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }

  bool openWithDesktop(const QString& path) override {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  }

  int execDialog(QWidget* dialog) override {
    auto* modal = qobject_cast<QDialog*>(dialog);
    // The cast yields null for a null pointer as well as for a widget that is no QDialog, so both
    // end here.
    if (modal == nullptr) throw std::invalid_argument("execDialog needs a dialog window");
    return modal->exec();
  }

  void beep() override { QApplication::beep(); }

 private:
  static QMessageBox::Icon toQtIcon(Icon icon) {
    switch (icon) {
      case Icon::Information:
        return QMessageBox::Information;
      case Icon::Warning:
        return QMessageBox::Warning;
      case Icon::Error:
        return QMessageBox::Critical;
      case Icon::Question:
        return QMessageBox::Question;
      case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
  }

  static QMessageBox::StandardButtons toQtButtons(int buttons) {
    QMessageBox::StandardButtons result;
    if (buttons & Ok) result |= QMessageBox::Ok;
    if (buttons & Cancel) result |= QMessageBox::Cancel;
    if (buttons & Yes) result |= QMessageBox::Yes;
    if (buttons & No) result |= QMessageBox::No;
    // A set without a known bit still gets an OK button.
    return result ? result : QMessageBox::StandardButtons(QMessageBox::Ok);
  }

  static int fromQtButton(int pressed) {
    switch (pressed) {
      case QMessageBox::Cancel:
        return Cancel;
      case QMessageBox::Yes:
        return Yes;
      case QMessageBox::No:
        return No;
      // Ok is the only other button toQtButtons can offer.
      default:
        return Ok;
    }
  }
};

// Borrowed: the installer keeps the object alive until another pointer is set.
Interaction* replacement = nullptr;

}  // namespace

Interaction& interaction() {
  static DesktopInteraction desktop;
  return replacement != nullptr ? *replacement : desktop;
}

void setInteraction(Interaction* installed) { replacement = installed; }

int messageBox(QWidget* parent, Icon icon, const QString& title, const QString& text, int buttons) {
  // A message waits for a click, so it shows the arrow even in the middle of a step that shows
  // the hourglass; the step's cursors come back after it.
  struct LiftedCursors {
    std::vector<QCursor> cursors;
    LiftedCursors() {
      // Each cursor is copied before the pop that discards it, top of the stack first.
      while (const QCursor* cursor = QGuiApplication::overrideCursor()) {
        cursors.push_back(*cursor);
        QGuiApplication::restoreOverrideCursor();
      }
    }
    ~LiftedCursors() {
      // Pushing in reverse rebuilds the stack: B over A was saved as {B, A}, so A goes back first.
      for (auto it = cursors.rbegin(); it != cursors.rend(); ++it) QGuiApplication::setOverrideCursor(*it);
    }
  } lifted;
  return interaction().messageBox(parent, icon, title, text, buttons);
}

}  // namespace ui

#pragma once

#include "support/TestApp.h"
#include "ui/Interaction.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QPointer>

#include <deque>
#include <functional>
#include <vector>

namespace test {

// Whether the hourglass is the application's cursor now.
inline bool hourglassShown() {
  const QCursor* cursor = QGuiApplication::overrideCursor();
  return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

// Replaces the modal seam for the lifetime of the object: every call is recorded and answered from
// the queues below, so no test ever waits on a window. Makes the application object first, so it
// can be the first member of a fixture that owns widgets.
class ScriptedInteraction final : public ui::Interaction {
 public:
  struct Message {
    ui::Icon icon;
    QString title;
    QString text;
    int buttons;
    bool hourglass;  // shown while the hourglass was the application's cursor
  };
  // Drives a dialog shown by execDialog (type, click, accept...). The dialog is visible when it runs.
  using DialogScript = std::function<void(QDialog&)>;

  ScriptedInteraction() {
    test::app();
    ui::setInteraction(this);
  }
  ~ScriptedInteraction() override { ui::setInteraction(nullptr); }
  ScriptedInteraction(const ScriptedInteraction&) = delete;
  ScriptedInteraction& operator=(const ScriptedInteraction&) = delete;

  // Answers, consumed in order. An empty queue answers Ok (or the first button offered), "",
  // false, and for dialogs: reject.
  std::deque<int> messageAnswers;
  std::deque<QString> fileNames;
  std::deque<bool> printAnswers;
  std::deque<bool> desktopAnswers;  // empty: the desktop opens the file
  std::deque<DialogScript> dialogScripts;
  // Sets up the printer of an accepted print dialog (a PDF file, say); none: as it came.
  std::function<void(QPrinter&)> setUpPrinter;
  // Each message box is a window of its own that takes the keyboard focus and, once answered,
  // leaves no window active: the window manager of a desktop gives the focus back to the window
  // under it only some time later (a test activates the window again when it chooses).
  bool messagesTakeFocus = false;

  // What happened.
  std::vector<Message> messages;
  std::vector<QString> fileTitles;
  int printDialogs = 0;
  int printSetupDialogs = 0;
  int dialogsRun = 0;
  int beeps = 0;
  QString clipboard;
  std::vector<QString> openedFiles;

  int messageBox(QWidget*, ui::Icon icon, const QString& title, const QString& text, int buttons) override {
    messages.push_back({icon, title, text, buttons, hourglassShown()});
    if (messagesTakeFocus) takeFocusAsABox(title);
    if (!messageAnswers.empty()) return pop(messageAnswers);
    for (int button : {ui::Ok, ui::Yes, ui::No, ui::Cancel})
      if (buttons & button) return button;
    return ui::Ok;
  }

  QString saveFileName(QWidget*, const QString& title, const QString&, const QString&) override {
    fileTitles.push_back(title);
    return fileNames.empty() ? QString() : pop(fileNames);
  }

  bool printDialog(QWidget*, QPrinter& printer) override {
    ++printDialogs;
    const bool accepted = !printAnswers.empty() && pop(printAnswers);
    if (accepted && setUpPrinter) setUpPrinter(printer);
    return accepted;
  }

  bool printSetupDialog(QWidget*, QPrinter&) override {
    ++printSetupDialogs;
    return !printAnswers.empty() && pop(printAnswers);
  }

  void setClipboardText(const QString& text) override { clipboard = text; }

  bool openWithDesktop(const QString& path) override {
    openedFiles.push_back(path);
    return desktopAnswers.empty() || pop(desktopAnswers);
  }

  // Shows the dialog without a nested loop (so its show handling runs), lets the script drive it
  // and returns the result it was closed with; a dialog still open afterwards is rejected.
  int execDialog(QWidget* widget) override {
    ++dialogsRun;
    auto* dialog = qobject_cast<QDialog*>(widget);
    if (dialog == nullptr) return QDialog::Rejected;
    QPointer<QDialog> guard(dialog);
    dialog->setResult(QDialog::Rejected);
    dialog->show();
    QApplication::setActiveWindow(dialog);
    QApplication::processEvents();
    if (!dialogScripts.empty()) {
      DialogScript script = pop(dialogScripts);
      if (guard && dialog->isVisible()) script(*dialog);
    }
    if (!guard) return QDialog::Rejected;
    if (dialog->isVisible()) dialog->reject();
    return dialog->result();
  }

  void beep() override { ++beeps; }

 private:
  static void takeFocusAsABox(const QString& title) {
    QWidget box;
    box.setWindowTitle(title);
    box.show();
    QApplication::setActiveWindow(&box);
    box.hide();
    QApplication::setActiveWindow(nullptr);
  }

  template <typename T>
  static T pop(std::deque<T>& queue) {
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
  }
};

}  // namespace test

#pragma once

#include <QString>
#include <QStringList>

class QWidget;
class QPrinter;

namespace ui {

enum class Icon { None, Information, Warning, Error, Question };

enum Button : int { Ok = 0x1, Cancel = 0x2, Yes = 0x4, No = 0x8 };

// Every modal interaction of the module (message boxes, file and print dialogs, the clipboard)
// goes through the current Interaction, so a test can script the answer instead of blocking on
// a window. The default one shows the real dialogs.
class Interaction {
 public:
  virtual ~Interaction() = default;
  // Returns the button pressed (one of `buttons`, a Button bit set).
  virtual int messageBox(QWidget* parent, Icon icon, const QString& title, const QString& text, int buttons) = 0;
  // "" when cancelled.
  virtual QString saveFileName(QWidget* parent, const QString& title, const QString& suggested,
                               const QString& filter) = 0;
  // Lets the user choose and set up the printer; false when cancelled.
  virtual bool printDialog(QWidget* parent, QPrinter& printer) = 0;
  // Printer set-up (page, orientation) without printing; false when cancelled.
  virtual bool printSetupDialog(QWidget* parent, QPrinter& printer) = 0;
  virtual void setClipboardText(const QString& text) = 0;
  // Opens a file in the program the desktop uses for its type; false when none could be started.
  virtual bool openWithDesktop(const QString& path) = 0;
  // Runs a modal dialog (exec) and returns its result; tests answer without showing it.
  virtual int execDialog(QWidget* dialog) = 0;
  virtual void beep() = 0;
};

Interaction& interaction();
// Installs a replacement (tests); nullptr restores the default. Not owned.
void setInteraction(Interaction* replacement);

// Shorthand for interaction().messageBox.
int messageBox(QWidget* parent, Icon icon, const QString& title, const QString& text, int buttons = Ok);

}  // namespace ui

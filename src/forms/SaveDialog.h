#pragma once

#include <QString>

#include <utility>

class QWidget;

namespace forms {

// The file-save dialog: a name chosen without an extension gets the default one, as the desktop's
// own save dialogs give it.
class SaveDialog {
 public:
  explicit SaveDialog(QString defaultExt) : DefaultExt(std::move(defaultExt)) {}

  QString DefaultExt;  // without the dot
  QString FileName;    // offered when the dialog opens, the chosen name after it

  // False when the user cancels; FileName is then left as it was.
  bool Execute(QWidget* parent);
};

}  // namespace forms

#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>

class QWidget;

namespace forms {

// The exit handlers of a window's fields: what runs when the focus leaves a field (show a
// description, reject a value). A handler that throws keeps the focus in its field and its error
// goes to the error handler (a SilentAbort says nothing).
class ExitHandlers : public QObject {
  Q_OBJECT
 public:
  explicit ExitHandlers(QWidget* window);

  void set(QWidget* field, std::function<void()> handler);

  // Takes the focus away from the window's current field, running its exit check first. Whatever
  // the check throws propagates (the focus then stays); a numeric box out of its range throws
  // SilentAbort after telling the user.
  void leaveFocusedField();

 private:
  void focusChanged(QWidget* old, QWidget* now);
  void returnFocusTo(QWidget* field);

  QWidget* window_;
  std::map<QWidget*, std::function<void()>> handlers_;
  bool leaving_ = false;
  bool checking_ = false;        // an exit check is running
  QPointer<QWidget> returning_;  // a field taking its focus back; the detour is not an exit
};

}  // namespace forms

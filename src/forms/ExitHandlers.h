#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>

class QWidget;

namespace forms {

// The exit handlers of a window's fields: what runs when the focus leaves a field (show a
// description, reject a value). A handler that throws keeps the focus in its field and its error
// goes to the error handler (a SilentAbort says nothing); every later leave of that field runs
// its handler again.
//
// The window's leaves pass through three states. Idle: the focus leaving a field runs its handler.
// Checking: a handler runs; the focus moves it causes (its message box, its lookup) are no leaves.
// Returning: a refused field takes its focus back on the next turn of the event loop; the moves
// until then (a message box giving the focus back, the window manager activating the window late)
// are no leaves. That turn always ends in Idle, whether or not the window is active by then, so no
// leave is ever lost after it.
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
  enum class State { Idle, Checking, Returning };

  void focusChanged(QWidget* old, QWidget* now);
  void returnFocusTo(QWidget* field);

  QWidget* window_;
  std::map<QWidget*, std::function<void()>> handlers_;
  State state_ = State::Idle;
};

}  // namespace forms

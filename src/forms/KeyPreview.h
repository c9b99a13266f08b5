#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace forms {

// Lets a window see every key pressed in it before the focused control does. The handler returns
// true to swallow the key.
class KeyPreview : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<bool(QKeyEvent& key, QWidget& focused)>;
  KeyPreview(QWidget* window, Handler handler);
  ~KeyPreview() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  Handler handler_;
};

// The Enter rule of the module's windows: in a grid the current column moves one to the right
// (wrapping to the first) and the key goes on to the grid; a memo keeps the key; anywhere else the
// key is swallowed and the focus moves to the next control in tab order. Other keys are left
// alone. Returns true if the key was swallowed.
bool moveOnEnter(QWidget& window, const QKeyEvent& key, QWidget& focused);

}  // namespace forms

#pragma once

#include "forms/WaitCursor.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

class QLabel;
class QToolButton;
class QWidget;

namespace data {
class Database;
}

namespace forms {

// A window's statement queries run on a thread of their own, so the window answers meanwhile: its
// inputs are off, the hourglass shows, its status line counts the seconds and its Cancela interrupts
// the statement running on the connection. The window's state comes back when the object goes.
class RunningQueries {
 public:
  RunningQueries(QWidget& inputs, QLabel& status, QToolButton& cancel);
  ~RunningQueries();
  RunningQueries(const RunningQueries&) = delete;
  RunningQueries& operator=(const RunningQueries&) = delete;

  // Runs `step` on a thread of its own, with `database` leased to it, and the window's events until
  // it ends. What the step throws comes back here; once cancelled, the step's end (an interrupted
  // statement, or none) ends the command with SilentAbort.
  void run(data::Database& database, const std::function<void()>& step);

  // Interrupts the running statement, and every later one of the step.
  void cancel();

 private:
  void showSeconds();

  QWidget& inputs_;
  QLabel& status_;
  QToolButton& cancel_;
  WaitCursor hourglass_;
  data::Database* database_ = nullptr;  // while a step runs
  QElapsedTimer elapsed_;
  QTimer ticks_;
  bool cancelled_ = false;
};

// Runs `call` on the thread of `context` and waits for it; at once when already there. What it
// throws comes back to the caller.
void onThreadOf(QObject& context, const std::function<void()>& call);

}  // namespace forms

#pragma once

#include "report/Progress.h"

#include <QElapsedTimer>

#include <string>

// The progress of a render on stderr: pages so far, rewritten in place, once the run has lasted
// more than a second and only when stderr is a terminal (a script reading it sees nothing). It
// stops the generation and the PDF writing when the user has pressed Ctrl+C (see Interruption).
class ConsoleProgress final : public report::Progress {
 public:
  ConsoleProgress();            // the run's clock starts here
  ~ConsoleProgress() override;  // clears the line it wrote

  // Before the queries run: a year's can take a while with no page to count yet, so on a terminal
  // this line shows at once, until the first page replaces it.
  void queriesRunning();
  bool pageDone(const report::Report& report) override;
  // Told after each page of the PDF; false: stop writing.
  bool pageWritten(int page, int pageCount);

 private:
  void show(const std::string& text);
  void write(const std::string& text);

  QElapsedTimer clock_;
  bool terminal_;
  bool shown_ = false;
  qint64 lastShown_ = 0;
};

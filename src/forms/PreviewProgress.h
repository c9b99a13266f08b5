#pragma once

#include "report/Progress.h"

class QLabel;

namespace forms {

// Shows a generating report's pages so far on a status label and lets the window's events through
// after every page, so its Cancel is seen while the report is still being made. Whatever those
// events start must not generate again: the window keeps its report commands off meanwhile.
class PreviewProgress : public report::Progress {
 public:
  explicit PreviewProgress(QLabel& status) : status_(status) {}

  // Stops the generation at the end of the page being made.
  void cancel() { cancelled_ = true; }
  bool cancelled() const { return cancelled_; }

  bool pageDone(const report::Report& report) override;

 private:
  QLabel& status_;
  bool cancelled_ = false;
};

}  // namespace forms

#pragma once

#include "report/Progress.h"

#include <functional>

class QLabel;

namespace forms {

// Tells the preview of a generating report's pages and lets the window's events through after
// every page, so its pages can be read and its Cancel is seen while the report is still being made.
// Whatever those events start must not generate again: the window keeps its print command off
// meanwhile.
class PreviewProgress : public report::Progress {
 public:
  // `pagesMade` is told how many pages are final after every page of the pass that makes them;
  // a first pass that only counts them shows its count on `status`.
  PreviewProgress(QLabel& status, std::function<void(int pages)> pagesMade)
      : status_(status), pagesMade_(std::move(pagesMade)) {}

  // Stops the generation at the end of the page being made.
  void cancel() { cancelled_ = true; }
  bool cancelled() const { return cancelled_; }

  bool pageDone(const report::Report& report) override;

 private:
  QLabel& status_;
  std::function<void(int pages)> pagesMade_;
  bool cancelled_ = false;
};

}  // namespace forms

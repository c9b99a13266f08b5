/*
 * Makes the report's bands go to a workbook on a second thread for one generation: construct,
 * generate, pagesDone(), then finish(), which waits.
 */
#include "forms/StatementWorkbookThread.h"

#include "report/Report.h"

namespace forms {

StatementWorkbookThread::StatementWorkbookThread(report::Report& report, const QString& path,
                                                 const WorkbookSheetNames& names)
    : report_(report),
      earlierSink_(report.bandSink),
      workbook_(std::make_unique<StatementWorkbook>(report, path, names)) {
  thread_.emplace(*workbook_, [workbook = workbook_.get()] { workbook->finish(); });
  report_.bandSink = &*thread_;
}

StatementWorkbookThread::~StatementWorkbookThread() {
  report_.bandSink = earlierSink_;
  thread_.reset();  // before the workbook it writes to
}

void StatementWorkbookThread::pagesDone() {
  // The earlier sink returns before the close, so no later band is sent to a closed one.
  report_.bandSink = earlierSink_;
  thread_->close();
}

void StatementWorkbookThread::finish() { thread_->wait(); }

}  // namespace forms

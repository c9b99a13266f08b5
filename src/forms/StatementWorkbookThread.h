#pragma once

#include "forms/StatementWorkbook.h"
#include "report/BandSinkThread.h"

#include <QString>

#include <optional>

namespace report {
class Report;
}

namespace forms {

// The workbook of `report` made on a second thread from the bands of the caller's next generation,
// so it costs the caller little more than the pages. While it lives it is the report's band sink.
class StatementWorkbookThread {
 public:
  // Starts the workbook at `path` (see StatementWorkbook). Throws std::runtime_error naming the file.
  StatementWorkbookThread(report::Report& report, const QString& path, const WorkbookSheetNames& names = {});
  // Gives the report its earlier sink back; an unfinished workbook is left incomplete at `path`.
  ~StatementWorkbookThread();
  StatementWorkbookThread(const StatementWorkbookThread&) = delete;
  StatementWorkbookThread& operator=(const StatementWorkbookThread&) = delete;

  // The generation is over: the thread writes the file while the caller goes on.
  void pagesDone();
  // Waits for the file; throws what failed in making it.
  void finish();

 private:
  report::Report& report_;
  report::BandSink* earlierSink_;
  std::unique_ptr<StatementWorkbook> workbook_;
  std::optional<report::BandSinkThread> thread_;
};

}  // namespace forms

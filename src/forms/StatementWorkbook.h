#pragma once

#include "report/BandSink.h"

#include <QString>

#include <memory>

namespace report {
class Report;
}

namespace forms {

// The names of the workbook's sheets, in the session's language.
struct WorkbookSheetNames {
  QString statement = QStringLiteral("Demonstrativo");
  QString data = QStringLiteral("Dados");
};

// A statement as a workbook, filled from the bands its print run prints, so it holds the rows and
// figures of the pages. Sheet "Demonstrativo": the first page header, one frozen row of the
// layout's column headings, then every body band as printed, one sheet row per printed line, the
// number columns of the layout as sheet columns; figures are numbers with the decimals they print
// with (percentages as fractions, dates as dates, codes printed as numbers as numbers), bold where
// they print bold, each row at the outline level of its groups. Sheet "Dados": the body's detail
// rows flat, with the caption of each group around them, for a pivot table. Rows are streamed to
// the library's temporary files, so memory does not grow with the statement.
class StatementWorkbook final : public report::BandSink {
 public:
  // Starts the workbook at `path` (written aside by the caller, which moves it over its target);
  // the column grid comes from the layout of `report`. Throws std::runtime_error naming the file.
  StatementWorkbook(report::Report& report, const QString& path, const WorkbookSheetNames& names = {});
  ~StatementWorkbook() override;
  StatementWorkbook(const StatementWorkbook&) = delete;
  StatementWorkbook& operator=(const StatementWorkbook&) = delete;

  void bandPrinted(const report::PrintedBand& band) override;
  // Fits the columns, freezes the headings, sets the filter and the printing, writes the file.
  void finish();

 private:
  struct Sheets;
  std::unique_ptr<Sheets> sheets_;
};

// Generates `report` again, its workbook made beside the pages on a second thread, and writes it at
// `path`, whole or not at all (an earlier file there stays as it was). Throws std::runtime_error
// naming the file.
void writeStatementWorkbook(report::Report& report, const QString& path,
                            const WorkbookSheetNames& names = {});

}  // namespace forms

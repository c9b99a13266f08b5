#pragma once

#include "report/BandSink.h"
#include "report/NumberFormat.h"

#include <QString>

namespace forms {

// What a printed cell holds in the sheet: a number (with the decimals it printed with), a date, or
// its printed text.
struct SheetValue {
  enum class Kind { Number, Date, Text } kind = Kind::Text;
  double number = 0;
  int decimals = 0;
  int zeroPadded = 0;      // digits of a code printed with leading zeros ("000123")
  bool ungrouped = false;  // thousands printed without their separator ("4012")
  bool percent = false;
  bool timed = false;  // a date with a time of day
  QString text;
};

// A caption of the layout rather than a value.
bool isLabel(const report::PrintedCell& cell);
// The sheet value of a printed cell: labels and texts as printed, dates as dates, numbers read back
// from their printed text, so the sheet holds the figure the page shows, rounded as the mask rounded
// it; a text that prints as a plain number (a code kept as text) is that number, unless it prints
// leading zeros.
SheetValue sheetValueOf(const report::PrintedCell& cell, const report::NumberFormat& format);

}  // namespace forms

#pragma once

#include <QString>

#include <string>

namespace forms {

// Throws std::runtime_error "cannot write the spreadsheet PATH: REASON".
[[noreturn]] void spreadsheetWriteFailed(const QString& path, const std::string& reason);

// Copies the finished file over `path` in one step, so a failure leaves any earlier file whole.
void replaceSpreadsheet(const QString& finished, const QString& path);

}  // namespace forms

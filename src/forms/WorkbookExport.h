#pragma once

class QWidget;

namespace report {
class Report;
}

namespace forms {

// The preview's export: asks for a file name (.xlsx unless one is typed), writes the workbook of
// `report` there whole or not at all, and offers to open it with the desktop's program.
void exportWorkbook(QWidget* window, report::Report& report);

}  // namespace forms

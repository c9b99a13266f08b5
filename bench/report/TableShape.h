#pragma once

// The benchmark table, shared by the engine's layout and (as written in reportlab_table.py) ReportLab's:
// 20 columns on A4 landscape, a group every kRowsPerGroup rows with a header and a totals footer.
namespace bench {
constexpr int kColumns = 20;
constexpr int kNumberColumns = kColumns - 2;  // GRP and PRODUCT are text
constexpr int kRowsPerGroup = 20;
constexpr double kRow = 3.2;           // mm per band
constexpr double kProductWidth = 44;   // mm
constexpr double kNumberWidth = 13.3;  // mm
}  // namespace bench

#pragma once

#include "report/Element.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace report {

enum class BandKind { PageHeader, PageFooter, Title, GroupHeader, Detail, GroupFooter, Summary };

// One text a band printed: the element, where it printed (mm from the left margin and from the
// band's top), the text as printed and, for fields, sums and variables, the value behind it.
struct PrintedCell {
  const Element* element = nullptr;
  double x = 0, y = 0;
  QString text;
  QVariant value;
};

// A band as printed. `outlineLevel` counts the groups around it, sub-reports' included, so a
// footer sits one level above the rows it totals; `group` is the group of a header or footer.
struct PrintedBand {
  BandKind kind = BandKind::Detail;
  int outlineLevel = 0;
  int group = -1;
  bool nested = false;  // printed by a sub-report
  std::vector<PrintedCell> cells;
};

// Told of every band the drawing pass prints, in page order, with what it printed: a second output
// made from the same run as the pages. A keep-together group moved to a new page is told once.
class BandSink {
 public:
  virtual ~BandSink() = default;
  virtual void bandPrinted(const PrintedBand& band) = 0;
};

}  // namespace report

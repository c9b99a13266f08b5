#pragma once

#include "report/NumberFormat.h"
#include "report/Section.h"

#include <QDateTime>
#include <QHash>
#include <QVariant>

#include <functional>

namespace report {

enum class Orientation { Portrait, Landscape };

// Paper in mm; A4 by default.
struct PageSetup {
  double width = 210, height = 297;
  Orientation orientation = Orientation::Portrait;
  double marginLeft = 6.35, marginTop = 6.35, marginRight = 6.35, marginBottom = 6.35;

  static PageSetup a4(Orientation orientation, double margin = 6.35);
  double pageWidth() const { return orientation == Orientation::Portrait ? width : height; }
  double pageHeight() const { return orientation == Orientation::Portrait ? height : width; }
  double printableWidth() const { return pageWidth() - marginLeft - marginRight; }
};

class BandSink;
class Progress;
class Report;
using ReportHandler = std::function<void(Report&)>;

// A banded layout: page header and footer around the body section. Handlers and the print time are
// read while generating; variables are set by code and printed by Variable elements.
class Report {
 public:
  PageSetup page;
  Band pageHeader;
  Band pageFooter;
  Section body;
  bool twoPass = false;       // the page count is known while the pages are made ("page X of Y")
  ReportHandler beforePrint;  // before each pass
  NumberFormat numberFormat;
  QString dateFormat = QStringLiteral("dd/mm/yyyy");  // dates read from datasets
  QDateTime printTime;                                // printed by PrintDateTime; now when left invalid
  // Bytes of finished pages kept in memory while generating; past it they move to a temporary file.
  size_t pageMemoryBudget = size_t{32} << 20;
  Progress* progress = nullptr;  // told of each finished page; may stop the generation
  BandSink* bandSink = nullptr;  // told of every band the drawing pass prints

  void setVariable(const QString& name, const QVariant& value) { variables_[name] = value; }
  QVariant variable(const QString& name) const { return variables_.value(name); }

  // Finds an element by name in any band, sub-reports included; throws std::out_of_range naming it.
  Element& element(const QString& name);
  void forEachBand(const std::function<void(Band&)>& f);

  // While generating: the pass (1 counts, 2 makes the pages of a two-pass report), the page being
  // filled, the count when a first pass counted them, and how many pages of the document are final
  // (a later one may still be rewritten, when a group kept together does not fit where it began).
  int pass() const { return pass_; }
  int pageNumber() const { return pageNumber_; }
  int pageCount() const { return pageCount_; }
  int pagesFinished() const { return pagesFinished_; }

 private:
  friend class Generator;
  QHash<QString, QVariant> variables_;
  int pass_ = 0;
  int pageNumber_ = 0;
  int pageCount_ = 0;
  int pagesFinished_ = 0;
};

}  // namespace report

/*
 * Turns a report's sections and datasets into pages of drawing ops, after a counting pass when a
 * printed page total needs one. runSection() walks the rows by recursion through runLevel() and
 * runGroup(); printBand() cuts a band into regions, and printRegion() measures, breaks the page,
 * places the elements and tells the sink. Both passes take this path, with recording_ deciding
 * whether ops are stored. A group to be kept together is printed first and rolled back if it
 * crossed a page, so pages and sink bands are final only while pendingRetries_ is zero.
 */
#include "report/Generator.h"

#include "report/DataSet.h"
#include "report/DateTimeFormat.h"
#include "report/DisplayMask.h"
#include "report/Face.h"
#include "report/Progress.h"
#include "report/TextLines.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace report {

namespace {
// Tolerance in millimetres for comparing sums of coordinates, so that a band that exactly fills
// the page is not pushed to the next one by floating-point error.
constexpr double kEpsilon = 1e-6;

std::runtime_error layoutError(const QString& what) { return std::runtime_error(what.toStdString()); }

// Values from the data that are wider than their cell: printed smaller rather than over the
// neighbouring columns, where their digits would run into the next figure.
bool shrinksToFit(ElementKind kind) {
  return kind == ElementKind::Field || kind == ElementKind::Calc || kind == ElementKind::Variable;
}
constexpr double kSmallestShrink = 0.6;  // below this the text is unreadable: let it overflow

// Where a line of text `width` wide starts in the element's box at `x`.
double alignedLeft(const Element& e, double x, double width) {
  if (e.align == Align::Right) return x + e.box.width - width;
  if (e.align == Align::Center) return x + (e.box.width - width) / 2;
  return x;
}

bool isText(ElementKind kind) {
  return kind == ElementKind::Label || kind == ElementKind::Field || kind == ElementKind::Calc ||
         kind == ElementKind::Variable || kind == ElementKind::System;
}

// Pen widths travel as whole thousandths of a point in the op's integer field, which holds the
// reference for texts and images: 0.75 points becomes 750. Negative widths become 0 before the
// unsigned cast.
uint32_t milliPoints(double points) { return static_cast<uint32_t>(std::max(0.0, points) * 1000 + 0.5); }
}  // namespace

// A running sum or average of a section, reset by its group (-1: by the section).
struct CalcState {
  const Element* element = nullptr;
  int group = -1;
  double sum = 0;
  long count = 0;
};

// The state of one section being walked: its dataset, the break keys of the current row, its calcs.
struct SectionRun {
  Section* section = nullptr;
  DataSet* ds = nullptr;
  double x = 0;
  std::vector<int> keyColumns;
  std::vector<QVariant> keys;
  int breakLevel = 0;  // first group whose key changed at the current row
  int lastRow = 0;     // the row printed last: current for footers and the summary
  std::vector<CalcState> calcs;
  int outlineBase = 0;  // groups around the section (a sub-report's band and its own)
  bool nested = false;
};

// An element measured for the current row: its text, lines and grown height.
struct PlacedElement {
  const Element* e = nullptr;
  double top = 0;
  double height = 0;
  QString text;
  QStringList lines;
};

// What runGroup() needs to undo a group: the sizes to cut the document and the held bands back to,
// the position on the page, and the section's calcs, keys and rows. The dataset's cursor is not
// among them; runGroup() moves it back itself.
struct Generator::Checkpoint {
  size_t pages = 0, ops = 0, pool = 0, images = 0;
  double y = 0;
  int pageNumber = 0;
  bool pageHasBody = false;
  std::vector<CalcState> calcs;
  std::vector<QVariant> keys;
  int breakLevel = 0;
  int lastRow = 0;
  size_t heldBands = 0;
};

Document generate(Report& report) {
  Document document;
  generate(report, document);
  return document;
}

// The caller's document is filled in place, so when an exception leaves run() it still holds the
// pages finished by then.
void generate(Report& report, Document& document) { Generator(report, document).run(); }

Generator::Generator(Report& report, Document& document) : report_(report), doc_(document) {}

void Generator::run() {
  // Taken once, so all pages and both passes print the same moment.
  printTime_ = report_.printTime.isValid() ? report_.printTime : QDateTime::currentDateTime();
  report_.pageCount_ = 0;
  try {
    // Counting first keeps every page from the screen until the last is counted: only done when
    // a page prints the count.
    if (report_.twoPass && printsPageCount()) {
      // The counting pass leaves the number of its last page in pageNumber_, which becomes the
      // total before the recording pass resets it.
      runPass(1);
      report_.pageCount_ = report_.pageNumber_;
    }
    runPass(report_.twoPass ? 2 : 1);
  } catch (...) {
    recordingStopped();
    report_.pass_ = 0;
    throw;
  }
  report_.pass_ = 0;
}

bool Generator::printsPageCount() {
  bool prints = false;
  report_.forEachBand([&prints](Band& band) {
    for (const Element& e : band.elements)
      prints = prints || (e.kind == ElementKind::System && e.systemValue == SystemValue::PageOfPages);
  });
  return prints;
}

void Generator::recordingStopped() {
  // Pages a pending keep-together group may still rewrite, and the one being filled, are not final.
  if (recording_) doc_.pages.resize(static_cast<size_t>(report_.pagesFinished_));
}

void Generator::runPass(int pass) {
  report_.pass_ = pass;
  report_.pageNumber_ = 0;
  report_.pagesFinished_ = 0;
  // Pass 1 records too when the report does not ask for two passes; with twoPass set, only pass 2
  // records, even if the counting pass was skipped.
  recording_ = pass == 2 || !report_.twoPass;
  doc_ = Document();
  doc_.pageWidth = report_.page.pageWidth();
  doc_.pageHeight = report_.page.pageHeight();
  pageOpen_ = false;
  columns_.clear();
  styles_.clear();  // the document's fonts start again
  heldBands_.clear();
  if (report_.beforePrint) report_.beforePrint(report_);
  runSection(report_.body, 0, true);
}

// Prints title, groups with details, and summary; sub-reports come through here too, from
// printBand(). An empty or absent dataset prints just the title and summary, and the body produces
// at least one page even if its bands print nothing. Groups without a dataset throw, because their
// column cannot be found.
void Generator::runSection(Section& section, double x, bool isBody, int outlineBase) {
  SectionRun run;
  run.section = &section;
  run.ds = section.dataSet;
  run.x = x;
  run.outlineBase = outlineBase;
  run.nested = !isBody;
  // Page headers and footers are printed against the body's run even when a sub-report causes the
  // page break, so their fields read the body's dataset.
  if (isBody) bodyRun_ = &run;
  for (const Group& g : section.groups) {
    const int column = run.ds ? run.ds->columnIndex(g.column) : -1;
    if (column < 0)
      throw layoutError(QStringLiteral("group %1 breaks on a missing column %2").arg(g.name, g.column));
    run.keyColumns.push_back(column);
  }
  // Calcs are gathered before the first row is read, since a header or title element is as much a
  // part of the section's totals as a footer one. They keep the element's address, so the bands'
  // element lists must not be reallocated during the run.
  auto collectCalcs = [&](Band& band) {
    for (const Element& e : band.elements) {
      if (e.kind != ElementKind::Calc) continue;
      CalcState calc{&e};
      if (!e.resetGroup.isEmpty()) {
        auto it = std::find_if(section.groups.begin(), section.groups.end(),
                               [&](const Group& g) { return g.name == e.resetGroup; });
        if (it == section.groups.end())
          throw layoutError(QStringLiteral("calc resets on unknown group ") + e.resetGroup);
        calc.group = static_cast<int>(it - section.groups.begin());
      }
      run.calcs.push_back(calc);
    }
  };
  collectCalcs(section.title);
  for (Group& g : section.groups) {
    collectCalcs(g.header);
    collectCalcs(g.footer);
  }
  collectCalcs(section.detail);
  collectCalcs(section.summary);

  if (run.ds) run.ds->first();
  printBand(section.title, run);
  if (run.ds && !run.ds->eof()) {
    for (int column : run.keyColumns) run.keys.push_back(run.ds->value(column));
    runLevel(run, 0);
    // The walk ends past the last row; stepping back lets the summary's fields show that row
    // instead of nothing.
    run.ds->moveTo(run.lastRow);
  }
  printBand(section.summary, run);
  if (isBody) {
    if (!pageOpen_) startPage();
    finishPage();
    bodyRun_ = nullptr;
  }
}

// Each level repeats while the break belongs to it and returns to the outer level otherwise. With
// two groups, a change in the inner key gives breakLevel 1: the detail loop stops, since 1 is not
// 2, and level 1 starts its next group. A change in the outer key gives 0, which ends level 1 as
// well. Without groups, breakLevel and depth are both 0 and the details run to the end.
void Generator::runLevel(SectionRun& run, int level) {
  const int depth = static_cast<int>(run.keyColumns.size());
  if (level == depth) {
    do {
      accumulate(run);
      printBand(run.section->detail, run);
      nextRow(run);
    } while (!run.ds->eof() && run.breakLevel == depth);
    return;
  }
  do {
    runGroup(run, level);
  } while (!run.ds->eof() && run.breakLevel == level);
}

// Prints one group from its header to its footer, with the inner levels between. A keepTogether
// group is tried at the current position and, if the page number changed meanwhile, undone and
// printed again from a new page. The second attempt may split, so a group longer than a page does
// not loop. Band handlers run again for the repeated rows.
void Generator::runGroup(SectionRun& run, int level) {
  Group& group = run.section->groups[level];
  if (group.newPage && pageOpen_ && pageHasBody_) {
    finishPage();
    startPage();
  }
  const int firstRow = run.ds->position();
  // On a page without body content there is nothing to gain from moving the group, so no retry is
  // prepared.
  bool mayRetry = group.keepTogether && pageOpen_ && pageHasBody_;
  const Checkpoint start = mayRetry ? checkpoint(run) : Checkpoint();
  // A rollback rewrites pages since the checkpoint, so none of them may spill before it is decided.
  if (mayRetry) ++pendingRetries_;
  for (;;) {
    // Clears only this group's calcs; the totals of outer groups and of the section run on. It
    // stands inside the loop so that the second attempt starts from zero too.
    for (CalcState& calc : run.calcs)
      if (calc.group == level) calc = CalcState{calc.element, calc.group};
    printBand(group.header, run);
    runLevel(run, level + 1);
    printFooter(run, group.footer);
    if (!mayRetry) return;
    // The decision is made here, so the count drops before releaseHeldBands() and finishPage(),
    // which both wait for it to reach zero. An enclosing group that may still retry keeps it above
    // zero.
    --pendingRetries_;
    if (report_.pageNumber_ == start.pageNumber) {
      releaseHeldBands();
      return;
    }
    // The group split: start it again at the top of a new page.
    rollBack(start, run);
    run.ds->moveTo(firstRow);
    // The rollback also removed the footer of the page the group began on, so finishPage() prints
    // it again before the new page starts.
    finishPage();
    startPage();
    mayRetry = false;
  }
}

// Moves to the next row and finds the outermost group whose key changed. All keys are refreshed
// even after the first difference, so the next comparison is with this row. If the keys go from
// (A, 1) to (B, 1), breakLevel is 0, and the inner group restarts as well although its own key is
// equal.
void Generator::nextRow(SectionRun& run) {
  run.lastRow = run.ds->position();
  run.ds->next();
  if (run.ds->eof()) {
    run.breakLevel = 0;
    return;
  }
  const int depth = static_cast<int>(run.keyColumns.size());
  run.breakLevel = depth;
  for (int i = 0; i < depth; ++i) {
    QVariant key = run.ds->value(run.keyColumns[i]);
    if (run.breakLevel == depth && key != run.keys[i]) run.breakLevel = i;
    run.keys[i] = std::move(key);
  }
}

// By now the dataset stands on the first row of the next group, or at the end, so it goes back to
// the group's last row for the footer's fields. The second moveTo() is needed because the footer's
// handler or a sub-report may have moved the cursor; next() then restores the position the loops
// in runLevel() expect.
void Generator::printFooter(SectionRun& run, Band& footer) {
  run.ds->moveTo(run.lastRow);
  printBand(footer, run);
  run.ds->moveTo(run.lastRow);
  run.ds->next();
}

// Runs before the detail band prints, so a calc in that band already includes the current row.
// Null values add to neither sum nor count: 10, null and 20 average 15, not 10.
void Generator::accumulate(SectionRun& run) {
  for (CalcState& calc : run.calcs) {
    DataSet* source = calc.element->dataSet ? calc.element->dataSet : run.ds;
    if (source->eof()) continue;
    const QVariant v = source->value(columnOf(*calc.element, source, calc.element->column));
    if (!v.isValid() || v.isNull()) continue;
    calc.sum += v.toDouble();
    ++calc.count;
  }
}

void Generator::printBand(Band& band, SectionRun& run) {
  // The handler runs for a hidden band too, so it can show the band again for this row.
  if (band.beforePrint) band.beforePrint(band);
  if (!band.visible) return;
  std::vector<SubReport*> subs;
  for (SubReport& sub : band.subReports)
    if (sub.visible) subs.push_back(&sub);
  // Regions and sub-reports alternate downwards. In a band 20 high with a sub-report at 5 and a
  // design height of 10, the elements from 0 to 5 print first, then the sub-report at whatever
  // length it takes, then the elements from 15 on.
  std::sort(subs.begin(), subs.end(), [](const SubReport* a, const SubReport* b) { return a->y < b->y; });
  double from = 0;
  for (SubReport* sub : subs) {
    printRegion(band, run, from, sub->y, false);
    // The sub-report's groups and details sit one outline level below the band that holds it.
    runSection(*sub->section, run.x + sub->x, false, describe(band, run).outlineLevel + 1);
    from = sub->y + sub->designHeight;
  }
  printRegion(band, run, from, band.height, true);
}

// Prints the elements of a band that start between `from` and `to` (to the band's end when `last`),
// as one piece that is never split across pages.
void Generator::printRegion(Band& band, SectionRun& run, double from, double to, bool last) {
  std::vector<PlacedElement> placed;
  placed.reserve(band.elements.size());
  for (const Element& e : band.elements) {
    // A start exactly on a boundary belongs to the region below it; the tolerance is applied to
    // both ends in the same direction so that such an element is not printed twice.
    if (!e.visible || e.box.y < from - kEpsilon || (!last && e.box.y >= to - kEpsilon)) continue;
    layOut(e, run, placed.emplace_back());
  }
  // Stretched text pushes down what lies below it.
  bool grown = std::any_of(placed.begin(), placed.end(),
                           [](const PlacedElement& p) { return p.height > p.e->box.height + kEpsilon; });
  if (grown) {
    // Sorting indices rather than the elements leaves the drawing order as the layout declares it,
    // while push[j] is already final when a lower element reads it.
    std::vector<size_t> order(placed.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return placed[a].e->box.y < placed[b].e->box.y; });
    std::vector<double> push(placed.size(), 0);
    for (size_t i = 0; i < order.size(); ++i) {
      const Box& box = placed[order[i]].e->box;
      for (size_t j = 0; j < i; ++j) {
        const PlacedElement& above = placed[order[j]];
        // Only what lies wholly above pushes; neighbours side by side do not. If a text at 0 grows
        // from 4 to 12, an element at 5 moves down by 8 to 13, and one below that inherits the 8
        // through push[j] without adding it again.
        if (above.e->box.y + above.e->box.height <= box.y + kEpsilon)
          push[i] = std::max(push[i], push[j] + above.height - above.e->box.height);
      }
      placed[order[i]].top += push[i];
    }
  }
  double height = std::max(0.0, to - from);
  for (const PlacedElement& p : placed) height = std::max(height, p.top + p.height - from);
  if (placed.empty() && height < kEpsilon) return;
  // Must come before y_ is used, since it may start a page and change y_. Page bands skip it: the
  // footer lies below bodyBottom_ and would ask for yet another page.
  if (!inPageBand_) ensureSpace(height);
  const double left = report_.page.marginLeft + run.x;
  for (const PlacedElement& p : placed) place(p, left, y_ + p.top - from);
  if (recording_ && report_.bandSink != nullptr) tellSink(band, run, placed, from);
  y_ += height;
  if (!inPageBand_) pageHasBody_ = true;
}

void Generator::layOut(const Element& e, SectionRun& run, PlacedElement& placed) {
  placed.e = &e;
  placed.top = e.box.y;
  placed.height = e.box.height;
  if (!isText(e.kind) || (!recording_ && !e.stretch)) return;  // the counting pass needs heights only
  placed.text = textOf(e, run);
  // Empty lines mark a single-line text, which placeText() takes from text and may shrink; a line
  // break in the data splits the text even without word wrap.
  if (!e.wordWrap && !placed.text.contains(QLatin1Char('\n'))) return;
  const double em = Face::emMm(e.font.size);
  const Face& face = Face::of(e.font);
  placed.lines = textLines(placed.text, face, em, e.box.width, e.wordWrap);
  // Grows but does not shrink below the design height. Three lines of 8 points, with an em of 2.82
  // mm and a spacing of 1.15, need about 9.7 mm, so a box 4 mm high becomes 9.7.
  if (e.stretch) placed.height = std::max(e.box.height, placed.lines.size() * face.lineSpacing() * em);
}

void Generator::place(const PlacedElement& p, double left, double top) {
  const Element& e = *p.e;
  const auto x = static_cast<float>(left + e.box.x);
  const auto y = static_cast<float>(top);
  switch (e.kind) {
    case ElementKind::Line:
      // A line op carries its end point, while the other shapes carry width and height.
      add({OpKind::Line, 0, 0, x, y, static_cast<float>(x + e.box.width),
           static_cast<float>(y + e.box.height), milliPoints(e.lineWidth)});
      return;
    case ElementKind::Rectangle:
      add({OpKind::Rectangle, 0, 0, x, y, static_cast<float>(e.box.width), static_cast<float>(p.height),
           milliPoints(e.lineWidth)});
      return;
    case ElementKind::Image:
      // add() drops ops in the counting pass, but its arguments are evaluated first; without this
      // test imageIndex() would store the image anyway.
      if (recording_ && !e.image.isNull())
        add({OpKind::Image, 0, 0, x, y, static_cast<float>(e.box.width), static_cast<float>(e.box.height),
             doc_.imageIndex(e.image)});
      return;
    case ElementKind::CheckMark:
      add({OpKind::CheckMark, static_cast<uint8_t>(e.checked ? 1 : 0), 0, x, y,
           static_cast<float>(e.box.width), static_cast<float>(e.box.height), milliPoints(e.lineWidth)});
      return;
    default:
      placeText(p, x, y);
  }
}

void Generator::placeShrunk(const Element& e, const QString& text, double x, double baseline, double width) {
  Font font = e.font;
  // Tenths of a point, rounded down so the text fits, keeps the document's set of fonts small.
  font.size = std::floor(std::max(e.box.width / width, kSmallestShrink) * e.font.size * 10) / 10;
  const double em = Face::emMm(font.size);
  // Measured again at the rounded size, because right and centre alignment need the width really
  // printed. The baseline stays that of the full size, level with the neighbouring cells.
  const double shrunk = Face::of(font).width(text) * em;
  add({OpKind::Text, 0, doc_.fontIndex(font), static_cast<float>(alignedLeft(e, x, shrunk)),
       static_cast<float>(baseline), static_cast<float>(shrunk), static_cast<float>(em),
       doc_.textPool().intern(text)});
}

void Generator::placeText(const PlacedElement& p, double x, double y) {
  if (!recording_) return;
  const Element& e = *p.e;
  const auto [facePtr, style] = styleOf(e);
  const Face& face = *facePtr;
  const double em = Face::emMm(e.font.size);
  auto line = [&](const QString& text, int index) {
    // An empty line adds no op, but its index still counts, so the gap between paragraphs remains.
    if (text.isEmpty()) return;
    const double width = face.width(text) * em;
    const double baseline = y + (index * face.lineSpacing() + face.ascent()) * em;
    if (p.lines.isEmpty() && width > e.box.width + kEpsilon && shrinksToFit(e.kind)) {
      placeShrunk(e, text, x, baseline, width);
      return;
    }
    add({OpKind::Text, 0, style, static_cast<float>(alignedLeft(e, x, width)), static_cast<float>(baseline),
         static_cast<float>(width), static_cast<float>(em), doc_.textPool().intern(text)});
  };
  if (p.lines.isEmpty()) {
    line(p.text, 0);
  } else {
    for (int i = 0; i < p.lines.size(); ++i) line(p.lines[i], i);
  }
  // The frame is drawn for an empty text too, and follows the grown height rather than the design
  // height.
  if (!e.frame.any()) return;
  const auto pen = milliPoints(e.frame.width);
  const auto l = static_cast<float>(x), t = static_cast<float>(y);
  const auto r = static_cast<float>(x + e.box.width), b = static_cast<float>(y + p.height);
  if (e.frame.top) add({OpKind::Line, 0, 0, l, t, r, t, pen});
  if (e.frame.bottom) add({OpKind::Line, 0, 0, l, b, r, b, pen});
  if (e.frame.left) add({OpKind::Line, 0, 0, l, t, l, b, pen});
  if (e.frame.right) add({OpKind::Line, 0, 0, r, t, r, b, pen});
}

QVariant Generator::valueOf(const Element& e, SectionRun& run) {
  switch (e.kind) {
    case ElementKind::Field: {
      DataSet* source = e.dataSet ? e.dataSet : run.ds;
      if (!source || source->eof()) return {};
      return source->value(columnOf(e, source, e.column));
    }
    case ElementKind::Calc: {
      auto it = std::find_if(run.calcs.begin(), run.calcs.end(),
                             [&](const CalcState& c) { return c.element == &e; });
      // A calc that has met no value yet yields an invalid variant, which prints as nothing
      // instead of 0 and keeps the average from dividing by zero.
      if (it == run.calcs.end() || it->count == 0) return {};
      return e.calc == CalcKind::Sum ? it->sum : it->sum / static_cast<double>(it->count);
    }
    case ElementKind::Variable:
      return report_.variable(e.column);
    default:
      return {};
  }
}

QString Generator::textOf(const Element& e, SectionRun& run) {
  switch (e.kind) {
    case ElementKind::Label:
      return e.text;
    case ElementKind::Field:
    case ElementKind::Calc:
    case ElementKind::Variable:
      return format(valueOf(e, run), e.mask);
    case ElementKind::System:
      switch (e.systemValue) {
        case SystemValue::PrintDateTime:
          return formatDateTime(printTime_, e.text.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn") : e.text);
        case SystemValue::PageNumber:
          return QString::number(report_.pageNumber_);
        case SystemValue::PageOfPages:
          // The first arg() fills %1 and the second %2. While the total is unknown its place stays
          // blank.
          return (e.text.isEmpty() ? QStringLiteral("Página %1 de %2") : e.text)
              .arg(report_.pageNumber_)
              .arg(report_.pageCount_ > 0 ? QString::number(report_.pageCount_) : QString());
      }
      return {};
    default:
      return {};
  }
}

QString Generator::format(const QVariant& value, const QString& mask) const {
  // Nulls end here, before any mask, so a missing number prints nothing rather than the mask's
  // zero section.
  if (!value.isValid() || value.isNull()) return {};
  switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
      return mask.isEmpty() ? formatPlain(value.toDouble(), report_.numberFormat)
                            : formatMasked(value.toDouble(), mask, report_.numberFormat);
    case QMetaType::QDate:
      return formatDateTime(QDateTime(value.toDate(), QTime(0, 0)), report_.dateFormat);
    case QMetaType::QDateTime: {
      const QDateTime dt = value.toDateTime();
      // Midnight counts as a date without a time, so such values print in the date format alone.
      const bool timed = dt.time() != QTime(0, 0);
      return formatDateTime(dt,
                            timed ? report_.dateFormat + QStringLiteral(" hh:nn:ss") : report_.dateFormat);
    }
    default:
      return value.toString();
  }
}

// Keeps face and font number per element, so fontIndex() does not search its list for each printed
// text. The entry lasts for the pass, so an element's family, bold and italic must not change
// within it.
const Generator::TextStyle& Generator::styleOf(const Element& e) {
  auto [found, added] = styles_.try_emplace(&e);
  if (added) found->second = {&Face::of(e.font), doc_.fontIndex(e.font)};
  return found->second;
}

// Looks the column up by name once per element and pass, and again if the element has been given
// another dataset since. Callers pass a non-null source: a null one would match a fresh cache
// entry.
int Generator::columnOf(const Element& e, DataSet* source, const QString& column) {
  auto& cached = columns_[&e];
  if (cached.first == source) return cached.second;
  const int index = source->columnIndex(column);
  if (index < 0)
    throw layoutError(QStringLiteral("report element %1 reads a missing column %2").arg(e.name, column));
  cached = {source, index};
  return index;
}

void Generator::ensureSpace(double height) {
  if (!pageOpen_) {
    // A region too tall for a page still prints: on a page without body content the height is not
    // tested, which also avoids an endless run of empty pages.
    startPage();
  } else if (pageHasBody_ && y_ + height > bodyBottom_ + kEpsilon) {
    finishPage();
    startPage();
  }
}

// The number is raised and the page added before the header prints, because the header may show
// the number and add() writes to the last page. A visible footer reserves its height: 297 with a
// bottom margin of 10 and a footer of 12 leaves the body down to 275. A hidden one reserves
// nothing.
void Generator::startPage() {
  ++report_.pageNumber_;
  if (recording_) doc_.pages.emplace_back();
  pageOpen_ = true;
  pageHasBody_ = false;
  const PageSetup& page = report_.page;
  bodyBottom_ =
      page.pageHeight() - page.marginBottom - (report_.pageFooter.visible ? report_.pageFooter.height : 0);
  y_ = printPageBand(report_.pageHeader, page.marginTop);
}

void Generator::finishPage() {
  const PageSetup& page = report_.page;
  printPageBand(report_.pageFooter, page.pageHeight() - page.marginBottom - report_.pageFooter.height);
  pageOpen_ = false;
  if (recording_) {
    // memoryUsed() counts capacity, so spare room in a finished page would use up the budget.
    doc_.pages.back().ops.shrink_to_fit();
    // With no retry pending, every page so far is final and may be counted and spilled.
    // pagesFinished_ is set before progress is told, and recordingStopped() cuts back to it if a
    // cancel follows.
    if (pendingRetries_ == 0) {
      report_.pagesFinished_ = doc_.pageCount();
      if (doc_.memoryUsed() > report_.pageMemoryBudget) doc_.spill();
    }
  }
  if (report_.progress && !report_.progress->pageDone(report_)) throw Cancelled();
}

// Prints at a fixed height and restores y_, so the footer does not disturb the body's position.
// The return value is where the band ended, which startPage() takes as the top of the body.
double Generator::printPageBand(Band& band, double y) {
  const double saved = y_;
  y_ = y;
  inPageBand_ = true;
  printBand(band, *bodyRun_);
  inPageBand_ = false;
  const double below = y_;
  y_ = saved;
  return below;
}

void Generator::add(const DrawOp& op) {
  if (recording_) doc_.pages.back().ops.push_back(op);
}

// Recognises a band by its address, so callers must pass the report's own band and not a copy.
// With two groups and a base of 0, their headers and footers get levels 0 and 1 and details 2; a
// sub-report in the detail band then starts from 3.
PrintedBand Generator::describe(const Band& band, const SectionRun& run) const {
  PrintedBand printed;
  printed.nested = run.nested;
  printed.outlineLevel = run.outlineBase;
  if (inPageBand_) {
    printed.kind = &band == &report_.pageHeader ? BandKind::PageHeader : BandKind::PageFooter;
    return printed;
  }
  const Section& section = *run.section;
  if (&band == &section.title || &band == &section.summary) {
    printed.kind = &band == &section.title ? BandKind::Title : BandKind::Summary;
    return printed;
  }
  for (size_t i = 0; i < section.groups.size(); ++i) {
    const Group& g = section.groups[i];
    if (&band != &g.header && &band != &g.footer) continue;
    printed.kind = &band == &g.header ? BandKind::GroupHeader : BandKind::GroupFooter;
    printed.group = static_cast<int>(i);
    printed.outlineLevel += static_cast<int>(i);
    return printed;
  }
  printed.kind = BandKind::Detail;
  printed.outlineLevel += static_cast<int>(section.groups.size());
  return printed;
}

void Generator::tellSink(const Band& band, SectionRun& run, const std::vector<PlacedElement>& placed,
                         double from) {
  PrintedBand printed = describe(band, run);
  for (const PlacedElement& p : placed) {
    if (!isText(p.e->kind) || p.text.isEmpty()) continue;
    printed.cells.push_back({p.e, run.x + p.e->box.x, p.top - from, p.text, valueOf(*p.e, run)});
  }
  // Bands of a group that may still be rolled back wait here, since the sink cannot take back what
  // it was told. Values and texts are copied into the cells now, because the dataset will have
  // moved on by the time they are released.
  if (pendingRetries_ > 0) {
    heldBands_.push_back(std::move(printed));
  } else {
    report_.bandSink->bandPrinted(printed);
  }
}

void Generator::releaseHeldBands() {
  // The end of an inner group releases nothing while an outer one may still retry; the outermost
  // then delivers all of them in printing order.
  if (pendingRetries_ > 0 || report_.bandSink == nullptr) return;
  for (const PrintedBand& band : heldBands_) report_.bandSink->bandPrinted(band);
  heldBands_.clear();
}

Generator::Checkpoint Generator::checkpoint(const SectionRun& run) const {
  Checkpoint cp;
  cp.pages = doc_.pages.size();
  // Only the last page can still receive ops at this moment, so its length and the number of pages
  // are enough to cut everything later away.
  cp.ops = doc_.pages.empty() ? 0 : doc_.pages.back().ops.size();
  cp.pool = doc_.textBytes();
  cp.images = doc_.imageCount();
  cp.y = y_;
  cp.pageNumber = report_.pageNumber_;
  cp.pageHasBody = pageHasBody_;
  cp.calcs = run.calcs;
  cp.keys = run.keys;
  cp.breakLevel = run.breakLevel;
  cp.lastRow = run.lastRow;
  cp.heldBands = heldBands_.size();
  return cp;
}

void Generator::rollBack(const Checkpoint& cp, SectionRun& run) {
  // Fonts are left in the document because styles_ holds their numbers; cutting them would leave
  // those entries pointing at missing fonts.
  if (recording_) {
    doc_.pages.resize(cp.pages);
    if (!doc_.pages.empty()) doc_.pages.back().ops.resize(cp.ops);
    doc_.textPool().truncate(cp.pool);
    doc_.truncateImages(cp.images);
    heldBands_.resize(cp.heldBands);
  }
  // Restored in the counting pass as well, so that a retried group adds the same number of pages
  // to the total as it does when recorded.
  report_.pageNumber_ = cp.pageNumber;
  y_ = cp.y;
  pageOpen_ = true;
  pageHasBody_ = cp.pageHasBody;
  run.calcs = cp.calcs;
  run.keys = cp.keys;
  run.breakLevel = cp.breakLevel;
  run.lastRow = cp.lastRow;
}

}  // namespace report

#pragma once

#include "report/BandSink.h"
#include "report/Document.h"
#include "report/Report.h"

#include <unordered_map>
#include <vector>

namespace report {

class DataSet;
class Face;
struct CalcState;
struct SectionRun;
struct PlacedElement;

// Walks the layout's datasets and lays its bands onto pages. Handlers run in every pass; with
// `twoPass` a first pass only counts the pages, when the layout prints their count (otherwise the
// one pass that makes the pages counts them too). Exceptions thrown by handlers or datasets end the
// generation and reach the caller, as does Cancelled when the report's Progress stops it.
Document generate(Report& report);
// The same into `document`, which its reader may show between pages (from the report's Progress):
// its first Report::pagesFinished() pages are final. When the generation stops early (Cancelled or
// a failure), `document` keeps just those.
void generate(Report& report, Document& document);

class Generator {
 public:
  Generator(Report& report, Document& document);
  void run();

 private:
  struct Checkpoint;

  void runPass(int pass);
  void runSection(Section& section, double x, bool isBody, int outlineBase = 0);
  void runLevel(SectionRun& run, int level);
  void runGroup(SectionRun& run, int level);
  void nextRow(SectionRun& run);
  void printFooter(SectionRun& run, Band& footer);
  void accumulate(SectionRun& run);

  void printBand(Band& band, SectionRun& run);
  void printRegion(Band& band, SectionRun& run, double from, double to, bool last);
  void layOut(const Element& e, SectionRun& run, PlacedElement& placed);
  void place(const PlacedElement& placed, double left, double top);
  void placeText(const PlacedElement& placed, double x, double y);
  void placeShrunk(const Element& e, const QString& text, double x, double baseline, double width);
  QString textOf(const Element& e, SectionRun& run);
  QVariant valueOf(const Element& e, SectionRun& run);  // null for what is not a field, sum or variable
  QString format(const QVariant& value, const QString& mask) const;
  int columnOf(const Element& e, DataSet* source, const QString& column);
  // The face and document font of an element's text, looked up once per pass: a report places the
  // same elements on every row.
  struct TextStyle {
    const Face* face;
    uint16_t font;
  };
  const TextStyle& styleOf(const Element& e);

  void ensureSpace(double height);
  void startPage();
  void finishPage();
  double printPageBand(Band& band, double y);  // returns the y below it
  void add(const DrawOp& op);
  PrintedBand describe(const Band& band, const SectionRun& run) const;
  void tellSink(const Band& band, SectionRun& run, const std::vector<PlacedElement>& placed, double from);
  void releaseHeldBands();

  Checkpoint checkpoint(const SectionRun& run) const;
  void rollBack(const Checkpoint& cp, SectionRun& run);

  bool printsPageCount();
  void recordingStopped();

  Report& report_;
  Document& doc_;
  bool recording_ = false;  // the counting pass keeps no drawing
  bool pageOpen_ = false;
  bool pageHasBody_ = false;
  bool inPageBand_ = false;
  double y_ = 0;
  double bodyBottom_ = 0;
  size_t opsOnPage_ = 0;
  int pendingRetries_ = 0;  // keep-together groups that may still roll back: pages stay in memory
  SectionRun* bodyRun_ = nullptr;
  QDateTime printTime_;
  std::unordered_map<const Element*, std::pair<const DataSet*, int>> columns_;
  std::unordered_map<const Element*, TextStyle> styles_;
  // Bands printed while a keep-together group may still roll back: told to the sink once it is decided.
  std::vector<PrintedBand> heldBands_;
};

}  // namespace report

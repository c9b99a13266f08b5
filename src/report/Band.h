#pragma once

#include "report/Element.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace report {

struct Section;
struct Band;

// Runs before a band is laid out (every time, in both passes, hidden or not): code reads or moves
// datasets and sets variables, captions and visibility. Hiding the band here skips it this time.
using BandHandler = std::function<void(Band&)>;

// A section printed inside a band: its own dataset, title, groups, detail and summary; it splits
// across pages and the band grows by its height (elements below it move down).
struct SubReport {
  QString name;
  double x = 0, y = 0;      // mm within the band
  double designHeight = 0;  // space reserved in the band's design, replaced by the printed rows
  bool visible = true;
  std::unique_ptr<Section> section;
};

struct Band {
  QString name;
  double height = 0;  // mm; grows with stretching text and sub-reports
  bool visible = true;
  std::vector<Element> elements;
  std::vector<SubReport> subReports;
  BandHandler beforePrint;

  Band() = default;
  Band(QString bandName, double heightMm) : name(std::move(bandName)), height(heightMm) {}

  Element& add(Element element);
  SubReport& addSubReport(QString subName, double x, double y, double designHeightMm = 0);
  // Throws std::out_of_range naming it when the band has no such element.
  Element& element(const QString& elementName);
  Element* findElement(const QString& elementName);
};

}  // namespace report

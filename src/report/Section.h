#pragma once

#include "report/Band.h"

#include <vector>

namespace report {

class DataSet;

// A break level: header before the first row of each value of `column`, footer after its last row
// (printed with that last row current).
struct Group {
  QString name;
  QString column;
  Band header;
  Band footer;
  bool keepTogether = false;  // moved whole to a new page when it would split (and fits one)
  bool newPage = false;       // every group starts a new page
};

// The body of a layout or of a sub-report: rows of one dataset with title, groups (outer first),
// detail and summary (printed after the last row, with the last row current).
struct Section {
  DataSet* dataSet = nullptr;  // no dataset: one pass through the bands without detail rows
  Band title;
  std::vector<Group> groups;
  Band detail;
  Band summary;

  Group& addGroup(QString name, QString column);
  Group& group(const QString& name);  // throws std::out_of_range naming it
  // Calls f(band) for every band of the section and of its sub-reports.
  void forEachBand(const std::function<void(Band&)>& f);
};

}  // namespace report

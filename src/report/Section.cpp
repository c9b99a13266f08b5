/*
 * Adds and finds groups, and walks a section's bands with nested sub-reports.
 */
#include "report/Section.h"

#include <stdexcept>

namespace report {

Group& Section::addGroup(QString name, QString column) {
  // The reference points into the vector, so a later addGroup may invalidate it.
  Group& g = groups.emplace_back();
  g.name = std::move(name);
  g.column = std::move(column);
  return g;
}

Group& Section::group(const QString& name) {
  for (Group& g : groups)
    if (g.name == name) return g;
  throw std::out_of_range("layout has no group " + name.toStdString());
}

void Section::forEachBand(const std::function<void(Band&)>& f) {
  auto visit = [&](Band& band) {
    f(band);
    for (SubReport& sub : band.subReports) sub.section->forEachBand(f);
  };
  visit(title);
  for (Group& g : groups) visit(g.header);
  visit(detail);
  // Groups A, B give headers A, B and then footers B, A.
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) visit(it->footer);
  visit(summary);
}

}  // namespace report

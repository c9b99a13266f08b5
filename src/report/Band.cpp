/*
 * Builds a band's elements and sub-reports and finds elements by name. The references and pointers
 * handed out point into vectors, so a later add can invalidate them.
 */
#include "report/Band.h"

#include "report/Section.h"

#include <stdexcept>

namespace report {

Element& Band::add(Element element) { return elements.emplace_back(std::move(element)); }

SubReport& Band::addSubReport(QString subName, double x, double y, double designHeightMm) {
  SubReport& sub = subReports.emplace_back();
  sub.name = std::move(subName);
  sub.x = x;
  sub.y = y;
  sub.designHeight = designHeightMm;
  sub.section = std::make_unique<Section>();
  return sub;
}

// With duplicate names the first one added wins; null when none matches.
Element* Band::findElement(const QString& elementName) {
  for (Element& e : elements)
    if (e.name == elementName) return &e;
  return nullptr;
}

Element& Band::element(const QString& elementName) {
  if (Element* e = findElement(elementName)) return *e;
  throw std::out_of_range("band " + name.toStdString() + " has no element " + elementName.toStdString());
}

}  // namespace report

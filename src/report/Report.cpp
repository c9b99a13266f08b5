/*
 * Builds page setups with equal margins and finds elements by walking the page header, the body's
 * bands and the page footer in that order.
 */
#include "report/Report.h"

#include <stdexcept>

namespace report {

PageSetup PageSetup::a4(Orientation orientation, double margin) {
  PageSetup setup;
  setup.orientation = orientation;
  setup.marginLeft = setup.marginTop = setup.marginRight = setup.marginBottom = margin;
  return setup;
}

void Report::forEachBand(const std::function<void(Band&)>& f) {
  f(pageHeader);
  body.forEachBand(f);
  f(pageFooter);
}

Element& Report::element(const QString& name) {
  Element* found = nullptr;
  forEachBand([&](Band& band) {
    // The walk cannot stop early, so the first match is kept.
    if (!found) found = band.findElement(name);
  });
  if (!found) throw std::out_of_range("layout has no element " + name.toStdString());
  return *found;
}

}  // namespace report

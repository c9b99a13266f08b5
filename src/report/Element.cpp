/*
 * Builds the elements of a layout from factories that fill the fields of one kind and leave the
 * rest at their defaults. make() sets the kind and box, the factory then moves in its own values,
 * and the chained setters adjust the result. The setters return a reference to the same object, so
 * a chain on a factory's result must be copied into an element before the full expression ends.
 */
#include "report/Element.h"

namespace report {

namespace {
Element make(ElementKind kind, Box box) {
  Element e;
  e.kind = kind;
  e.box = box;
  return e;
}
}  // namespace

Element Element::label(Box box, QString caption) {
  Element e = make(ElementKind::Label, box);
  e.text = std::move(caption);
  return e;
}

Element Element::field(Box box, QString column, QString mask) {
  Element e = make(ElementKind::Field, box);
  e.column = std::move(column);
  e.mask = std::move(mask);
  return e;
}

// Relies on the default CalcKind::Sum, which average() replaces after building on this factory.
Element Element::sum(Box box, QString column, QString mask, QString resetGroup) {
  Element e = make(ElementKind::Calc, box);
  e.column = std::move(column);
  e.mask = std::move(mask);
  e.resetGroup = std::move(resetGroup);
  return e;
}

Element Element::average(Box box, QString column, QString mask, QString resetGroup) {
  Element e = sum(box, std::move(column), std::move(mask), std::move(resetGroup));
  e.calc = CalcKind::Average;
  return e;
}

Element Element::variable(Box box, QString name, QString mask) {
  Element e = make(ElementKind::Variable, box);
  e.column = std::move(name);
  e.mask = std::move(mask);
  return e;
}

Element Element::system(Box box, SystemValue value, QString format) {
  Element e = make(ElementKind::System, box);
  e.systemValue = value;
  e.text = std::move(format);
  return e;
}

Element Element::picture(Box box, QImage image) {
  Element e = make(ElementKind::Image, box);
  e.image = std::move(image);
  return e;
}

Element Element::checkMark(Box box, bool checked) {
  Element e = make(ElementKind::CheckMark, box);
  e.checked = checked;
  return e;
}

// The box holds the second point as an offset, so its sides may be negative: from (10, 5) to (4,
// 5) the width is -6.
Element Element::line(double x1, double y1, double x2, double y2, double widthPt) {
  Element e = make(ElementKind::Line, {x1, y1, x2 - x1, y2 - y1});
  e.lineWidth = widthPt;
  return e;
}

Element Element::rectangle(Box box, double widthPt) {
  Element e = make(ElementKind::Rectangle, box);
  e.lineWidth = widthPt;
  return e;
}

Element& Element::named(QString elementName) {
  name = std::move(elementName);
  return *this;
}

Element& Element::withFont(Font f) {
  font = std::move(f);
  return *this;
}

Element& Element::aligned(Align a) {
  align = a;
  return *this;
}

Element& Element::framed(Frame f) {
  frame = f;
  return *this;
}

Element& Element::wrapping(bool stretchBand) {
  wordWrap = true;
  stretch = stretchBand;
  return *this;
}

// Only the pointer is stored, so the dataset has to outlive the printing.
Element& Element::from(DataSet* source) {
  dataSet = source;
  return *this;
}

Element& Element::hidden() {
  visible = false;
  return *this;
}

}  // namespace report

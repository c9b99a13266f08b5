#pragma once

#include <QImage>
#include <QString>

namespace report {

class DataSet;

// Millimetres from the band's top-left corner (the page's left margin).
struct Box {
  double x = 0, y = 0, width = 0, height = 0;
};

struct Font {
  QString family = QStringLiteral("Arial");
  double size = 8;  // points
  bool bold = false;
  bool italic = false;
  bool operator==(const Font&) const = default;
};

enum class Align { Left, Center, Right };

// Lines drawn around an element's box (grown with its text).
struct Frame {
  bool left = false, top = false, right = false, bottom = false;
  double width = 0.75;  // points
  bool any() const { return left || top || right || bottom; }
  static Frame all(double widthPt = 0.75) { return {true, true, true, true, widthPt}; }
};

enum class ElementKind { Label, Field, Calc, Variable, System, Image, CheckMark, Line, Rectangle };
enum class CalcKind { Sum, Average };
enum class SystemValue { PrintDateTime, PageNumber, PageOfPages };

// One printed thing of a band. Made with the factories below and adjusted with the chained setters,
// so a layout can be declared as a table:
//   Element::field({10, 0, 20, 3}, "PESO", "#,0.000;-#,0.000").withFont(detail).aligned(Align::Right)
// Code may change `text`, `visible`, `checked`, `image` or positions from band handlers.
struct Element {
  ElementKind kind = ElementKind::Label;
  QString name;  // for handlers to find it (Report::element)
  Box box;
  Font font;
  Align align = Align::Left;
  Frame frame;
  bool visible = true;
  bool wordWrap = false;  // break lines at the box width
  bool stretch = false;   // grow the box (and the band) to the whole wrapped text

  QString text;                // Label: caption; System: date-time format or the page template ("%1", "%2")
  QString column;              // Field and Calc: column; Variable: variable name
  QString mask;                // display mask of numbers (empty: plain number)
  DataSet* dataSet = nullptr;  // Field and Calc: another dataset than the section's own
  CalcKind calc = CalcKind::Sum;
  QString resetGroup;  // Calc: group whose break resets it; empty: the whole section
  SystemValue systemValue = SystemValue::PageNumber;
  QImage image;
  bool checked = false;
  double lineWidth = 0.75;  // points; Line and Rectangle

  static Element label(Box box, QString caption);
  static Element field(Box box, QString column, QString mask = {});
  static Element sum(Box box, QString column, QString mask = {}, QString resetGroup = {});
  static Element average(Box box, QString column, QString mask = {}, QString resetGroup = {});
  static Element variable(Box box, QString name, QString mask = {});
  // PrintDateTime: `format` in the ERP's date-time notation ("dd/mm/yyyy hh:nn").
  // PageOfPages: `format` with %1 the page and %2 the page count (default "Página %1 de %2").
  static Element system(Box box, SystemValue value, QString format = {});
  static Element picture(Box box, QImage image = {});
  static Element checkMark(Box box, bool checked = false);
  static Element line(double x1, double y1, double x2, double y2, double widthPt = 0.75);
  static Element rectangle(Box box, double widthPt = 0.75);

  Element& named(QString elementName);
  Element& withFont(Font f);
  Element& aligned(Align a);
  Element& framed(Frame f);
  Element& wrapping(bool stretchBand = true);  // word wrap, and grow with the text unless told not to
  Element& from(DataSet* source);
  Element& hidden();
};

}  // namespace report

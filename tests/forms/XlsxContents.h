#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace test {

// What a written .xlsx holds, read back from its XML parts (an .xlsx is a zip archive).
struct XlsxCell {
  bool text = false;  // a string; otherwise a number
  QString value;      // the string, or the number as the file stores it
  int style = 0;      // 0: general; dates carry a number format style
};

class XlsxContents {
 public:
  explicit XlsxContents(QString path) : path_(std::move(path)) {}

  QStringList sheetNames() const {
    QStringList names;
    QXmlStreamReader xml(part(QStringLiteral("xl/workbook.xml")));
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
        names << xml.attributes().value(QLatin1String("name")).toString();
    }
    return names;
  }

  // Cells by reference ("A1"), strings resolved.
  QMap<QString, XlsxCell> cells(int sheet = 1) const {
    const QStringList strings = sharedStrings();
    QMap<QString, XlsxCell> cells;
    QXmlStreamReader xml(part(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
    QString reference;
    XlsxCell cell;
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
        reference = xml.attributes().value(QLatin1String("r")).toString();
        cell = {};
        cell.text = xml.attributes().value(QLatin1String("t")) == QLatin1String("s");
        cell.style = xml.attributes().value(QLatin1String("s")).toInt();
      } else if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
        const QString v = xml.readElementText();
        cell.value = cell.text ? strings.value(v.toInt()) : v;
        cells.insert(reference, cell);
      }
    }
    return cells;
  }

  // Widths of the columns given one, by 1-based column number.
  QMap<int, double> columnWidths(int sheet = 1) const {
    QMap<int, double> widths;
    QXmlStreamReader xml(part(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement() && xml.name() == QLatin1String("col")) {
        const auto attributes = xml.attributes();
        widths.insert(attributes.value(QLatin1String("min")).toInt(),
                      attributes.value(QLatin1String("width")).toDouble());
      }
    }
    return widths;
  }

  QByteArray part(const QString& name) const {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path_, name});
    unzip.waitForFinished();
    return unzip.readAllStandardOutput();
  }

 private:
  QStringList sharedStrings() const {
    QStringList strings;
    QXmlStreamReader xml(part(QStringLiteral("xl/sharedStrings.xml")));
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement() && xml.name() == QLatin1String("t")) strings << xml.readElementText();
    }
    return strings;
  }

  QString path_;
};

}  // namespace test

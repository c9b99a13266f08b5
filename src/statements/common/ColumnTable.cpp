/*
 * Lays a statement's rows out as report elements on one shared column grid. The constructor fixes
 * each column's x and width once, and headings, product texts and figures are then placed from
 * those values, which keeps them aligned across bands. Column 0 is the product column, so a row
 * carries one cell fewer than there are columns. The adding methods append elements at the y they
 * are given and leave the band's height alone, so the layout has to reserve the room itself.
 */
#include "statements/common/ColumnTable.h"

#include <algorithm>
#include <stdexcept>

namespace statements::common {

using report::Align;
using report::Element;
using report::Font;

namespace {

Font font(double size, bool bold, bool italic = false) {
  Font f;
  f.size = size;
  f.bold = bold;
  f.italic = italic;
  return f;
}

// The figures of a row in the narrow face: at the smallest legible size, 6 pt, a year's totals of
// a large company (twelve integer digits and two decimals) fit the number columns of a landscape
// page only in it.
Font narrowFont(double size, bool bold) {
  Font f = font(size, bold);
  f.family = QStringLiteral("Arial Narrow");
  return f;
}

constexpr double kHeadingLine = 2.6;  // mm per heading line

// Cuts the mask off before looking for the kind, so a colon inside a mask is never taken for a
// prefix. For example, "sum:PESO|#,###0.000" gives kind "sum", name "PESO" and its own mask, while
// plain "PESO" has no colon, so mid(0) keeps the whole name and the column's mask applies. Only
// sums and averages use resetGroup.
Element cellElement(const QString& definition, const report::Box& box, const QString& columnMask,
                    const QString& resetGroup) {
  const qsizetype bar = definition.indexOf(QLatin1Char('|'));
  const QString source = bar < 0 ? definition : definition.left(bar);
  const QString mask = bar < 0 ? columnMask : definition.mid(bar + 1);
  const qsizetype colon = source.indexOf(QLatin1Char(':'));
  const QString kind = colon < 0 ? QString() : source.left(colon);
  const QString name = source.mid(colon + 1);
  if (kind.isEmpty()) return Element::field(box, name, mask);
  if (kind == QLatin1String("sum")) return Element::sum(box, name, mask, resetGroup);
  if (kind == QLatin1String("avg")) return Element::average(box, name, mask, resetGroup);
  if (kind == QLatin1String("var")) return Element::variable(box, name, mask);
  throw std::invalid_argument("unknown cell kind in " + definition.toStdString());
}

}  // namespace

Font captionFont() { return font(7, false, true); }
Font valueFont() { return font(7, true); }
Font productFont() { return narrowFont(6, false); }
Font numberFont() { return narrowFont(6, false); }
Font totalFont() { return narrowFont(6, true); }
Font groupFont() { return font(8, true); }

// Shares are relative here: with 190 mm printable, 34 mm for the product and shares 1, 1 and 2,
// one share is 39 mm and the columns take 39, 39 and 78 mm.
ColumnTable::ColumnTable(std::vector<Column> columns, double printableWidth, double productWidth)
    : columns_(std::move(columns)), width_(printableWidth) {
  double shares = 0;
  for (size_t i = 1; i < columns_.size(); ++i) shares += columns_[i].share;
  const double numberWidth = (printableWidth - productWidth) / shares;
  double x = 0;
  for (size_t i = 0; i < columns_.size(); ++i) {
    columns_[i].x = x;
    columns_[i].width = i == 0 ? productWidth : numberWidth * columns_[i].share;
    x += columns_[i].width;
  }
}

ColumnTable ColumnTable::fitted(std::vector<Column> columns, double printableWidth) {
  double numbers = 0;
  for (size_t i = 1; i < columns.size(); ++i) numbers += columns[i].share;
  // Giving the product column exactly the remainder makes one share equal 1 mm in the constructor.
  // With 277 mm printable and shares adding up to 220, the product column gets 57 mm and a share
  // of 16.5 prints 16.5 mm wide.
  const double productWidth = printableWidth - numbers;
  return ColumnTable(std::move(columns), printableWidth, productWidth);
}

double ColumnTable::addHeadings(report::Band& band, double y, const std::vector<int>& skipped) const {
  qsizetype lines = 1;
  // Skipped columns count towards the tallest heading too, so the rule and the returned height
  // don't depend on which columns are left out.
  for (const Column& c : columns_) lines = std::max(lines, c.heading.size());
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (std::find(skipped.begin(), skipped.end(), static_cast<int>(i)) != skipped.end()) continue;
    const Column& c = columns_[i];
    // Headings sit on the bottom line, as the numbers under them are right-aligned.
    const double top = y + static_cast<double>(lines - c.heading.size()) * kHeadingLine;
    for (qsizetype line = 0; line < c.heading.size(); ++line) {
      band.add(
          Element::label({c.x, top + static_cast<double>(line) * kHeadingLine, c.width - 0.5, kHeadingLine},
                         c.heading[line])
              .withFont(totalFont())
              .aligned(i == 0 ? Align::Left : Align::Right));
    }
  }
  // Three heading lines put the rule 8.3 mm below y and return 8.8, the offset at which the caller
  // can go on.
  const double height = static_cast<double>(lines) * kHeadingLine + 0.5;
  band.add(Element::line(0, y + height, width_, y + height, 0.5));
  return height + 0.5;
}

void ColumnTable::addProduct(report::Band& band, double y, report::DataSet* from) const {
  const Column& c = columns_.front();
  band.add(Element::field({0, y, 7, kLineHeight}, QStringLiteral("CODIGO_PRODUTO"))
               .withFont(productFont())
               .from(from));
  band.add(Element::field({7, y, c.width - 7.5, kLineHeight}, QStringLiteral("DESCRICAO_PRODUTO"))
               .withFont(productFont())
               .wrapping()
               .from(from));
}

void ColumnTable::addRow(report::Band& band, double y, const QString& caption,
                         const std::vector<QString>& cells, const Font& rowFont, report::DataSet* from,
                         const QString& resetGroup) const {
  if (cells.size() != columns_.size() - 1) throw std::invalid_argument("row with the wrong number of cells");
  // Detail rows pass an empty caption, which leaves the first column free for addProduct at the
  // same y.
  if (!caption.isEmpty()) {
    band.add(Element::label({0, y, columns_.front().width, kLineHeight}, caption).withFont(rowFont));
  }
  for (size_t i = 0; i < cells.size(); ++i) {
    const Column& c = columns_[i + 1];
    double top = y;
    // Skipping empty parts is what makes an "" cell print nothing. Each remaining part moves down
    // one kLineHeight, so a two-part cell needs a band with room for two lines.
    for (const QString& definition : cells[i].split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
      band.add(cellElement(definition, {c.x, top, c.width - 0.5, kLineHeight}, c.mask, resetGroup)
                   .withFont(rowFont)
                   .aligned(Align::Right)
                   .from(from));
      top += kLineHeight;
    }
  }
}

}  // namespace statements::common

#pragma once

#include "report/Document.h"
#include "report/Face.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace test {

// The faults that make a generated document hard to read, read from its display lists: a text
// printed under `minimumPoints` (at 100 % zoom), and two texts whose boxes (advance width by ascent
// plus descent) overlap. Each fault names its page and texts.
inline QStringList legibilityFaults(const report::Document& document, double minimumPoints = 6) {
  struct Box {
    QString text;
    double left, top, right, bottom;
  };
  constexpr double kTolerance = 0.05;  // mm: boxes that only touch are no overlap
  QStringList faults;
  for (int index = 0; index < document.pageCount(); ++index) {
    const QString page = QStringLiteral("page %1: ").arg(index + 1);
    std::vector<Box> boxes;
    for (const report::DrawOp& op : document.page(index).ops) {
      if (op.kind != report::OpKind::Text) continue;
      const report::Font& font = document.font(op.style);
      const QString text = document.text(op);
      if (font.size < minimumPoints - 1e-6)
        faults << page + QStringLiteral("\"%1\" at %2 pt").arg(text).arg(font.size);
      const report::Face& face = report::Face::of(font);
      const double em = report::Face::emMm(font.size);
      boxes.push_back({text, op.x, op.y - face.ascent() * em, op.x + op.w, op.y + face.descent() * em});
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& a = boxes[i];
        const Box& b = boxes[j];
        const double across = std::min(a.right, b.right) - std::max(a.left, b.left);
        const double down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
        if (across > kTolerance && down > kTolerance)
          faults << page + QStringLiteral("\"%1\" overlaps \"%2\"").arg(a.text, b.text);
      }
    }
  }
  return faults;
}

}  // namespace test

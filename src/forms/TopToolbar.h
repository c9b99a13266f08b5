#pragma once

#include "forms/Glyphs.h"

#include <QFrame>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace forms {

// The white strip across the top of every window of the module: a thin top margin, the row of flat
// bold navy buttons with their glyphs, and a line along the bottom edge.
class TopToolbar : public QWidget {
  Q_OBJECT
 public:
  explicit TopToolbar(QWidget* parent);

  // `caption` carries the accelerator ("&Visualiza"); `name` is the control's object name. New
  // controls go to the right end, or in front of `before`.
  QToolButton* addButton(const QString& name, const QString& caption, const QString& hint, Glyph glyph,
                         QWidget* before = nullptr);
  QFrame* addDivider(const QString& name, QWidget* before = nullptr);
  // A line of text in the room the buttons leave; it never widens the window.
  QLabel* addLabel(const QString& name);

  static constexpr int kButtonWidth = 65;
  static constexpr int kButtonHeight = 40;

 private:
  void place(QWidget* control, QWidget* before);
  QHBoxLayout* buttons_;
};

}  // namespace forms

/*
 * Builds the toolbar strip and adds controls to its button row. The constructor stacks a top
 * margin, the row and a bevel, and leaves a stretch at the end of the row. addButton and
 * addDivider insert through place(), which counts on that stretch being the last item; addLabel
 * keeps it last but hands its room to the label.
 */
#include "forms/TopToolbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace forms {

TopToolbar::TopToolbar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Panel_ToolBar"));
  setFixedHeight(5 + kButtonHeight + 3);  // top strip, buttons, bevel
  // A plain QWidget does not paint its palette's Window colour by itself, so the white below needs
  // this.
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* top = new QWidget(this);
  top->setObjectName(QStringLiteral("Panel_TopToolBar"));
  top->setFixedHeight(5);
  column->addWidget(top);

  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("ToolBar1"));
  buttons_ = new QHBoxLayout(bar);
  buttons_->setContentsMargins(2, 0, 2, 0);
  buttons_->setSpacing(0);
  auto* separator = new QWidget(bar);
  separator->setObjectName(QStringLiteral("Panel_Separator_1"));
  separator->setFixedWidth(1);
  buttons_->addWidget(separator);
  buttons_->addStretch(1);
  column->addWidget(bar);

  auto* bevel = new QFrame(this);
  bevel->setObjectName(QStringLiteral("Bevel_Panel"));
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  bevel->setFixedHeight(3);
  column->addWidget(bevel);
}

void TopToolbar::place(QWidget* control, QWidget* before) {
  const int at = before != nullptr ? buttons_->indexOf(before) : -1;
  // A null `before`, or one that is not in the row, falls back to the end. With the separator, two
  // buttons and the stretch, count is 4 and the control goes in at 3.
  buttons_->insertWidget(at >= 0 ? at : buttons_->count() - 1, control);  // the stretch stays last
}

QToolButton* TopToolbar::addButton(const QString& name, const QString& caption, const QString& hint,
                                   Glyph glyph, QWidget* before) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setText(caption);
  button->setToolTip(hint);
  button->setIcon(glyphIcon(glyph));
  button->setIconSize(QSize(20, 20));
  button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);  // speed buttons never take the focus from the field
  button->setFixedSize(kButtonWidth, kButtonHeight);
  QFont bold = button->font();
  bold.setBold(true);
  button->setFont(bold);
  QPalette navy = button->palette();
  navy.setColor(QPalette::ButtonText, QColor(0, 0, 128));
  button->setPalette(navy);
  // Inserting into the layout also makes the row widget the button's parent, in place of the
  // toolbar.
  place(button, before);
  return button;
}

QFrame* TopToolbar::addDivider(const QString& name, QWidget* before) {
  auto* divider = new QFrame(this);
  divider->setObjectName(name);
  divider->setFrameShape(QFrame::VLine);
  divider->setFrameShadow(QFrame::Sunken);
  divider->setFixedWidth(8);
  place(divider, before);
  return divider;
}

QLabel* TopToolbar::addLabel(const QString& name) {
  auto* label = new QLabel(this);
  label->setObjectName(name);
  // Ignored keeps a long text from adding to the row's width; the label shows what fits.
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  const int stretch = buttons_->count() - 1;
  // The label takes the stretch's index and pushes it one further, hence stretch + 1 below.
  // Controls added later without `before` land to the right of the label.
  buttons_->insertWidget(stretch, label, 1);
  buttons_->setStretch(stretch + 1, 0);  // the room the buttons leave is the label's
  return label;
}

}  // namespace forms

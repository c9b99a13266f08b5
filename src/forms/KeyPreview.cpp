/*
 * Intercepts key presses through an event filter on the application, which sees an event before
 * its widget does. eventFilter passes on to the handler only presses delivered to the window's
 * focused control, or to the window itself when nothing in it has the focus. moveOnEnter is a rule
 * such a handler can apply, moving either a grid's current column or the focus.
 */
#include "forms/KeyPreview.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>

namespace forms {
namespace {

bool isEnter(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

void moveToNextColumn(QAbstractItemView& grid) {
  QAbstractItemModel* model = grid.model();
  if (model == nullptr || model->columnCount() == 0) return;
  const QModelIndex current = grid.currentIndex();
  const int row = current.isValid() ? current.row() : 0;
  auto* table = qobject_cast<QTableView*>(&grid);
  // With no current cell the search starts before column 0, so that column is tried first. With
  // four columns, the current one 3 and column 0 hidden, it tries 0 and then stops at 1.
  int column = current.isValid() ? current.column() : -1;
  // Hidden columns are not stops; past the last column the first one is selected again.
  for (int step = 0; step < model->columnCount(); ++step) {
    column = (column + 1) % model->columnCount();
    if (table == nullptr || !table->isColumnHidden(column)) break;
  }
  grid.setCurrentIndex(model->index(row, column));
}

// Follows Qt's focus chain, which is a ring, until it is back at `from`; if no control qualifies,
// the focus stays where it is.
void focusNextControl(QWidget& window, QWidget& from) {
  for (QWidget* next = from.nextInFocusChain(); next != &from; next = next->nextInFocusChain()) {
    if (next->window() == &window && (next->focusPolicy() & Qt::TabFocus) && next->isEnabled() &&
        next->isVisibleTo(&window) && next->focusProxy() == nullptr) {
      next->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

}  // namespace

KeyPreview::KeyPreview(QWidget* window, Handler handler)
    : QObject(window), window_(window), handler_(std::move(handler)) {
  qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() { qApp->removeEventFilter(this); }

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  // Only the first delivery, to the focused control; the same key travelling up to the parents
  // must not be seen twice.
  QWidget* focused = window_->focusWidget() != nullptr ? window_->focusWidget() : window_;
  if (widget != focused || widget->window() != window_) return false;
  return handler_(*static_cast<QKeyEvent*>(event), *widget);
}

bool moveOnEnter(QWidget& window, const QKeyEvent& key, QWidget& focused) {
  if (!isEnter(key)) return false;
  if (qobject_cast<QTextEdit*>(&focused) || qobject_cast<QPlainTextEdit*>(&focused)) return false;
  if (auto* grid = qobject_cast<QAbstractItemView*>(&focused)) {
    moveToNextColumn(*grid);
    return false;
  }
  focusNextControl(window, focused);
  return true;
}

}  // namespace forms

/*
 * Turns Esc and Enter into button clicks or a search for dialogs that pass in their widgets.
 */
#include "lookup/LookupKeys.h"

#include "forms/Guarded.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QWidget>

namespace lookup {

bool handleLookupKey(QKeyEvent& key, QWidget& focused, const LookupKeyTargets& targets) {
  if (key.key() == Qt::Key_Escape) {
    targets.cancel->click();
    return true;
  }
  if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
  if (targets.searchPanel->isAncestorOf(&focused)) {
    forms::runGuarded([&targets] {
      targets.search();
      // The search may itself confirm and close the dialog; if it throws, this focus move is
      // skipped.
      if (targets.grid->window()->isVisible()) targets.grid->setFocus();
    });
  } else {
    targets.ok->click();
  }
  return true;
}

}  // namespace lookup

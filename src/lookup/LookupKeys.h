#pragma once

#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace lookup {

// What the keys of a lookup dialog act on.
struct LookupKeyTargets {
  QWidget* searchPanel;
  QWidget* grid;
  QAbstractButton* ok;
  QAbstractButton* cancel;
  std::function<void()> search;
};

// The keys the lookup dialogs share: Esc cancels; Enter in the search panel searches and then
// moves to the grid (when the dialog is still open), anywhere else it confirms. True when the
// key was taken.
bool handleLookupKey(QKeyEvent& key, QWidget& focused, const LookupKeyTargets& targets);

}  // namespace lookup

#pragma once

#include "support/NamedChild.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace test {

// What is queued runs, then the window manager activates the window again (after a message box
// that took the focus, see ScriptedInteraction::messagesTakeFocus).
inline void settle(QWidget& window) {
  QApplication::processEvents();
  if (!window.isActiveWindow()) QApplication::setActiveWindow(&window);
  QApplication::processEvents();
  EXPECT_TRUE(window.isActiveWindow());
}

// Puts the focus in a field of `window` and types over its content ("" empties it), as a user does.
inline void typeIn(QWidget& window, const char* field, const char* text) {
  auto* edit = child<QLineEdit>(window, field);
  if (!edit->hasFocus()) {
    edit->setFocus(Qt::MouseFocusReason);
    settle(window);
  }
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
}

// Tab out of the focused field, then let the desktop settle.
inline void tab(QWidget& window) {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  settle(window);
}

// The object name of the widget with the keyboard focus.
inline QString focused() {
  const QWidget* focus = QApplication::focusWidget();
  return focus != nullptr ? focus->objectName() : QString();
}

}  // namespace test

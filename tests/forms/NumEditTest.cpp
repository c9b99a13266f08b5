/*
 * Drives a TNumEdit with key clicks and focus changes and checks its text, caret, selection, beeps
 * and exited signal. The fixture builds a new window for each test, with a plain QLineEdit below
 * the box so that the focus has somewhere to go. Beeps are counted by the ScriptedInteraction
 * member, and the count runs on through a test, so the table tests compare it before and after a
 * row. Tests that move the focus between windows or out of range pump the event loop before they
 * judge the outcome.
 */
#include "data/Formats.h"
#include "forms/TNumEdit.h"
#include "support/ScriptedInteraction.h"
#include "support/TestApp.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using forms::TNumEdit;

class NumEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    test::app();
    // Comma for decimals and point for thousands; expected texts such as "1.234,56" depend on
    // this.
    data::Formats::setNumber({QLatin1Char(','), QLatin1Char('.')});
    auto* layout = new QVBoxLayout(&window);
    box = new TNumEdit(&window);
    other = new QLineEdit(&window);
    layout->addWidget(box);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    // A widget gets keyboard focus only in an active window, so the test stops here rather than
    // fail later on a focus check.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
  }

  // Puts `text` in the focused box with the caret at `caret` (the "|" in the pattern) and no selection.
  void edit(const QString& pattern) {
    box->setText(QString(pattern).remove('|'));
    // The bar's index equals the caret position once the bar is gone: "12|3" gives the text "123"
    // and caret 2.
    box->setCursorPosition(static_cast<int>(pattern.indexOf('|')));
  }

  // Declared before the window, so it is destroyed after the widgets.
  test::ScriptedInteraction scripted;
  QWidget window;
  TNumEdit* box;
  QLineEdit* other;
};

// A minus counts only in front of the digits, so "1-5" is 15, while "- 2,5" is still negative. A
// second comma is dropped and its digits join the decimals: "12,3,4" gives 12.34.
TEST_F(NumEdit, ParsesDigitsAndTheFirstDecimalSeparatorOnly) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},   {"1.234,56", 1234.56}, {"-15", -15}, {"1-5", 15},
      {"-0", 0}, {"12,3,4", 12.34},     {"abc7", 7},  {"- 2,5", -2.5},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(TNumEdit::parse(c.text), c.value) << c.text;
}

// The rows share one box, so decimals, text and caret are set anew for each. With "1|2345" a comma
// makes "1,2345", which is cut to two decimals, "1,23". With "1,2|3" a 9 would make "1,293", and
// the last digit gives way: "1,29".
TEST_F(NumEdit, KeystrokeFilter) {
  const struct {
    const char* name;
    int decimals;
    const char* before;  // text with the caret as "|"
    char key;
    const char* after;
    int beeps;
  } cases[] = {
      {"a letter is refused", 2, "12|", 'a', "12", 1},
      {"a point becomes the decimal separator", 2, "12|", '.', "12,", 0},
      {"no decimal separator without decimals", 0, "12|", ',', "12", 1},
      {"separator again jumps behind the existing one", 2, "1|2,5", ',', "12,5", 0},
      {"separator cuts what exceeds the decimals", 2, "1|2345", ',', "1,23", 0},
      {"complete decimals at the end beep", 2, "1,23|", '4', "1,23", 1},
      {"complete decimals in the middle: the last one gives way", 2, "1,2|3", '9', "1,29", 0},
      {"backspace at the end of complete decimals is allowed", 2, "1,23|", '\b', "1,2", 0},
      {"minus puts the sign in front", 2, "15|", '-', "-15", 0},
      {"minus again takes it away", 2, "-15|", '-', "15", 0},
      {"minus on zero does nothing", 2, "0|", '-', "0", 0},
      {"nothing before the sign", 2, "|-15", '3', "-15", 1},
  };
  for (const auto& c : cases) {
    box->setDecimals(c.decimals);
    edit(c.before);
    const int beepsBefore = scripted.beeps;
    if (c.key == '\b') {
      QTest::keyClick(box, Qt::Key_Backspace);
    } else {
      QTest::keyClick(box, c.key);
    }
    EXPECT_EQ(box->text(), c.after) << c.name;
    EXPECT_EQ(scripted.beeps - beepsBefore, c.beeps) << c.name;
  }
}

TEST_F(NumEdit, SignToggleKeepsTheCaretWithItsDigitsAndWholeSelectionIsReplaced) {
  edit("12|3");
  QTest::keyClick(box, '-');
  EXPECT_EQ(box->text(), "-123");
  // The sign shifts the digits by one, so caret 2 becomes 3 and still stands between 2 and 3.
  EXPECT_EQ(box->cursorPosition(), 3);
  box->selectAll();
  // With everything selected the minus replaces the text instead of toggling the sign, which would
  // have given "123".
  QTest::keyClick(box, '-');
  EXPECT_EQ(box->text(), "-");
}

TEST_F(NumEdit, ShowsPlainWhileEditingAndSelectsAllOnEntry) {
  box->setValue(1234.5);
  EXPECT_EQ(box->text(), "1234,50");
  other->setFocus();
  EXPECT_EQ(TNumEdit::groupedText(box->value(), 2), "1.234,50");
  EXPECT_EQ(TNumEdit::groupedText(-1234567, 0), "-1.234.567");
  box->setFocus();
  EXPECT_EQ(box->selectedText(), "1234,50");
}

TEST_F(NumEdit, OutOfRangeKeepsTheFocus) {
  const struct {
    double min, max, value;
    // True when the box must refuse to let go of the focus. Limits 0 and 0 mean no range at all,
    // so 11 passes; otherwise the limits belong to the range, so 10 passes in 1 to 10.
    bool kept;
  } cases[] = {{0, 0, 11, false}, {1, 10, 11, true}, {1, 10, 0.5, true}, {1, 10, 10, false}};
  for (const auto& c : cases) {
    box->setFocus();
    box->setMinValue(c.min);
    box->setMaxValue(c.max);
    box->setValue(c.value);
    int exits = 0;
    const auto connection = QObject::connect(box, &TNumEdit::exited, [&] { ++exits; });
    const int beepsBefore = scripted.beeps;
    other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(box->hasFocus(), c.kept) << c.value;
    EXPECT_EQ(scripted.beeps - beepsBefore, c.kept ? 1 : 0) << c.value;
    EXPECT_EQ(exits, c.kept ? 0 : 1) << c.value;
    if (c.kept) {
      EXPECT_EQ(box->selectedText(), box->text());
    }
    // The lambda refers to this row's `exits`, so it must be disconnected before that variable
    // goes out of scope.
    QObject::disconnect(connection);
  }
  // With a handler the handler is told instead of the beep.
  int told = 0;
  box->OnOutOfRange = [&](TNumEdit&) { ++told; };
  box->setFocus();
  box->setMinValue(1);
  box->setMaxValue(10);
  box->setValue(11);
  other->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(box->hasFocus());
}

// The value 11 is out of range on purpose: had switching windows or closing this one counted as a
// leave, there would be a beep or an exited signal.
TEST_F(NumEdit, FocusGoingToAnotherWindowIsNoLeave) {
  box->setMinValue(1);
  box->setMaxValue(10);
  box->setValue(11);
  int exits = 0;
  QObject::connect(box, &TNumEdit::exited, [&] { ++exits; });
  QWidget elsewhere;
  elsewhere.show();
  QApplication::setActiveWindow(&elsewhere);
  QApplication::processEvents();
  QApplication::setActiveWindow(&window);
  QApplication::processEvents();
  EXPECT_TRUE(box->hasFocus());
  window.close();
  QApplication::processEvents();
  EXPECT_EQ(scripted.beeps, 0);
  EXPECT_EQ(exits, 0);
}

// When the first box takes the focus back, the second loses it while out of range too. If that
// counted as a leave, the second would claim it in turn, with another beep.
TEST_F(NumEdit, TwoBoxesOutOfRangeDoNotHandTheFocusBackAndForth) {
  auto* second = new TNumEdit(&window);
  window.layout()->addWidget(second);
  for (TNumEdit* each : {box, second}) {
    each->setMinValue(1);
    each->setMaxValue(10);
    each->setValue(11);
  }
  box->setFocus();
  second->setFocus();
  // Several rounds, because a focus change can queue further events; a back-and-forth would show
  // up as extra beeps.
  for (int round = 0; round < 5; ++round) QApplication::processEvents();
  EXPECT_TRUE(box->hasFocus());
  EXPECT_EQ(scripted.beeps, 1);
}

}  // namespace

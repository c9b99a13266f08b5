/*
 * Edits a number as filtered text and paints it formatted while the box lacks the focus. The text
 * is the only store of the value: value() parses it on each call and setValue() writes it back, so
 * decimals rounded away are gone. A key press becomes one character, is checked, and then flips
 * the sign, places the separator or reaches a QLineEdit editing call. Leaving the box tests the
 * range and ends either in exited() or in the focus being called back.
 */
#include "forms/TNumEdit.h"

#include "data/Formats.h"
#include "ui/Interaction.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include <cmath>

namespace forms {
namespace {

// The keys the filter works with, as characters: Backspace and the clipboard commands too.
constexpr char16_t kBackspace = u'\b';
// Control characters, so no printable key can be mistaken for a clipboard command.
constexpr char16_t kCopy = 0x03;
constexpr char16_t kPaste = 0x16;
constexpr char16_t kCut = 0x18;

QChar decimalSeparator() { return data::Formats::number().decimal; }

// Set while a box takes back the focus it refused to give up. The focus then only passes through
// the control it had gone to; that control must not refuse in turn, or two boxes out of range would
// hand the focus back and forth for ever.
bool focusReturning = false;

// Focus that goes to another window, a popup or the menu bar comes back by itself: the user has
// not left the box, so there is nothing to refuse and no exit to report.
bool leavesTheBox(const QFocusEvent& event) {
  switch (event.reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
      return false;
    default:
      return !focusReturning;
  }
}

// ASCII digits only: QChar::isDigit would also accept digits of other scripts, which parse() could
// not convert.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The character a key stands for; a null character for keys that are not typed (arrows, Enter...).
QChar typedCharacter(const QKeyEvent& event) {
  // The key sequences are tested before the text, because Ctrl+C and the like yield no printable
  // text and would otherwise end up as a null character.
  if (event.matches(QKeySequence::Copy)) return QChar(kCopy);
  if (event.matches(QKeySequence::Paste)) return QChar(kPaste);
  if (event.matches(QKeySequence::Cut)) return QChar(kCut);
  if (event.key() == Qt::Key_Backspace) return QChar(kBackspace);
  const QString text = event.text();
  if (text.isEmpty() || !text.front().isPrint()) return QChar();
  return text.front();
}

}  // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) { setAlignment(Qt::AlignRight | Qt::AlignVCenter); }

double TNumEdit::parse(const QString& text) {
  const QChar separator = decimalSeparator();
  // The leading 0 makes an empty text parse as 0. With a decimal comma, "-1.234,50" collects
  // "01234.50", giving 1234.5 and then -1234.5 from the sign.
  QString digits = QStringLiteral("0");
  bool hasSeparator = false;
  for (QChar c : text) {
    if (isDigit(c)) {
      digits += c;
    } else if (c == separator && !hasSeparator) {
      digits += QLatin1Char('.');
      hasSeparator = true;
    }
  }
  double number = digits.toDouble();
  if (digits != QLatin1String("0") && text.startsWith(QLatin1Char('-'))) number = -number;
  return number;
}

QString TNumEdit::plainText(double number, int places) {
  QString text = QString::number(number, 'f', places);
  // Rounding -0.001 to two places gives "-0.00", which loses its sign here. The point is not yet
  // replaced, so parse() may drop it, but that cannot change whether the result is zero.
  if (text.startsWith(QLatin1Char('-')) && parse(text) == 0) text.remove(0, 1);  // no "-0,00"
  return text.replace(QLatin1Char('.'), decimalSeparator());
}

QString TNumEdit::groupedText(double number, int places) {
  QString text = plainText(number, places);
  const bool negative = text.startsWith(QLatin1Char('-'));
  int integerEnd = static_cast<int>(text.indexOf(decimalSeparator()));
  if (integerEnd < 0) integerEnd = static_cast<int>(text.size());
  const int integerStart = negative ? 1 : 0;
  // Works from right to left so that the positions still to come stay valid. "1234567,50" gets a
  // separator at 4 and then at 1, giving "1.234.567,50". Starting after the sign keeps "-123456"
  // from becoming "-.123.456".
  for (int at = integerEnd - 3; at > integerStart; at -= 3)
    text.insert(at, data::Formats::number().thousands);
  return text;
}

double TNumEdit::value() const { return parse(text()); }

void TNumEdit::setValue(double number) {
  setText(plainText(number, decimals_));
  if (hasFocus()) selectAll();
  update();
}

void TNumEdit::setDecimals(int decimals) {
  // Read before decimals_ changes and written back after, so the text is reformatted to the new
  // number of places.
  const double current = value();
  decimals_ = std::max(0, decimals);
  setValue(current);
}

void TNumEdit::setShowSeparator(bool show) {
  showSeparator_ = show;
  update();
}

bool TNumEdit::outOfRange() const {
  if (minValue_ == 0 && maxValue_ == 0) return false;
  const double number = value();
  // Both limits belong to the range: with 0 and 100, the value 100 is accepted and 100.01 is not.
  return number > maxValue_ || number < minValue_;
}

void TNumEdit::refuseLeave() {
  if (OnOutOfRange) {
    OnOutOfRange(*this);
  } else {
    ui::interaction().beep();
  }
  selectAll();
  if (!hasFocus()) {
    // Waits for the event loop so that the focus change in progress finishes first. Having this
    // box as context cancels the call if the box is destroyed meanwhile. The flag covers just the
    // setFocus call, during which the other control gets its focus-out event.
    QTimer::singleShot(0, this, [this] {
      if (!isVisible()) return;
      focusReturning = true;
      setFocus(Qt::OtherFocusReason);
      focusReturning = false;
      selectAll();
    });
  }
}

bool TNumEdit::allSelected() const { return !text().isEmpty() && selectedText() == text(); }

void TNumEdit::refuse() { ui::interaction().beep(); }

void TNumEdit::keyPressEvent(QKeyEvent* event) {
  QChar key = typedCharacter(*event);
  if (key.isNull()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  event->accept();
  const QChar separator = decimalSeparator();
  // Either key gives the configured separator, whichever the keyboard offers.
  if (key == QLatin1Char(',') || key == QLatin1Char('.')) key = separator;

  const bool accepted = isDigit(key) || key == QLatin1Char('-') || key == separator || key == kBackspace ||
                        key == kCopy || key == kPaste || key == kCut;
  if (!accepted) return refuse();
  // Nothing may be typed in front of the sign.
  if (value() < 0 && cursorPosition() == 0 && !hasSelectedText() && key != QLatin1Char('-')) return refuse();
  if (key == separator && decimals_ == 0) return refuse();
  // With the whole text selected, a sign or separator replaces it through apply() instead of
  // altering the number there.
  if (key == QLatin1Char('-') && !allSelected()) return toggleSign();
  if (key == separator && !allSelected()) return typeDecimalSeparator(separator);
  if (!makeRoomInCompleteDecimals(key)) return;
  apply(key);
}

void TNumEdit::toggleSign() {
  const double number = value();
  const int caret = cursorPosition();
  // The caret moves with its digit: in "12" with the caret at 2, the sign gives "-12" and caret 3.
  // A zero value is left alone.
  if (number > 0) {
    setText(QLatin1Char('-') + text());
    setCursorPosition(caret + 1);
  } else if (number < 0) {
    setText(text().mid(1));
    setCursorPosition(std::max(0, caret - 1));
  }
}

void TNumEdit::typeDecimalSeparator(QChar separator) {
  const QString current = text();
  const auto existing = current.indexOf(separator);
  if (existing >= 0) {
    setCursorPosition(static_cast<int>(existing) + 1);
    return;
  }
  const int caret = cursorPosition();
  // Digits after the caret become decimals, so the surplus is cut first. With two decimals and the
  // caret after the 1 of "12345", the text becomes "123" and then "1,23".
  if (current.size() - caret > decimals_) {
    setText(current.left(caret + decimals_));
    setCursorPosition(caret);
  }
  insert(QString(separator));
}

bool TNumEdit::makeRoomInCompleteDecimals(QChar key) {
  if (hasSelectedText()) return true;
  const QString current = text();
  const auto separatorAt = current.indexOf(decimalSeparator());
  const int caret = cursorPosition();
  if (separatorAt < 0 || caret <= separatorAt) return true;
  if (current.size() - separatorAt - 1 < decimals_) return true;
  // Typing 5 right after the comma of "12,34" first shortens it to "12,3", then apply() makes it
  // "12,53".
  if (caret < current.size()) {
    // The new digit takes the place of the last decimal.
    setText(current.left(current.size() - 1));
    setCursorPosition(caret);
    return true;
  }
  if (key == kBackspace) return true;
  refuse();
  return false;
}

void TNumEdit::apply(QChar key) {
  switch (key.unicode()) {
    case kBackspace:
      backspace();
      break;
    case kCopy:
      copy();
      break;
    case kPaste:
      paste();
      break;
    case kCut:
      cut();
      break;
    default:
      insert(QString(key));
  }
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
  // Rewrites the text from its own value, so editing starts from a complete number with the set
  // decimals.
  setText(plainText(value(), decimals_));
  QLineEdit::focusInEvent(event);
  emit entered();
  selectAll();
  selectOnClick_ = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  // The click that brought the focus also places the caret and drops the selection made in
  // focusInEvent, so it is selected again. The flag is cleared so that the next click can place
  // the caret.
  if (selectOnClick_) {
    selectOnClick_ = false;
    selectAll();
  }
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  update();
  // A box being hidden with its window neither refuses nor reports an exit.
  if (!leavesTheBox(*event) || !isVisible()) return;
  if (outOfRange()) {
    refuseLeave();
    return;
  }
  emit exited();
}

void TNumEdit::paintEvent(QPaintEvent* event) {
  if (hasFocus()) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter painter(this);
  QStyleOptionFrame frame;
  initStyleOption(&frame);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
  const QRect area = style()
                         ->subElementRect(QStyle::SE_LineEditContents, &frame, this)
                         .marginsRemoved(textMargins())
                         .adjusted(2, 0, -2, 0);
  const QString shown = showSeparator_ ? groupedText(value(), decimals_) : plainText(value(), decimals_);
  // Uses the Active colours while enabled, so the number looks the same when the window is in the
  // background.
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  painter.setFont(font());
  painter.drawText(area, static_cast<int>(alignment()), shown);
}

}  // namespace forms

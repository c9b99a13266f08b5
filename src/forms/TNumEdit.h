#pragma once

#include <QLineEdit>

#include <functional>

namespace forms {

// Single-line box for numbers. The value lives only in the text: while focused the box shows the
// plain number being edited, otherwise it paints the value formatted (thousands separators on
// request). Keystrokes are filtered so only a well-formed number can be typed, and the box can
// refuse to lose the focus to another control of its window while its value lies outside
// [MinValue, MaxValue].
class TNumEdit : public QLineEdit {
  Q_OBJECT
  Q_PROPERTY(Qt::Alignment Alignment READ alignment WRITE setAlignment)
  Q_PROPERTY(int Decimals READ decimals WRITE setDecimals)
  Q_PROPERTY(double MaxValue READ maxValue WRITE setMaxValue)
  Q_PROPERTY(double MinValue READ minValue WRITE setMinValue)
  Q_PROPERTY(bool ShowSeparator READ showSeparator WRITE setShowSeparator)
  Q_PROPERTY(double Value READ value WRITE setValue)

 public:
  explicit TNumEdit(QWidget* parent = nullptr);

  int decimals() const { return decimals_; }
  void setDecimals(int decimals);
  double maxValue() const { return maxValue_; }
  void setMaxValue(double value) { maxValue_ = value; }
  double minValue() const { return minValue_; }
  void setMinValue(double value) { minValue_ = value; }
  bool showSeparator() const { return showSeparator_; }
  void setShowSeparator(bool show);

  double value() const;
  void setValue(double value);

  // Called instead of the beep when the value is out of range on leaving the box.
  std::function<void(TNumEdit& sender)> OnOutOfRange;

  // The range applies only when MinValue and MaxValue are not both 0.
  bool outOfRange() const;
  // Tells the user (OnOutOfRange or a beep), selects the text and keeps the focus in the box.
  void refuseLeave();

  // The text as a number: digits and the first decimal separator count, everything else is
  // dropped; a leading "-" makes it negative.
  static double parse(const QString& text);
  // Fixed notation with `decimals` places and the module's decimal separator.
  static QString plainText(double value, int decimals);
  // As plainText, with the integer part grouped by the module's thousands separator.
  static QString groupedText(double value, int decimals);

 signals:
  void entered();
  // The box was left with a value it accepts.
  void exited();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool allSelected() const;
  void toggleSign();
  void typeDecimalSeparator(QChar separator);
  // False when the key was refused (the user already heard the beep).
  bool makeRoomInCompleteDecimals(QChar key);
  void apply(QChar key);
  void refuse();

  int decimals_ = 2;
  double maxValue_ = 0;
  double minValue_ = 0;
  bool showSeparator_ = true;
  bool selectOnClick_ = false;
};

}  // namespace forms

/*
 * Builds the widgets of one filter field from its definition and reads them back by kind. makeEdit
 * picks the edit; the constructor then adds a button and a label unless the window's form hides
 * the field. The button and a key filter on the edit both lead to lookup() through
 * forms::runGuarded. heldValue() turns the content of whichever kind into one string, which is
 * compared with the string last taken as described to tell whether the label still fits.
 */
#include "statements/panel/FilterField.h"

#include "forms/Guarded.h"
#include "forms/TNumEdit.h"
#include "statements/panel/TF_StatementWindow.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QValidator>

#include <functional>

namespace statements::panel {

namespace {

constexpr int kListHeight = 46;

// Upper-cases what is typed, so the state code is always stored as the database has it.
class UpperCaseValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Changes the text in place and accepts everything, so lower case is converted rather than
  // refused: "sp" becomes "SP".
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

// F3 in a filter field does what the field's lookup button does.
class LookupKey : public QObject {
 public:
  LookupKey(QObject* parent, std::function<void()> lookup) : QObject(parent), lookup_(std::move(lookup)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F3)
      return false;
    lookup_();
    // Consumes the key press, even when the callback finds the button disabled and does nothing.
    return true;
  }

 private:
  std::function<void()> lookup_;
};

QWidget* makeEdit(const FieldDefinition& definition, QWidget* parent) {
  switch (definition.kind) {
    case FieldKind::Code: {
      auto* edit = new forms::TNumEdit(parent);
      edit->setDecimals(0);
      edit->setShowSeparator(true);
      edit->setAlignment(Qt::AlignRight);
      edit->setFixedWidth(FilterField::kEditWidth);
      return edit;
    }
    case FieldKind::List: {
      auto* memo = new QPlainTextEdit(parent);
      memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      // Tab moves on to the next field instead of putting a tab character into the list.
      memo->setTabChangesFocus(true);
      memo->setFixedSize(FilterField::kEditWidth, kListHeight);
      return memo;
    }
    case FieldKind::Text: {
      auto* edit = new QLineEdit(parent);
      edit->setValidator(new UpperCaseValidator(edit));
      edit->setMaxLength(2);
      edit->setFixedWidth(FilterField::kEditWidth);
      return edit;
    }
  }
  return nullptr;
}

}  // namespace

FilterField::FilterField(const FieldDefinition& definition, TF_StatementWindow& window, QWidget* parent)
    : definition_(definition), window_(window) {
  edit_ = makeEdit(definition, parent);
  edit_->setObjectName(QString::fromLatin1(definition.edit));
  // Needs edit_ in place, since heldValue() reads it; a new field thus starts out as described.
  takeAsDescribed();
  if ((definition.hiddenIn & window.form()) != 0) {
    // Kept only so its value stays 0.
    edit_->hide();
    // button_ and label_ stay null, which is how shown() tells a hidden field.
    return;
  }
  button_ = new QToolButton(parent);
  button_->setObjectName(QString::fromLatin1(definition.button));
  button_->setText(QStringLiteral("..."));
  button_->setAutoRaise(true);
  // A click leaves the focus where it is, so it does not by itself make the user leave the edit.
  button_->setFocusPolicy(Qt::NoFocus);
  button_->setFixedSize(22, 22);
  QObject::connect(button_, &QToolButton::clicked, button_,
                   [this] { forms::runGuarded([this] { lookup(); }); });
  edit_->installEventFilter(new LookupKey(edit_, [this] {
    // A disabled button (a read-only currency field) means no lookup.
    if (button_->isEnabled()) forms::runGuarded([this] { lookup(); });
  }));

  // The billing label applies only outside Novo and only where the definition has one; otherwise
  // the common label is used, or an empty text when that is null too.
  const char* initial = window.form() != Novo && definition.initialLabelBilling != nullptr
                            ? definition.initialLabelBilling
                            : definition.initialLabel;
  label_ = new QLabel(QString::fromUtf8(initial != nullptr ? initial : ""), parent);
  label_->setObjectName(QString::fromLatin1(definition.label));
  label_->setMinimumWidth(kLabelWidth);
}

forms::TNumEdit* FilterField::numEdit() const { return qobject_cast<forms::TNumEdit*>(edit_); }

QPlainTextEdit* FilterField::memo() const { return qobject_cast<QPlainTextEdit*>(edit_); }

QLineEdit* FilterField::lineEdit() const {
  // The kind is checked first because the static_cast does no check of its own.
  return definition_.kind == FieldKind::Text ? static_cast<QLineEdit*>(edit_) : nullptr;
}

double FilterField::value() const {
  const forms::TNumEdit* edit = numEdit();
  return edit == nullptr ? 0 : edit->value();
}

QString FilterField::lines() const {
  const QPlainTextEdit* edit = memo();
  return edit == nullptr ? QString() : edit->toPlainText();
}

QString FilterField::heldValue() const {
  switch (definition_.kind) {
    // Seventeen significant digits keep different doubles apart, so even a tiny change of value
    // makes describesItsValue() false.
    case FieldKind::Code:
      // The value, not the text: the box shows it with separators only while it has no focus.
      return QString::number(value(), 'g', 17);
    case FieldKind::List:
      return lines();
    case FieldKind::Text:
      return text();
  }
  return {};
}

QString FilterField::text() const {
  const QLineEdit* edit = lineEdit();
  return edit == nullptr ? QString() : edit->text();
}

}  // namespace statements::panel

#pragma once

#include "statements/panel/FilterFields.h"

#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QWidget;

namespace forms {
class TNumEdit;
}

namespace statements::panel {

class TF_StatementWindow;

// One filter field of a statement window, built from its row of the field table: its edit, its
// lookup button and its description label (children of the window's client area, named after the
// row so the translation tables find them), what leaving it checks and what its lookup does.
// The window makes one per row its form has and hands them out by FieldId.
class FilterField {
 public:
  // The widths the panel's grid lines its fields up by.
  static constexpr int kEditWidth = 80;
  static constexpr int kLabelWidth = 280;

  // Builds the widgets under `parent`; a field hidden in the window's form gets only its edit.
  FilterField(const FieldDefinition& definition, TF_StatementWindow& window, QWidget* parent);

  const FieldDefinition& definition() const { return definition_; }
  FieldId id() const { return definition_.id; }
  // False for a field present only to keep its value at 0.
  bool shown() const { return button_ != nullptr; }

  QWidget* edit() const { return edit_; }
  QToolButton* button() const { return button_; }  // null when not shown
  QLabel* label() const { return label_; }         // null when not shown

  // The edit by its kind; null when the field is of another kind.
  forms::TNumEdit* numEdit() const;  // FieldKind::Code
  QPlainTextEdit* memo() const;      // FieldKind::List
  QLineEdit* lineEdit() const;       // FieldKind::Text

  // A code field's value (0 when empty); a list's lines; a text field's text.
  double value() const;
  QString lines() const;
  QString text() const;

  // What the lookup button does (F3 in the edit does the same).
  void lookup();
  // What leaving the edit does; throws SilentAbort when the leave is refused.
  void leave();

  // Whether the label and the values the window keeps for this field (head office, customer type,
  // product lines, quote) describe what the field holds now: its last leave check passed on it.
  bool describesItsValue() const { return describedValue_ == heldValue(); }
  // What the field holds now stands as described: the window's own defaults.
  void takeAsDescribed() { describedValue_ = heldValue(); }

 private:
  // What the field holds, whatever its kind.
  QString heldValue() const;
  void runLeave();

  // Lookups (FilterFieldLookup.cpp).
  QString lookupSql();
  void excludeListed();
  int restrictProductLines();
  void store(const QString& result);

  // Leave handling (FilterFieldLeave.cpp).
  void leaveList(bool trimmed);
  void leaveZeroList();
  void leaveCode();
  void leaveWarehouse();
  void leaveRefusing();
  void leaveHeadOffice();
  void leaveState();
  void leaveCurrency();
  void refuse(const QString& message);
  void showAllText();

  const FieldDefinition& definition_;
  TF_StatementWindow& window_;
  QWidget* edit_ = nullptr;
  QToolButton* button_ = nullptr;
  QLabel* label_ = nullptr;
  std::optional<QString> describedValue_;  // none after a refused leave
};

}  // namespace statements::panel

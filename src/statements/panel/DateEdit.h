#pragma once

#include "statements/common/StatementRequest.h"

#include <QLineEdit>

#include <optional>

namespace statements::panel {

// Date editor with masked "dd/mm/yyyy" input. An empty editor shows the empty mask "  /  /    ";
// the editor is valid when empty or when it holds a real calendar date.
class DateEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit DateEdit(const QString& objectName, QWidget* parent = nullptr);

  static QString emptyMask() { return common::StatementRequest::emptyDate(); }

  // The text with the mask's blanks, as the user sees it.
  QString maskedText() const { return displayText(); }
  bool isEmptyDate() const { return maskedText() == emptyMask(); }
  // The day number of the date held; none when empty or not a date.
  std::optional<double> date() const;
  void setDate(double days);
  void clearDate();
  // The editor's own check: empty or a real date.
  bool validate() const;
};

}  // namespace statements::panel

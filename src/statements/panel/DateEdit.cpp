/*
 * Turns masked text into a day number and back, leaving the parsing to StatementRequest.
 */
#include "statements/panel/DateEdit.h"

#include "data/Formats.h"
#include "statements/common/StatementRequest.h"

#include <cmath>

namespace statements::panel {

DateEdit::DateEdit(const QString& objectName, QWidget* parent) : QLineEdit(parent) {
  setObjectName(objectName);
  // Blanks are spaces, which isEmptyDate counts on when it compares with the empty mask.
  setInputMask(QStringLiteral("99/99/9999; "));
  setFixedWidth(90);
}

std::optional<double> DateEdit::date() const { return common::StatementRequest::dayOf(maskedText()); }

// Drops the time of day first: 45000.75 is shown as day 45000.
void DateEdit::setDate(double days) { setText(data::Formats::formatDate(std::floor(days))); }

void DateEdit::clearDate() { clear(); }

bool DateEdit::validate() const { return isEmptyDate() || date().has_value(); }

}  // namespace statements::panel

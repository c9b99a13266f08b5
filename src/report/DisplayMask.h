#pragma once

#include "report/NumberFormat.h"

#include <QString>

namespace report {

// Formats a number with the ERP's float-format masks: up to three sections "positive;negative;zero",
// "0" a forced digit, "#" an optional digit, "," anywhere in the integer part groups thousands,
// "." the decimal point, text in quotes or any other character printed as written ("%" is text,
// the value is not scaled). A negative number printed with the positive section gets a leading "-";
// a value that rounds to zero is printed with the zero section, or the positive one, without a sign.
// The mask's "," and "." print as the separators of `format`.
QString formatMasked(double value, const QString& mask, const NumberFormat& format);

// A number without a mask: shortest exact text with the decimal separator of `format`, no grouping.
QString formatPlain(double value, const NumberFormat& format);

}  // namespace report

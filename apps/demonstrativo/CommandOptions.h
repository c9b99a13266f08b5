#pragma once

#include <QString>

#include <utility>
#include <vector>

// Values of the tool's options, read strictly: what is not exactly what the option takes is refused
// with std::invalid_argument naming the option and the value, never rounded, cut or ignored.
namespace command_options {

// Digits only (a leading '-' where `min` is negative), within [min, max].
long long wholeNumber(const QString& option, const QString& text, long long min, long long max);
// A plain decimal number (digits with at most one '.'), above 0 and at most `max`.
double positiveNumber(const QString& option, const QString& text, double max);
// dd/mm/yyyy, a day of the calendar, with no time after it.
void calendarDate(const QString& option, const QString& text);

// The options in the order given, with their values ("" for a switch).
using GivenOptions = std::vector<std::pair<QString, QString>>;

// An option given twice is refused, as its first value would silently be lost.
void refuseRepeated(const GivenOptions& given);

// The values of `demonstrativo render`'s options and how they go together: codes and lists of codes
// are whole numbers, dates calendar days, --uf two capital letters, --cotacao a positive number that
// needs --converter.
void checkRenderOptions(const GivenOptions& given);

// The state, sales agent, customer and currencies given exist in the module's database (opened on
// the default connection).
void checkRenderCodesExist(const GivenOptions& given);

}  // namespace command_options

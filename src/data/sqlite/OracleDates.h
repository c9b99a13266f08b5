#pragma once

#include <QDateTime>

#include <optional>
#include <string>

namespace data::sqlite {

// Dates live in the database as day numbers: day 0 is 30/12/1899, the fraction is the time of day
// (dates before 1899 are negative; the day is the floor, the time what is left over).
double toDayNumber(const QDateTime& dateTime);
// Throws std::invalid_argument with Oracle's ORA-01841 for a day outside the years -4712 to 9999.
QDateTime fromDayNumber(double days);
double checkedDayNumber(double days);

// TO_DATE with an Oracle format model (DD, MM, YYYY, RRRR, YY, RR, HH24, HH, HH12, MI, SS and
// punctuation). An empty format is the session's "dd/mm/yyyy hh24:mi:ss", the time optional.
// Throws std::invalid_argument with Oracle's message when the text does not fit.
double parseOracleDate(const std::string& text, const std::string& format);
// TO_CHAR of a date with the same elements; an empty format is "dd/mm/yyyy".
std::string formatOracleDate(double days, const std::string& format);
// Whether a TO_CHAR mask is a date format rather than a number mask.
bool isDateFormat(const std::string& format);

}  // namespace data::sqlite

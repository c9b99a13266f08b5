/*
 * Reads routine arguments that may arrive as numbers or as session-formatted text. The two helpers
 * report unusable input as an empty optional and leave the reaction to the caller, while the two
 * SQL functions raise an Oracle-style error for it.
 */
#include "routines/Arguments.h"

#include "routines/NlsText.h"
#include "routines/Routines.h"

namespace erp {
namespace {

std::string_view textOf(sqlite3_value* value) {
  // The text call comes first because it may convert the value, and the byte count must describe
  // the converted text. The view points into the value's own memory and must not outlive it.
  const unsigned char* text = sqlite3_value_text(value);
  return text ? std::string_view(reinterpret_cast<const char*>(text),
                                 static_cast<size_t>(sqlite3_value_bytes(value)))
              : std::string_view();
}

}  // namespace

std::optional<double> dateArgument(sqlite3_value* value) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      return sqlite3_value_double(value);
    case SQLITE_TEXT:
      return parseDate(textOf(value));
    default:
      // NULL and blobs both end here, just like text that does not parse.
      return std::nullopt;
  }
}

std::optional<double> numberArgument(sqlite3_value* value) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      return sqlite3_value_double(value);
    case SQLITE_TEXT:
      return parseNumber(textOf(value));
    default:
      return std::nullopt;
  }
}

void nlsNumero(sqlite3_context* context, int, sqlite3_value** argv) {
  // Anything but text passes through unchanged, so a NULL stays NULL and an already converted
  // number can be fed in again.
  if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) return sqlite3_result_value(context, argv[0]);
  std::optional<double> number = parseNumber(textOf(argv[0]));
  if (!number) return sqlite3_result_error(context, "ORA-01722: invalid number", -1);
  sqlite3_result_double(context, *number);
}

void nlsData(sqlite3_context* context, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) return sqlite3_result_value(context, argv[0]);
  std::optional<double> date = parseDate(textOf(argv[0]));
  if (!date)
    return sqlite3_result_error(
        context, "ORA-01858: a non-numeric character was found where a numeric was expected", -1);
  sqlite3_result_double(context, *date);
}

}  // namespace erp

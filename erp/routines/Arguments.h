#pragma once

#include "routines/SqliteApi.h"

#include <optional>

namespace erp {

// A date argument of a routine: a day number, or text in the session's date format.
std::optional<double> dateArgument(sqlite3_value* value);

// A number argument: a number, or text in the session's number format.
std::optional<double> numberArgument(sqlite3_value* value);

}  // namespace erp

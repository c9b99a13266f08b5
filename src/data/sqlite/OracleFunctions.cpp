/*
 * Provides Oracle's built-in functions as scalar functions of a SQLite connection. For each entry
 * of kFunctions SQLite calls dispatch with that entry as user data; dispatch checks the argument
 * count and calls the handler, which reads its arguments and sets one result through resultText,
 * resultDate, resultNumber or SQLite directly. An exception from a handler becomes an error of the
 * statement. Dates are plain doubles told from numbers by a subtype, which resultDate sets and
 * which makes TRUNC, ORA_ROUND and TO_CHAR take their date path. Registration and removal are a
 * pair and must cover the same names and argument counts.
 */
#include "data/sqlite/OracleFunctions.h"

#include "data/DatabaseError.h"
#include "data/DecimalNumbers.h"
#include "data/sqlite/OracleArithmetic.h"
#include "data/sqlite/OracleDates.h"
#include "data/sqlite/OracleNumbers.h"
#include "data/sqlite/OracleValues.h"

#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace data::sqlite {

namespace {

using Args = sqlite3_value**;

void resultText(sqlite3_context* ctx, const std::string& text) {
  // Oracle does not tell an empty string from NULL, so text handlers may pass an empty result here
  // and get NULL.
  if (text.empty()) {
    sqlite3_result_null(ctx);
  } else {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because callers pass strings
    // that end with the call.
    sqlite3_result_text64(ctx, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
}

void resultDate(sqlite3_context* ctx, double days) {
  // The value goes first: setting a result afterwards would drop the subtype.
  sqlite3_result_double(ctx, days);
  sqlite3_result_subtype(ctx, kDateSubtype);
}

// Whole numbers stay integers so that they print and compare as such.
void resultNumber(sqlite3_context* ctx, double value) {
  // Checked before the cast below, which would be undefined for an infinity.
  if (!isOracleNumber(value)) throw std::invalid_argument(numberError(value));
  // The limit lies below 2^53 (about 9.007e15), so the integer holds the exact value. 2.0 is
  // returned as 2, while 5e20 stays a double.
  if (std::nearbyint(value) == value && std::fabs(value) < 9e15) {
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(value));
  } else {
    sqlite3_result_double(ctx, value);
  }
}

// Places beyond a double's digits all act alike; roundDecimal holds them to its own limit.
int placesArg(int argc, Args argv) {
  // The clamp comes before the narrowing to int, so that a huge count of places cannot wrap round
  // to a small one. A missing or NULL count means 0 places.
  constexpr long long kBeyondAnyDigits = 100000;
  return argc > 1 && !isOracleNull(argv[1])
             ? static_cast<int>(std::clamp(wholeNumberOf(argv[1]), -kBeyondAnyDigits, kBeyondAnyDigits))
             : 0;
}

// Unlike with SQL's =, two NULLs match here. If either side is a number, both are compared as
// numbers: 1 matches '01', and 1 against 'abc' is a mismatch, not an error. Two texts must be
// identical, so '1' does not match '01'.
bool decodeMatches(sqlite3_value* a, sqlite3_value* b) {
  const bool aNull = isOracleNull(a), bNull = isOracleNull(b);
  if (aNull || bNull) return aNull && bNull;
  if (isNumber(a) || isNumber(b)) {
    const auto x = isNumber(a) ? std::optional<double>(sqlite3_value_double(a)) : parseNumber(textOf(a));
    const auto y = isNumber(b) ? std::optional<double>(sqlite3_value_double(b)) : parseNumber(textOf(b));
    return x && y && *x == *y;
  }
  return textOf(a) == textOf(b);
}

void decode(sqlite3_context* ctx, int argc, Args argv) {
  // Pairs of search value and result start at argument 1, and the first match wins. The condition
  // i + 1 < argc keeps a lone last argument from being taken for a search value.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (decodeMatches(argv[0], argv[i])) return sqlite3_result_value(ctx, argv[i + 1]);
  }
  // An even count means a default follows the pairs: DECODE(x, 1, 'a', 'z') has four arguments and
  // falls back to 'z'. With three or five there is none, and the result is NULL.
  if (argc % 2 == 0) return sqlite3_result_value(ctx, argv[argc - 1]);
  sqlite3_result_null(ctx);
}

void nvl(sqlite3_context* ctx, int, Args argv) {
  sqlite3_result_value(ctx, argv[isOracleNull(argv[0]) ? 1 : 0]);
}

// Date truncation to the day, month or year given by an Oracle format ('DD' when none).
double truncateDate(double days, const std::string& format) {
  const QString unit = QString::fromStdString(format).toUpper();
  if (unit.isEmpty() || unit == QLatin1String("DD") || unit == QLatin1String("DDD") ||
      unit == QLatin1String("J")) {
    // The day needs no calendar: 45000.75 becomes 45000, and floor also finds the start of a day
    // before day 0.
    return std::floor(checkedDayNumber(days));
  }
  // Months and years differ in length, so these go through the calendar and back: 45000
  // (15/03/2023) cut to 'MM' is 44986 (01/03/2023).
  const QDate date = fromDayNumber(days).date();
  if (unit == QLatin1String("MM") || unit == QLatin1String("MON") || unit == QLatin1String("MONTH")) {
    return toDayNumber(QDateTime(QDate(date.year(), date.month(), 1), QTime(0, 0), Qt::UTC));
  }
  if (unit == QLatin1String("YYYY") || unit == QLatin1String("YEAR") || unit == QLatin1String("Y")) {
    return toDayNumber(QDateTime(QDate(date.year(), 1, 1), QTime(0, 0), Qt::UTC));
  }
  throw std::invalid_argument("ORA-01898: too many precision specifiers: " + format);
}

void trunc(sqlite3_context* ctx, int argc, Args argv) {
  if (isOracleNull(argv[0])) return sqlite3_result_null(ctx);
  // A text as second argument can only be a date format, so it selects date truncation even for a
  // value that has lost its date mark. A numeric second argument is a count of places.
  const bool dateFormat = argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_TEXT;
  if (isDate(argv[0]) || dateFormat) {
    return resultDate(ctx, truncateDate(numberOf(argv[0]), dateFormat ? textOf(argv[1]) : std::string()));
  }
  resultNumber(ctx, truncateDecimal(numberOf(argv[0]), placesArg(argc, argv)));
}

void round(sqlite3_context* ctx, int argc, Args argv) {
  if (isOracleNull(argv[0])) return sqlite3_result_null(ctx);
  // Rounds to the nearest midnight, with noon going up: 45000.5 becomes 45001.
  if (isDate(argv[0])) return resultDate(ctx, std::floor(sqlite3_value_double(argv[0]) + 0.5));
  resultNumber(ctx, roundDecimal(numberOf(argv[0]), placesArg(argc, argv)));
}

void toDate(sqlite3_context* ctx, int argc, Args argv) {
  if (isOracleNull(argv[0])) return sqlite3_result_null(ctx);
  // A number is taken to be a day number already; it is only checked for range and marked as a
  // date.
  if (isNumber(argv[0])) return resultDate(ctx, checkedDayNumber(sqlite3_value_double(argv[0])));
  resultDate(ctx, parseOracleDate(textOf(argv[0]), argc > 1 ? textOf(argv[1]) : std::string()));
}

void toChar(sqlite3_context* ctx, int argc, Args argv) {
  if (isOracleNull(argv[0])) return sqlite3_result_null(ctx);
  const std::string format = argc > 1 ? textOf(argv[1]) : std::string();
  // The format can decide as well as the mark, so a day number that lost its mark still prints as
  // a date under 'DD/MM/YYYY'. Without a format, an unmarked day number prints as a number.
  if (isDate(argv[0]) || (!format.empty() && isDateFormat(format))) {
    return resultText(ctx, formatOracleDate(numberOf(argv[0]), format));
  }
  if (format.empty()) return resultText(ctx, oracleText(argv[0]));
  const auto text = formatNumberMask(numberOf(argv[0]), format);
  if (!text) throw std::invalid_argument("ORA-01481: invalid number format model: " + format);
  resultText(ctx, *text);
}

void toNumber(sqlite3_context* ctx, int, Args argv) {
  if (isOracleNull(argv[0])) return sqlite3_result_null(ctx);
  resultNumber(ctx, numberOf(argv[0]));
}

void substr(sqlite3_context* ctx, int argc, Args argv) {
  if (isOracleNull(argv[0]) || isOracleNull(argv[1]) || (argc > 2 && isOracleNull(argv[2]))) {
    return sqlite3_result_null(ctx);
  }
  // Positions count code points, not UTF-8 bytes or UTF-16 units, so an accented letter in one
  // code point or a character outside the basic plane counts once.
  const QList<uint> chars = QString::fromStdString(oracleText(argv[0])).toUcs4();
  const auto size = static_cast<long long>(chars.size());
  const long long position = wholeNumberOf(argv[1]);
  // Position 0 acts as 1, and a negative one counts from the end: for 'ABCDE', -3 gives start 2,
  // and with length 2 the result is 'CD'. A start outside the text, such as -7 here, gives NULL.
  long long start = position > 0 ? position - 1 : position == 0 ? 0 : size + position;
  if (start < 0 || start >= size) return sqlite3_result_null(ctx);
  long long length = size - start;
  if (argc > 2) {
    const long long wanted = wholeNumberOf(argv[2]);
    if (wanted < 1) return sqlite3_result_null(ctx);
    // Taking the smaller length first avoids adding a possibly huge requested length to start.
    length = std::min(length, wanted);
  }
  const QList<uint> part = chars.mid(start, length);
  resultText(
      ctx, QString::fromUcs4(reinterpret_cast<const char32_t*>(part.constData()), part.size()).toStdString());
}

void trim(sqlite3_context* ctx, int, Args argv) {
  if (isOracleNull(argv[0])) return sqlite3_result_null(ctx);
  const std::string text = oracleText(argv[0]);
  const size_t begin = text.find_first_not_of(' ');
  // Text of blanks only has no first character to keep; it becomes empty and so NULL.
  resultText(ctx, begin == std::string::npos ? std::string()
                                             : text.substr(begin, text.find_last_not_of(' ') - begin + 1));
}

void upper(sqlite3_context* ctx, int, Args argv) {
  if (isOracleNull(argv[0])) return sqlite3_result_null(ctx);
  // QString also converts letters outside ASCII, which SQLite's built-in upper and lower leave
  // alone by default.
  resultText(ctx, QString::fromStdString(oracleText(argv[0])).toUpper().toStdString());
}

void lower(sqlite3_context* ctx, int, Args argv) {
  if (isOracleNull(argv[0])) return sqlite3_result_null(ctx);
  resultText(ctx, QString::fromStdString(oracleText(argv[0])).toLower().toStdString());
}

void sysdate(sqlite3_context* ctx, int, Args) {
  // Oracle's SYSDATE has whole seconds.
  QDateTime now = QDateTime::currentDateTime();
  now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
  // The day number holds the local wall-clock time, as toDayNumber does not shift it to UTC.
  resultDate(ctx, toDayNumber(now));
}

// NULL parts are left out; the result is NULL only when nothing is left, as with Oracle's ||.
void concat(sqlite3_context* ctx, int argc, Args argv) {
  std::string text;
  for (int i = 0; i < argc; ++i) {
    if (!isOracleNull(argv[i])) text += oracleText(argv[i]);
  }
  resultText(ctx, text);
}

using Function = void (*)(sqlite3_context*, int, Args);

// SQLite keeps a pointer to the entry as user data for as long as the function is registered, so
// entries must have static lifetime.
struct Definition {
  const char* name;
  int minArgs, maxArgs;
  bool deterministic;
  Function call;
};

constexpr int kAnyNumber = 1000;  // SQLite's own limit is lower

// A deterministic function may be worked out once by SQLite for constant arguments and its result
// reused; ORA_SYSDATE is not marked so because its result follows the clock. A new handler needs
// just an entry here, since registration and removal both loop over the table.
const Definition kFunctions[] = {
    {"DECODE", 3, kAnyNumber, true, decode},
    {"NVL", 2, 2, true, nvl},
    {"TRUNC", 1, 2, true, trunc},
    {"ORA_ROUND", 1, 2, true, round},
    {"TO_DATE", 1, 2, true, toDate},
    {"TO_CHAR", 1, 2, true, toChar},
    {"TO_NUMBER", 1, 2, true, toNumber},
    {"ORA_SUBSTR", 2, 3, true, substr},
    {"ORA_TRIM", 1, 1, true, trim},
    {"ORA_UPPER", 1, 1, true, upper},
    {"ORA_LOWER", 1, 1, true, lower},
    {"ORA_SYSDATE", 0, 0, false, sysdate},
    {"ORA_CONCAT", 0, kAnyNumber, true, concat},
};

// The name the statement wrote: ORA_ROUND was ROUND.
std::string oracleName(const char* name) {
  const std::string text = name;
  return text.rfind("ORA_", 0) == 0 ? text.substr(4) : text;
}

// Every function checks its argument count as Oracle does, and turns a failure into an SQL error
// of the statement.
void dispatch(sqlite3_context* ctx, int argc, Args argv) {
  const auto& f = *static_cast<const Definition*>(sqlite3_user_data(ctx));
  // An exception must not travel through SQLite's C code, so it stops here.
  try {
    if (argc < f.minArgs)
      throw std::invalid_argument("ORA-00938: not enough arguments for function " + oracleName(f.name));
    if (argc > f.maxArgs)
      throw std::invalid_argument("ORA-00939: too many arguments for function " + oracleName(f.name));
    f.call(ctx, argc, argv);
  } catch (const std::exception& e) {
    // SQLite copies the message, which does not outlive the exception. The -1 tells it to read up
    // to the terminating zero.
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

// The user data here is the name itself and not a Definition, so this function cannot go through
// dispatch. It is registered with exactly 0 arguments, and SQLite itself refuses others.
void user(sqlite3_context* ctx, int, Args) {
  resultText(ctx, *static_cast<const std::string*>(sqlite3_user_data(ctx)));
}

// Must run straight after the call it checks, because sqlite3_errmsg describes the latest call on
// the connection.
void check(sqlite3* db, int rc, const char* what) {
  if (rc != SQLITE_OK) throw DatabaseError(std::string(what) + ": " + sqlite3_errmsg(db));
}

}  // namespace

// The table's functions are registered with -1, any number of arguments, so that a wrong count
// reaches dispatch and gets Oracle's message. If a step throws, the functions registered before it
// stay on the connection until they are removed.
void registerOracleFunctions(sqlite3* db, const std::string& userName) {
  int flags = SQLITE_UTF8;
#ifdef SQLITE_SUBTYPE
  flags |= SQLITE_SUBTYPE;  // the functions read the date mark of their arguments
#endif
#ifdef SQLITE_RESULT_SUBTYPE
  // Declares that the functions may set a subtype on their result, as resultDate does. The flag is
  // used only where the SQLite header defines it.
  flags |= SQLITE_RESULT_SUBTYPE;
#endif
  for (const Definition& f : kFunctions) {
    check(db,
          sqlite3_create_function_v2(db, f.name, -1, flags | (f.deterministic ? SQLITE_DETERMINISTIC : 0),
                                     const_cast<Definition*>(&f), dispatch, nullptr, nullptr, nullptr),
          f.name);
  }
  // The session's user is one value for the whole statement: deterministic, so SQLite works out
  // TRIM(USER) once and not again for every row of a statement's page header columns.
  check(db,
        sqlite3_create_function_v2(db, "ORA_USER", 0, flags | SQLITE_DETERMINISTIC, new std::string(userName), user, nullptr,
                                   nullptr, [](void* p) { delete static_cast<std::string*>(p); }),
        "ORA_USER");
  registerDecimalArithmetic(db);
  // SQLite's LIKE ignores the case of ASCII letters by default, whereas Oracle's does not. The
  // view is temporary, so it stays out of the database file, and IF NOT EXISTS allows registering
  // twice.
  check(db,
        sqlite3_exec(db,
                     "PRAGMA case_sensitive_like = ON;"
                     "CREATE TEMP VIEW IF NOT EXISTS DUAL AS SELECT 'X' AS DUMMY;",
                     nullptr, nullptr, nullptr),
        "Oracle dialect set-up");
}

// SQLite refuses to delete a function while a statement is running on the connection, and the
// return codes are not read here, so statements must be finished first.
void unregisterOracleFunctions(sqlite3* db) {
  // Passing no implementation deletes a connection's function; SQLite's own built-ins of the same
  // name apply again.
  for (const Definition& f : kFunctions)
    sqlite3_create_function_v2(db, f.name, -1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
  // SQLite tells functions apart by name and argument count, so this takes 0 as at registration,
  // not -1. Deleting the function also runs the destructor that frees the user name.
  sqlite3_create_function_v2(db, "ORA_USER", 0, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
  unregisterDecimalArithmetic(db);
  // The connection's settings go back to SQLite's defaults.
  sqlite3_exec(db, "PRAGMA case_sensitive_like = OFF; DROP VIEW IF EXISTS temp.DUAL;", nullptr, nullptr,
               nullptr);
}

}  // namespace data::sqlite

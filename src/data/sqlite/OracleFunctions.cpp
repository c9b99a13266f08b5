#include "data/sqlite/OracleFunctions.h"

#include "data/DatabaseError.h"
#include "data/sqlite/OracleDates.h"
#include "data/sqlite/OracleNumbers.h"

#include <QString>

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace data::sqlite {

namespace {

using Args = sqlite3_value**;

// Oracle knows no empty string: '' is NULL.
bool isOracleNull(sqlite3_value* v) {
  return sqlite3_value_type(v) == SQLITE_NULL ||
         (sqlite3_value_type(v) == SQLITE_TEXT && sqlite3_value_bytes(v) == 0);
}

bool isDate(sqlite3_value* v) { return sqlite3_value_subtype(v) == kDateSubtype; }

bool isNumber(sqlite3_value* v) {
  const int type = sqlite3_value_type(v);
  return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

std::string textOf(sqlite3_value* v) {
  const auto* p = sqlite3_value_text(v);
  return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_value_bytes(v)))
           : std::string();
}

// Implicit conversion to a number, as Oracle does for text arguments.
double numberOf(sqlite3_value* v) {
  if (isNumber(v)) return sqlite3_value_double(v);
  if (auto n = parseNumber(textOf(v))) return *n;
  throw std::invalid_argument("ORA-01722: invalid number");
}

// Text of a value as Oracle's implicit conversion writes it.
std::string oracleText(sqlite3_value* v) {
  if (isDate(v)) return formatOracleDate(sqlite3_value_double(v), {});
  if (sqlite3_value_type(v) == SQLITE_INTEGER) return std::to_string(sqlite3_value_int64(v));
  if (sqlite3_value_type(v) == SQLITE_FLOAT) return formatNumber(sqlite3_value_double(v));
  return textOf(v);
}

void resultText(sqlite3_context* ctx, const std::string& text) {
  if (text.empty()) {
    sqlite3_result_null(ctx);
  } else {
    sqlite3_result_text(ctx, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
}

void resultDate(sqlite3_context* ctx, double days) {
  sqlite3_result_double(ctx, days);
  sqlite3_result_subtype(ctx, kDateSubtype);
}

// Whole numbers stay integers so that they print and compare as such.
void resultNumber(sqlite3_context* ctx, double value) {
  if (std::nearbyint(value) == value && std::fabs(value) < 9e15) {
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(value));
  } else {
    sqlite3_result_double(ctx, value);
  }
}

int placesArg(int argc, Args argv) {
  return argc > 1 && !isOracleNull(argv[1]) ? static_cast<int>(numberOf(argv[1])) : 0;
}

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
  for (int i = 1; i + 1 < argc; i += 2) {
    if (decodeMatches(argv[0], argv[i])) return sqlite3_result_value(ctx, argv[i + 1]);
  }
  if (argc % 2 == 0) return sqlite3_result_value(ctx, argv[argc - 1]);
  sqlite3_result_null(ctx);
}

void nvl(sqlite3_context* ctx, int, Args argv) {
  sqlite3_result_value(ctx, argv[isOracleNull(argv[0]) ? 1 : 0]);
}

// Date truncation to the day, month or year given by an Oracle format ('DD' when none).
double truncateDate(double days, const std::string& format) {
  const QDate date = fromDayNumber(days).date();
  const QString unit = QString::fromStdString(format).toUpper();
  if (unit.isEmpty() || unit == QLatin1String("DD") || unit == QLatin1String("DDD") ||
      unit == QLatin1String("J")) {
    return std::floor(days);
  }
  if (unit == QLatin1String("MM") || unit == QLatin1String("MON") || unit == QLatin1String("MONTH")) {
    return toDayNumber(QDateTime(QDate(date.year(), date.month(), 1), QTime(0, 0)));
  }
  if (unit == QLatin1String("YYYY") || unit == QLatin1String("YEAR") || unit == QLatin1String("Y")) {
    return toDayNumber(QDateTime(QDate(date.year(), 1, 1), QTime(0, 0)));
  }
  throw std::invalid_argument("ORA-01898: too many precision specifiers: " + format);
}

void trunc(sqlite3_context* ctx, int argc, Args argv) {
  if (isOracleNull(argv[0])) return sqlite3_result_null(ctx);
  const bool dateFormat = argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_TEXT;
  if (isDate(argv[0]) || dateFormat) {
    return resultDate(ctx, truncateDate(numberOf(argv[0]), dateFormat ? textOf(argv[1]) : std::string()));
  }
  resultNumber(ctx, truncateDecimal(numberOf(argv[0]), placesArg(argc, argv)));
}

void round(sqlite3_context* ctx, int argc, Args argv) {
  if (isOracleNull(argv[0])) return sqlite3_result_null(ctx);
  if (isDate(argv[0])) return resultDate(ctx, std::floor(sqlite3_value_double(argv[0]) + 0.5));
  resultNumber(ctx, roundDecimal(numberOf(argv[0]), placesArg(argc, argv)));
}

void toDate(sqlite3_context* ctx, int argc, Args argv) {
  if (isOracleNull(argv[0])) return sqlite3_result_null(ctx);
  if (isNumber(argv[0])) return resultDate(ctx, sqlite3_value_double(argv[0]));
  resultDate(ctx, parseOracleDate(textOf(argv[0]), argc > 1 ? textOf(argv[1]) : std::string()));
}

void toChar(sqlite3_context* ctx, int argc, Args argv) {
  if (isOracleNull(argv[0])) return sqlite3_result_null(ctx);
  const std::string format = argc > 1 ? textOf(argv[1]) : std::string();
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
  const QList<uint> chars = QString::fromStdString(oracleText(argv[0])).toUcs4();
  const auto size = static_cast<long long>(chars.size());
  auto position = static_cast<long long>(numberOf(argv[1]));
  long long start = position > 0 ? position - 1 : position == 0 ? 0 : size + position;
  if (start < 0 || start >= size) return sqlite3_result_null(ctx);
  long long length = size - start;
  if (argc > 2) {
    const auto wanted = static_cast<long long>(numberOf(argv[2]));
    if (wanted < 1) return sqlite3_result_null(ctx);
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
  resultText(ctx, begin == std::string::npos ? std::string()
                                             : text.substr(begin, text.find_last_not_of(' ') - begin + 1));
}

void upper(sqlite3_context* ctx, int, Args argv) {
  if (isOracleNull(argv[0])) return sqlite3_result_null(ctx);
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
  resultDate(ctx, toDayNumber(now));
}

void user(sqlite3_context* ctx, int, Args) {
  resultText(ctx, *static_cast<const std::string*>(sqlite3_user_data(ctx)));
}

// NULL parts are left out; the result is NULL only when nothing is left, as with Oracle's ||.
void concat(sqlite3_context* ctx, int argc, Args argv) {
  std::string text;
  for (int i = 0; i < argc; ++i) {
    if (!isOracleNull(argv[i])) text += oracleText(argv[i]);
  }
  resultText(ctx, text);
}

// The divisor of every '/': floating point, so 5/2 is 2.5, and zero fails the statement as on Oracle.
void divisor(sqlite3_context* ctx, int, Args argv) {
  if (isOracleNull(argv[0])) return sqlite3_result_null(ctx);
  const double value = numberOf(argv[0]);
  if (value == 0) throw std::invalid_argument("ORA-01476: divisor is equal to zero");
  sqlite3_result_double(ctx, value);
}

using Function = void (*)(sqlite3_context*, int, Args);

// Turns a failure into an SQL error of the statement.
template <Function F>
void guarded(sqlite3_context* ctx, int argc, Args argv) {
  try {
    F(ctx, argc, argv);
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

struct Definition {
  const char* name;
  int args;  // -1: any number
  bool deterministic;
  void (*call)(sqlite3_context*, int, Args);
};

const Definition kFunctions[] = {
    {"DECODE", -1, true, guarded<decode>},     {"NVL", 2, true, guarded<nvl>},
    {"TRUNC", 1, true, guarded<trunc>},        {"TRUNC", 2, true, guarded<trunc>},
    {"ORA_ROUND", 1, true, guarded<round>},        {"ORA_ROUND", 2, true, guarded<round>},
    {"TO_DATE", 1, true, guarded<toDate>},     {"TO_DATE", 2, true, guarded<toDate>},
    {"TO_CHAR", 1, true, guarded<toChar>},     {"TO_CHAR", 2, true, guarded<toChar>},
    {"TO_NUMBER", 1, true, guarded<toNumber>}, {"TO_NUMBER", 2, true, guarded<toNumber>},
    {"ORA_SUBSTR", 2, true, guarded<substr>},      {"ORA_SUBSTR", 3, true, guarded<substr>},
    {"ORA_TRIM", 1, true, guarded<trim>},          {"ORA_UPPER", 1, true, guarded<upper>},
    {"ORA_LOWER", 1, true, guarded<lower>},        {"ORA_SYSDATE", 0, false, guarded<sysdate>},
    {"ORA_CONCAT", -1, true, guarded<concat>}, {"ORA_DIVISOR", 1, true, guarded<divisor>},
};

void check(sqlite3* db, int rc, const char* what) {
  if (rc != SQLITE_OK) throw DatabaseError(std::string(what) + ": " + sqlite3_errmsg(db));
}

}  // namespace

void registerOracleFunctions(sqlite3* db, const std::string& userName) {
  int flags = SQLITE_UTF8;
#ifdef SQLITE_SUBTYPE
  flags |= SQLITE_SUBTYPE;  // the functions read the date mark of their arguments
#endif
#ifdef SQLITE_RESULT_SUBTYPE
  flags |= SQLITE_RESULT_SUBTYPE;
#endif
  for (const Definition& f : kFunctions) {
    check(db,
          sqlite3_create_function_v2(db, f.name, f.args, flags | (f.deterministic ? SQLITE_DETERMINISTIC : 0),
                                     nullptr, f.call, nullptr, nullptr, nullptr),
          f.name);
  }
  check(db,
        sqlite3_create_function_v2(db, "ORA_USER", 0, flags, new std::string(userName), guarded<user>,
                                   nullptr, nullptr, [](void* p) { delete static_cast<std::string*>(p); }),
        "ORA_USER");
  check(db,
        sqlite3_exec(db,
                     "PRAGMA case_sensitive_like = ON;"
                     "CREATE TEMP VIEW IF NOT EXISTS DUAL AS SELECT 'X' AS DUMMY;",
                     nullptr, nullptr, nullptr),
        "Oracle dialect set-up");
}

void unregisterOracleFunctions(sqlite3* db) {
  // Passing no implementation deletes a connection's function; SQLite's own built-ins of the same
  // name apply again.
  for (const Definition& f : kFunctions)
    sqlite3_create_function_v2(db, f.name, f.args, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "ORA_USER", 0, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
  // The connection's settings go back to SQLite's defaults.
  sqlite3_exec(db, "PRAGMA case_sensitive_like = OFF; DROP VIEW IF EXISTS temp.DUAL;", nullptr, nullptr,
               nullptr);
}

}  // namespace data::sqlite

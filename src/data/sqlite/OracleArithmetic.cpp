#include "data/sqlite/OracleArithmetic.h"

#include "data/DatabaseError.h"
#include "data/DecimalNumbers.h"
#include "data/sqlite/OracleValues.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace data::sqlite {

namespace {

using Args = sqlite3_value**;

// A sum of doubles with Neumaier's compensation, so that the binary rounding of each step does not
// pile up over many rows, rounded at the end to the precision of its largest term.
class DecimalSum {
 public:
  void add(double x) {
    const double t = sum_ + x;
    compensation_ += std::fabs(sum_) >= std::fabs(x) ? (sum_ - t) + x : (x - t) + sum_;
    sum_ = t;
    largest_ = std::max(largest_, std::fabs(x));
  }
  double result() const {
    if (!std::isfinite(sum_)) return sum_;
    return snapToDecimal(sum_ + compensation_, largest_);
  }

 private:
  double sum_ = 0, compensation_ = 0;
  double largest_ = 0;  // a window keeps it after the term leaves the frame: rounding only coarser
};

// Whole numbers add exactly, as SQLite's own + and SUM do, until one overflows 64 bits. All zero
// is a valid start: SQLite hands aggregates zero-filled memory.
class WholeSum {
 public:
  void add(sqlite3_value* v, bool subtract) {
    if (inexact_) return;
    if (sqlite3_value_type(v) != SQLITE_INTEGER) {
      inexact_ = true;
      return;
    }
    const sqlite3_int64 n = sqlite3_value_int64(v);
    if (subtract ? __builtin_sub_overflow(total_, n, &total_) : __builtin_add_overflow(total_, n, &total_))
      inexact_ = true;
  }
  bool exact() const { return !inexact_; }
  sqlite3_int64 total() const { return total_; }

 private:
  sqlite3_int64 total_ = 0;
  bool inexact_ = false;
};

// A sum or product that left Oracle's range fails the statement, as Oracle's arithmetic does. A NaN
// comes from infinite operands (SQLite holds no NaN): an overflow too.
void resultAmount(sqlite3_context* ctx, double value) {
  if (!isOracleNumber(value)) throw std::invalid_argument(numberError(std::isnan(value) ? HUGE_VAL : value));
  sqlite3_result_double(ctx, value);
}

void add(sqlite3_context* ctx, int argc, Args argv) {
  const std::string operators = argc > 0 ? textOf(argv[0]) : std::string();
  if (argc < 2 || operators.size() != static_cast<size_t>(argc - 2) ||
      operators.find_first_not_of("+-") != std::string::npos) {
    throw std::invalid_argument("ORA-00909: invalid number of arguments");
  }
  for (int i = 1; i < argc; ++i) {
    if (isOracleNull(argv[i])) return sqlite3_result_null(ctx);
  }
  WholeSum whole;
  DecimalSum decimal;
  for (int i = 1; i < argc; ++i) {
    const bool subtract = i > 1 && operators[static_cast<size_t>(i - 2)] == '-';
    whole.add(argv[i], subtract);
    const double term = anyNumberOf(argv[i]);
    decimal.add(subtract ? -term : term);
  }
  if (whole.exact()) return sqlite3_result_int64(ctx, whole.total());
  resultAmount(ctx, decimal.result());
}

// Runs for nearly every product of every row: one pass over the operands, each read once.
void multiply(sqlite3_context* ctx, int argc, Args argv) {
  const auto* operators = argc >= 3 ? reinterpret_cast<const char*>(sqlite3_value_text(argv[0])) : nullptr;
  if (!operators || sqlite3_value_bytes(argv[0]) != argc - 2)
    throw std::invalid_argument("ORA-00909: invalid number of arguments");
  double product = 0;
  bool whole = true;  // every operand so far a whole number, and their product within 64 bits
  sqlite3_int64 wholeProduct = 1;
  for (int i = 1; i < argc; ++i) {
    const int type = sqlite3_value_type(argv[i]);
    double factor = 0;
    if (type == SQLITE_INTEGER) {
      const sqlite3_int64 n = sqlite3_value_int64(argv[i]);
      factor = static_cast<double>(n);
      whole = whole && (i == 1 || operators[i - 2] == '*') &&
              !__builtin_mul_overflow(wholeProduct, n, &wholeProduct);
    } else if (type == SQLITE_FLOAT) {
      factor = sqlite3_value_double(argv[i]);
      if (!isOracleNumber(factor)) throw std::invalid_argument(numberError(factor));
      whole = false;
    } else if (isOracleNull(argv[i])) {
      return sqlite3_result_null(ctx);
    } else {
      factor = numberOf(argv[i]);
      whole = false;
    }
    if (i == 1) {
      product = factor;
    } else if (operators[i - 2] == '*') {
      product *= factor;
    } else if (operators[i - 2] == '/') {
      if (factor == 0) throw std::invalid_argument("ORA-01476: divisor is equal to zero");
      product /= factor;
      whole = false;
    } else {
      throw std::invalid_argument("ORA-00909: invalid number of arguments");
    }
  }
  if (whole) return sqlite3_result_int64(ctx, wholeProduct);
  resultAmount(ctx, product);
}

template <void (*Call)(sqlite3_context*, int, Args)>
void guarded(sqlite3_context* ctx, int argc, Args argv) {
  try {
    Call(ctx, argc, argv);
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

// Lives in the zero-filled memory of sqlite3_aggregate_context.
struct SumState {
  WholeSum whole;
  DecimalSum decimal;
  sqlite3_int64 count = 0;  // values that are not NULL
};

template <bool Subtract>
void sumStep(sqlite3_context* ctx, int argc, Args argv) {
  if (argc != 1) return sqlite3_result_error(ctx, "ORA-00909: invalid number of arguments", -1);
  if (isOracleNull(argv[0])) return;
  auto* state = static_cast<SumState*>(sqlite3_aggregate_context(ctx, sizeof(SumState)));
  if (!state) return sqlite3_result_error_nomem(ctx);
  try {
    const double term = anyNumberOf(argv[0]);
    state->whole.add(argv[0], Subtract);
    state->decimal.add(Subtract ? -term : term);
    state->count += Subtract ? -1 : 1;
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

const SumState* sumSoFar(sqlite3_context* ctx) {
  const auto* state = static_cast<const SumState*>(sqlite3_aggregate_context(ctx, 0));
  return state && state->count > 0 ? state : nullptr;
}

void sumValue(sqlite3_context* ctx) {
  const SumState* state = sumSoFar(ctx);
  if (!state) return sqlite3_result_null(ctx);
  if (state->whole.exact()) return sqlite3_result_int64(ctx, state->whole.total());
  resultAmount(ctx, state->decimal.result());
}

void averageValue(sqlite3_context* ctx) {
  const SumState* state = sumSoFar(ctx);
  if (!state) return sqlite3_result_null(ctx);
  const double total =
      state->whole.exact() ? static_cast<double>(state->whole.total()) : state->decimal.result();
  resultAmount(ctx, total / static_cast<double>(state->count));
}

template <void (*Value)(sqlite3_context*)>
void guardedValue(sqlite3_context* ctx) {
  try {
    Value(ctx);
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

struct Scalar {
  const char* name;
  void (*call)(sqlite3_context*, int, Args);
};

const Scalar kScalars[] = {{"ORA_ADD", guarded<add>}, {"ORA_MUL", guarded<multiply>}};

struct Aggregate {
  const char* name;
  void (*value)(sqlite3_context*);
};

const Aggregate kAggregates[] = {{"ORA_SUM", guardedValue<sumValue>},
                                 {"ORA_AVG", guardedValue<averageValue>}};

void check(sqlite3* db, int rc, const char* what) {
  if (rc != SQLITE_OK) throw DatabaseError(std::string(what) + ": " + sqlite3_errmsg(db));
}

}  // namespace

void registerDecimalArithmetic(sqlite3* db) {
  // No subtype flags: the arithmetic never reads the date mark, and SQLite optimises less around
  // functions that do.
  constexpr int flags = SQLITE_UTF8;
  for (const Scalar& f : kScalars) {
    check(db,
          sqlite3_create_function_v2(db, f.name, -1, flags | SQLITE_DETERMINISTIC, nullptr, f.call, nullptr,
                                     nullptr, nullptr),
          f.name);
  }
  for (const Aggregate& a : kAggregates) {
    check(db,
          sqlite3_create_window_function(db, a.name, -1, flags, nullptr, sumStep<false>, a.value, a.value,
                                         sumStep<true>, nullptr),
          a.name);
  }
}

void unregisterDecimalArithmetic(sqlite3* db) {
  for (const Scalar& f : kScalars)
    sqlite3_create_function_v2(db, f.name, -1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
  for (const Aggregate& a : kAggregates)
    sqlite3_create_function_v2(db, a.name, -1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace data::sqlite

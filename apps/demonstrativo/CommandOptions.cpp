/*
 * Checks option values strictly and throws std::invalid_argument for what does not fit.
 * wholeNumber, positiveNumber and calendarDate each test the text against a pattern first and then
 * the value against a range or the calendar. checkRenderOptions looks up each option's kind in
 * kRenderValues, sends its value to the matching reader, and then checks repeats and combinations,
 * all without the database. checkRenderCodesExist is a separate step because it runs queries, and
 * it does not check the form of the values itself.
 */
#include "CommandOptions.h"

#include "data/Query.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace command_options {

namespace {

// The three-argument arg() fills all places in one pass, so a '%1' typed by the user stays as
// typed. Callers go on as if the value were valid after this call, so it must not return.
[[noreturn]] void refuse(const QString& option, const QString& text, const QString& what) {
  throw std::invalid_argument(QStringLiteral("%1 takes %2, not '%3'").arg(option, what, text).toStdString());
}

// 2147483647, so an accepted code fits an int32_t.
constexpr long long kLargestCode = std::numeric_limits<int32_t>::max();
// Far above any real exchange rate, far below where the statement's sums stop being exact.
constexpr double kLargestQuote = 1e12;

enum class Kind { Code, CodeList, Date, State, Quote };

// The render options whose values are read here; the others are words the command checks itself.
const struct {
  const char* option;
  Kind kind;
} kRenderValues[] = {
    {"--empresa", Kind::CodeList},
    {"--agente", Kind::Code},
    {"--cliente", Kind::Code},
    {"--pedido", Kind::Code},
    {"--linha", Kind::CodeList},
    {"--produto", Kind::Code},
    {"--almoxarifado", Kind::Code},
    {"--cfop", Kind::Code},
    {"--uf", Kind::State},
    {"--cat-saida", Kind::CodeList},
    {"--cat-entrada", Kind::CodeList},
    {"--de", Kind::Date},
    {"--ate", Kind::Date},
    {"--moeda", Kind::Code},
    {"--converter", Kind::Code},
    {"--cotacao", Kind::Quote},
    {"--tabela-preco", Kind::CodeList},
};

// Only the throwing matters here: the numbers read are dropped, and the caller keeps the value as
// text.
void checkValue(Kind kind, const QString& option, const QString& value) {
  switch (kind) {
    case Kind::Code:
      wholeNumber(option, value, 1, kLargestCode);
      break;
    case Kind::CodeList: {
      // Refuses an empty list and stray commas such as "1,,2", so the split below yields no empty
      // piece.
      static const QRegularExpression codes(QStringLiteral("^[0-9]+(,[0-9]+)*$"));
      if (!codes.match(value).hasMatch())
        refuse(option, value, QStringLiteral("whole numbers separated by commas"));
      // The pattern puts no limit on size, so each code is still checked by itself. "5,0" matches
      // the pattern but is refused at 0, and the message then quotes '0', not the whole list.
      for (const QString& code : value.split(QLatin1Char(','))) wholeNumber(option, code, 1, kLargestCode);
      break;
    }
    case Kind::Date:
      calendarDate(option, value);
      break;
    case Kind::State: {
      static const QRegularExpression state(QStringLiteral("^[A-Z]{2}$"));
      if (!state.match(value).hasMatch())
        refuse(option, value, QStringLiteral("the two capital letters of a state"));
      break;
    }
    case Kind::Quote:
      positiveNumber(option, value, kLargestQuote);
      break;
  }
}

// The codes the window takes as typed, without a lookup of its own on the way to the statement.
const struct {
  const char* option;
  const char* table;
  const char* column;
} kRenderCodes[] = {
    {"--uf", "NALVO_MAT.ESTADO", "UF"},
    {"--agente", "NALVO_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE"},
    {"--cliente", "NALVO_FIN.CLIENTE", "CODIGO_CLIENTE"},
    {"--moeda", "NALVO_FIN.INDICE", "CODIGO_INDICE"},
    {"--converter", "NALVO_FIN.INDICE", "CODIGO_INDICE"},
};

// Tells whether the option is present, whatever its value, even an empty one.
bool given(const GivenOptions& options, const char* name) {
  for (const auto& [option, value] : options)
    if (option == QLatin1String(name)) return true;
  return false;
}

}  // namespace

long long wholeNumber(const QString& option, const QString& text, long long min, long long max) {
  const QString what = QStringLiteral("a whole number from %1 to %2").arg(min).arg(max);
  // The pattern comes first because toLongLong alone would also take a leading '+' or surrounding
  // spaces. Nineteen digits is the length of the largest long long.
  static const QRegularExpression digits(QStringLiteral("^-?[0-9]{1,19}$"));
  if (!digits.match(text).hasMatch()) refuse(option, text, what);
  bool ok = false;
  const long long value = text.toLongLong(&ok);
  // Nineteen nines match the pattern but overflow, which leaves ok false. With min 1, "-5"
  // converts and fails on the range, while "007" is accepted as 7.
  if (!ok || value < min || value > max) refuse(option, text, what);
  return value;
}

double positiveNumber(const QString& option, const QString& text, double max) {
  const QString what =
      QStringLiteral("a number above 0 and at most %1 (digits, '.' before decimals)").arg(max, 0, 'f', 0);
  // No sign, exponent or comma, and digits on both sides of the point: "1e3", ".5", "5." and "1,5"
  // are refused.
  static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,15}(\\.[0-9]{1,15})?$"));
  if (!decimal.match(text).hasMatch()) refuse(option, text, what);
  const double value = text.toDouble();
  // "0.0" matches the pattern and is stopped here. With a max of 1e12, 1000000000000 passes and
  // 1000000000001 does not.
  if (!std::isfinite(value) || value <= 0 || value > max) refuse(option, text, what);
  return value;
}

void calendarDate(const QString& option, const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("^([0-9]{2})/([0-9]{2})/([0-9]{4})$"));
  const QRegularExpressionMatch match = pattern.match(text);
  // QDate takes year, month, day, hence the captures in reverse. 31/02/2024 matches the pattern
  // but becomes QDate(2024, 2, 31), which is not valid.
  if (!match.hasMatch() ||
      !QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt()).isValid()) {
    refuse(option, text, QStringLiteral("a date dd/mm/yyyy"));
  }
}

// Only the names are compared, so repeating an option with the same value is refused too.
void refuseRepeated(const GivenOptions& given) {
  QSet<QString> seen;
  for (const auto& [option, value] : given) {
    if (seen.contains(option)) {
      throw std::invalid_argument(
          QStringLiteral("%1 is given more than once; give it once").arg(option).toStdString());
    }
    seen.insert(option);
  }
}

void checkRenderOptions(const GivenOptions& options) {
  // Values are checked before repeats and combinations, so a malformed value is reported first. An
  // option missing from the table passes through unchecked.
  for (const auto& [option, value] : options) {
    for (const auto& rule : kRenderValues)
      if (option == QLatin1String(rule.option)) checkValue(rule.kind, option, value);
  }
  refuseRepeated(options);
  if (given(options, "--cotacao") && !given(options, "--converter"))
    throw std::invalid_argument("--cotacao needs --converter N: the quote is the rate into that currency");
  if (given(options, "--moeda") && given(options, "--converter"))
    throw std::invalid_argument("--moeda and --converter exclude each other: keep one currency or convert");
}

void checkRenderCodesExist(const GivenOptions& options) {
  for (const auto& [option, value] : options) {
    for (const auto& code : kRenderCodes) {
      if (option != QLatin1String(code.option)) continue;
      data::Query query;
      // Table and column names cannot be bound as parameters; they come from the constant table
      // above, while the user's value is bound. COUNT(*) returns one row even when nothing
      // matches, so N can be read without testing for an empty result.
      query.sql() << QStringLiteral("SELECT COUNT(*) N FROM %1 WHERE %2 = :CODIGO")
                         .arg(QLatin1String(code.table), QLatin1String(code.column));
      query.setString(QStringLiteral("CODIGO"), value);
      query.open();
      if (query.asInteger(QStringLiteral("N")) == 0) {
        throw std::invalid_argument(QStringLiteral("%1 %2: not in the database (%3)")
                                        .arg(option, value, QLatin1String(code.table))
                                        .toStdString());
      }
    }
  }
}

}  // namespace command_options

/*
 * Maps an entry of the comparison list to SQL condition text and a value to bind, through one
 * table of rules.
 */
#include "lookup/Predicado.h"

#include <stdexcept>

namespace lookup {
namespace {

struct Rule {
  const char* entry;
  const char* comparison;
  const char* before;  // wildcard put in front of the value
  const char* after;   // wildcard put after the value
};

constexpr Rule kRules[] = {
    {"Iniciado", "LIKE", "", "%"},
    {"Finalizado", "LIKE", "%", ""},
    {"Contendo", "LIKE", "%", "%"},
    {"=", "=", "", ""},
    {"<", "<", "", ""},
    {"<=", "<=", "", ""},
    {">", ">", "", ""},
    {">=", ">=", "", ""},
    {"<>", "<>", "", ""},
};

}  // namespace

// Scans kRules for an exact, case-sensitive match. Contendo with " ana " gives LIKE
// :VALOR_PESQUISA and the value %ana%; trimming comes before the wildcards, so they touch the
// text.
Comparison Predicado(const QString& operador, const QString& valor) {
  for (const Rule& rule : kRules) {
    if (operador == QLatin1String(rule.entry)) {
      return {QLatin1String(rule.comparison) + QStringLiteral(" :") + kSearchParameter,
              QLatin1String(rule.before) + valor.trimmed() + QLatin1String(rule.after)};
    }
  }
  throw std::invalid_argument("unknown comparison: " + operador.toStdString());
}

// SearchPanel::setColumns picks the default by position, so the order matters: 1 is Iniciado here
// and Contendo in the other list. Each entry needs a rule in kRules, or Predicado throws.
QStringList comparisonsStartingWithIniciado() {
  return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
          QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
          QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

QStringList comparisonsStartingWithContendo() {
  return {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
          QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
          QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>")};
}

}  // namespace lookup

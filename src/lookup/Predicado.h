#pragma once

#include <QString>
#include <QStringList>

namespace lookup {

// The bind parameter every search value travels in; the search text never becomes statement text.
inline const QString kSearchParameter = QStringLiteral("VALOR_PESQUISA");

// The comparison part of a search condition ("LIKE :VALOR_PESQUISA") and the value to bind with it.
struct Comparison {
  QString condition;
  QString value;
};

// `operador` is an entry of the comparison list ("Iniciado", "Finalizado", "Contendo", "=", "<",
// "<=", ">", ">=", "<>"); the value is trimmed, and the LIKE wildcards are added to the bound value.
// An unknown entry throws std::invalid_argument.
Comparison Predicado(const QString& operador, const QString& valor);

// The comparison lists of the two generations of the dialog.
QStringList comparisonsStartingWithIniciado();
QStringList comparisonsStartingWithContendo();

}  // namespace lookup

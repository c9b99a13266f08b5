#pragma once

#include "data/Variant.h"

#include <QImage>
#include <QString>

#include <optional>

// The module-wide database helpers. Each runs one statement on "Data_Base" with a short-lived query.
namespace data {

// "<Todas>" for a code <= 0 (no query), else the company's name in upper case ("" when unknown).
QString NomeEmpresa(double codigo);
// The current company's stored logo; none when there is none or anything fails.
std::optional<QImage> LogotipoEmpresa();
// First column of the first row of "SELECT campo FROM tabela WHERE chave = :1" [AND (condicao)],
// Null when there is no row. Table, column and key are program constants, never user text.
Variant ValorCampo(const QString& tabela, const QString& campo, const QString& chave, const QString& condicao,
                   const Variant& valor);
Variant ValorConfiguracao(const QString& campo);
Variant EmpresaAtual();  // 32-bit integer
double DataServidor();   // the server's date and time, in days
void LimpaClausulaIn(int chave);
// Numbers (16/32-bit, byte, single, double, currency) go to NUMERO, dates to DATA, texts to
// CARACTER; any other kind fails with "Tipo de dado inválido!" before any statement runs.
void InsereClausulaIn(int chave, const Variant& valor);
Variant Iif(const Variant& condition, const Variant& a, const Variant& b);
// The "*BDE*" rows of the session table as NAME=VALUE lines (each ending in a line break), then
// deletes them.
QString LeParametrosSessao();

}  // namespace data

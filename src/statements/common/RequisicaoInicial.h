#pragma once

#include "statements/common/StatementRequest.h"

#include <optional>

namespace statements::common {

// The caption of the statement windows, the title of their messages.
inline const QString kTituloDemonstrativo = QStringLiteral("Demonstrativo de Resultado de Vendas");

// The current company's logo for the report headers; empty when it cannot be had (the statement
// then prints without it).
QImage logotipoDaEmpresa();

// The national currency (configuration MOEDA_NACIONAL).
double moedaNacional();

// The quote of `moeda` on the server's day; none when it has no quote. The window fills the quote
// value with it when the currency to convert to is chosen.
std::optional<double> cotacaoDoDia(double moeda);

// A request as a statement window starts: the current company and the server's day as the period;
// the billing-based statement (`faturamento`) also applies no product-line or price-table list
// ("0"), keeps the national currency and quotes on the server's day.
StatementRequest requisicaoInicial(bool faturamento);

}  // namespace statements::common

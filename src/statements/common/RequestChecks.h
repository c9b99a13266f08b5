#pragma once

#include "statements/common/StatementRequest.h"

namespace data {
class Query;
}

namespace statements::common {

// A single product line whose code no line has: the statement and its field leave say the same.
inline constexpr const char* kLinhaNaoEncontrada = "A linha informada não foi encontrada!";

// The checks every statement request starts with, in order: the cost warehouse exists, both dates
// are given, in order and real dates. Each failure is told through `notify` and throws SilentAbort.
void validaAlmoxarifadoEPeriodo(const StatementRequest& request, const Notify& notify);

// Tells `text` in an information box titled with the window's caption (the focus on the control
// named `focus`, if any) and throws SilentAbort.
[[noreturn]] void recusa(const StatementRequest& request, const Notify& notify, const QString& text,
                         const QString& focus = {});

// Closes `query` and binds the filters every statement shares: agent, customer, order, product,
// the period, the cost warehouse, and VENDAS / TRANSFERENCIA by the operations asked for (a blank
// leaves the kind out).
void bindFiltrosComuns(data::Query& query, const StatementRequest& request);

}  // namespace statements::common

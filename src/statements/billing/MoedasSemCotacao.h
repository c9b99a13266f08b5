#pragma once

#include <QStringList>

namespace statements::common {
struct StatementRequest;
}

namespace statements::billing {

class BillingStatement;

// The currencies of the items billed in the request's period (and companies) that cannot be
// converted into the chosen currency with the chosen quote, as "CIFRA - DESCRICAO". The
// statements multiply every amount by the conversion factor, so an item without one would drop
// out of every sum.
QStringList moedasSemCotacao(BillingStatement& statement, const common::StatementRequest& request);

}  // namespace statements::billing

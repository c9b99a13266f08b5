#pragma once

#include <QStringList>

namespace statements::common {
struct StatementRequest;
}

namespace statements::billing {

class BillingStatement;

// The currencies that the request would convert and cannot with the chosen quote, as
// "CIFRA - DESCRICAO": those of the items its statements would read under every filter, and the
// national currency of their average costs. The statements multiply every amount by the
// conversion factor, so an item without one would drop out of every sum.
QStringList moedasSemCotacao(BillingStatement& statement, const common::StatementRequest& request);

}  // namespace statements::billing

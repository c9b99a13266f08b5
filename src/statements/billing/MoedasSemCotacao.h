#pragma once

#include <QStringList>

class TF_RDemonstrativoResultadoVendaFaturamento;

namespace statements::billing {

// The currencies of the items billed in the window's period (and companies) that cannot be
// converted into the chosen currency with the chosen quote, as "CIFRA - DESCRICAO". The
// statements multiply every amount by the conversion factor, so an item without one would drop
// out of every sum.
QStringList moedasSemCotacao(TF_RDemonstrativoResultadoVendaFaturamento& window);

}  // namespace statements::billing

#pragma once

#include <QStringList>

class TF_RDemonstrativoResultadoVendaFaturamento;

namespace statements::billing {

// The currencies that the window's request would convert and cannot with the chosen quote, as
// "CIFRA - DESCRICAO": those of the items its statements would read under every filter, and the
// national currency of their average costs. The statements multiply every amount by the
// conversion factor, so an item without one would drop out of every sum.
QStringList moedasSemCotacao(TF_RDemonstrativoResultadoVendaFaturamento& window);

}  // namespace statements::billing

/*
 * Collects the values a statement window starts with from the database helpers: company, logo,
 * currency and the server's day. requisicaoInicial assembles them into a request, while
 * cotacaoDoDia is a separate lookup for a chosen currency.
 */
#include "statements/common/RequisicaoInicial.h"

#include "data/Formats.h"
#include "data/Helpers.h"

#include <cmath>

namespace statements::common {

QImage logotipoDaEmpresa() {
  try {
    // Both a missing logo and a failed read end as an empty image, so neither stops the request
    // from being built.
    return data::LogotipoEmpresa().value_or(QImage());
  } catch (const std::exception&) {
    return QImage();
  }
}

double moedaNacional() { return data::ValorConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toDouble(); }

std::optional<double> cotacaoDoDia(double moeda) {
  // The code comes from a numeric field, the date from the server. The always-true key condition
  // compares texts, as the key is bound as text.
  const QString call = QStringLiteral("NALVO_FIN.VALOR_INDICE(%1, '%2')")
                           .arg(static_cast<qint64>(moeda))
                           .arg(data::Formats::formatDate(std::floor(data::DataServidor())));
  // The function call is passed as the column to select, so the one row of DUAL returns the quote
  // itself.
  const data::Variant rate = data::ValorCampo(QStringLiteral("DUAL"), call, QStringLiteral("'1'"), QString(),
                                              data::Variant::text("1"));
  if (rate.isNull()) return std::nullopt;
  return rate.toDouble();
}

StatementRequest requisicaoInicial(bool faturamento) {
  StatementRequest r;
  r.titulo = kTituloDemonstrativo;
  r.empresas = data::EmpresaAtual().toString();
  // Rounding down drops the time of day: 45000.75 becomes 45000.
  const QString today = data::Formats::formatDate(std::floor(data::DataServidor()));
  r.dataInicial = today;
  r.dataFinal = today;
  r.logotipo = logotipoDaEmpresa();
  // Without `faturamento` the lists stay empty and the currency stays 0, the struct's defaults.
  if (!faturamento) return r;
  r.linhas = QStringLiteral("0");
  r.tabelasPreco = QStringLiteral("0");
  r.moeda = moedaNacional();
  r.dataCotacao = today;
  return r;
}

}  // namespace statements::common

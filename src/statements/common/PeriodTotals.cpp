/*
 * Copies the period's sales totals from the sales query into the parameters of the totals query,
 * which is left closed for the caller to open.
 */
#include "statements/common/PeriodTotals.h"

#include "data/Query.h"

#include <QString>

namespace statements::common {

namespace {

const char* const kTotaisVendas[] = {
    "CUSTO_TOTAL_GERAL",
    "QUANTIDADE_GERAL",
    "PESO_GERAL",
    "VENDA_BRUTA_GERAL",
    "COMISSAO_GERAL",
    "ICMS_GERAL",
    "STIPI_GERAL",
    "PIS_COFINS_GERAL",
    "DESCONTO_GERAL",
    "DESPESAS_ACESSORIAS_GERAL",
    "TOTAL_VENDA_LIQUIDA_GERAL",
};

}  // namespace

void bindTotaisVendas(data::Query& total, const data::Query& sales, std::initializer_list<const char*> more) {
  total.close();
  // The parameter is the column's name plus _V: PESO_GERAL fills PESO_GERAL_V. A name in `more`
  // therefore needs both that column and that parameter.
  auto bind = [&](const char* column) {
    total.setFloat(QString::fromLatin1(column) + QStringLiteral("_V"),
                   sales.asFloat(QString::fromLatin1(column)));
  };
  for (const char* column : kTotaisVendas) bind(column);
  for (const char* column : more) bind(column);
}

}  // namespace statements::common

/*
 * Checks a statement request and binds its common filters to a query. A failed check first tells
 * the user through `notify` and then throws SilentAbort, so nothing after it runs. The checks
 * belong before the binding, because bindFiltrosComuns does not refuse a missing date but binds it
 * as 0.
 */
#include "statements/common/RequestChecks.h"

#include "data/Helpers.h"
#include "data/Query.h"
#include "forms/SilentAbort.h"

namespace statements::common {

namespace {

// VENDAS and TRANSFERENCIA by the operations asked for.
struct OperationKinds {
  const char* vendas;
  const char* transferencia;
};
// Indexed by the request's `operacoes`, so the order of the rows matters and the value must be 0
// to 2: 0 gives sales only, 1 transfers only, 2 both.
const OperationKinds kOperationKinds[] = {{"V", " "}, {" ", "R"}, {"V", "R"}};

}  // namespace

void recusa(const StatementRequest& request, const Notify& notify, const QString& text,
            const QString& focus) {
  notify({ui::Icon::Information, request.titulo, text, focus});
  throw forms::SilentAbort();
}

void validaAlmoxarifadoEPeriodo(const StatementRequest& request, const Notify& notify) {
  // Looks up the warehouse's name by its code; a null or empty name counts as no such warehouse.
  const data::Variant almoxarifado = data::ValorCampo(
      QStringLiteral("nalvo_mat.almoxarifado"), QStringLiteral("nome"), QStringLiteral("codigo_almoxarifado"),
      QString(), data::Variant::real(request.almoxarifado));
  if (almoxarifado.isNull() || almoxarifado.toString().isEmpty()) {
    notify({ui::Icon::Warning,
            QStringLiteral("Atenção"),
            QStringLiteral("Almoxarifado de Custo Inválido!"),
            {}});
    throw forms::SilentAbort();
  }
  // The blank mask is what an untouched date field holds. A partly typed date, or a string with no
  // characters at all, differs from it and is caught by the last check instead.
  const QString vazio = StatementRequest::emptyDate();
  if (request.dataInicial == vazio || request.dataFinal == vazio) {
    recusa(request, notify, QStringLiteral("É necessário informar um período válido!"));
  }
  const std::optional<double> inicial = request.inicio();
  const std::optional<double> final = request.fim();
  // Compared only when both texts parse. Day numbers 45001 to 45000 are refused, while a period of
  // a single day passes.
  if (inicial && final && *final < *inicial) {
    recusa(request, notify, QStringLiteral("Data Inicial não pode ser maior que Data Final!"));
  }
  // A date is valid when empty or a real date; both are given here, so each must be a date.
  if (!inicial || !final) recusa(request, notify, QStringLiteral("Período não informado corretamente!"));
}

void bindFiltrosComuns(data::Query& query, const StatementRequest& request) {
  query.close();
  query.setFloat(QStringLiteral("p_codigo_representante"), request.agente);
  query.setFloat(QStringLiteral("codigo_cliente"), request.cliente);
  query.setFloat(QStringLiteral("sequencial_pedido"), request.pedido);
  query.setFloat(QStringLiteral("codigo_produto"), request.produto);
  // The 0 stands in only when a date does not parse, which validaAlmoxarifadoEPeriodo has already
  // ruled out for a checked request.
  query.setDateTime(QStringLiteral("p_data_inicial"), request.inicio().value_or(0));
  query.setDateTime(QStringLiteral("p_data_final"), request.fim().value_or(0));
  query.setFloat(QStringLiteral("codigo_almoxarifado"), request.almoxarifado);
  const OperationKinds& kinds = kOperationKinds[request.operacoes];
  query.setString(QStringLiteral("VENDAS"), QString::fromLatin1(kinds.vendas));
  query.setString(QStringLiteral("TRANSFERENCIA"), QString::fromLatin1(kinds.transferencia));
}

}  // namespace statements::common

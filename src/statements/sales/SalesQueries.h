#pragma once

#include <QString>
#include <QStringList>

namespace statements::sales {

// The statements of the sales result statement window, one per query component.
enum class SalesQuery {
  Q_Relatorio,
  Q_RelatorioSintetico,
  Q_RelatorioSinteticoCliente,
  Q_Devolucoes,
  Q_DevolucaoSintetico,
  Q_DevolucaoSinteticoCliente,
  Q_Total,
  Q_ResumoProduto,
};

// The statements the module works Q_Relatorio's rows out from (AnaliticoVendas.h): each sales item
// once with the keys of its row and the figures its sums take, and the filter echo of every row;
// and the filter echo of the returns-only layouts' page header, which may have no return to read it
// from.
enum class SalesSource {
  ItensRelatorio,
  CabecalhoRelatorio,
  CabecalhoPagina,
};

// The query component's name, "Q_Relatorio" and so on.
QString salesQueryName(SalesQuery which);

// The Oracle text of a statement, as lines for data::Query::sql(), with its shared parts put in.
// The items' cost, freight share and payment term are joined, read once per key.
QStringList salesStatement(SalesQuery which);

// The same statement with those figures from the ERP's routines called for each item, as it was
// first written: the reference the tests hold the statement to.
QStringList salesReferenceStatement(SalesQuery which);

QStringList salesSourceStatement(SalesSource which);

// The bind parameters the statement takes, upper case, each once, in order of first use.
QStringList salesStatementParameters(SalesQuery which);

}  // namespace statements::sales

#include "statements/sales/SalesQueries.h"

#include "statements/common/SqlComposer.h"

#include <stdexcept>

// The resource lives in this static library; register it before the first read.
static void initSalesQueriesResource() { Q_INIT_RESOURCE(sales_queries); }

namespace statements::sales {

namespace {

using common::SqlComposer;
using Bindings = QMap<QString, SqlComposer::Binding>;

SqlComposer::Binding fragment(const char* name) { return {QString::fromLatin1(name), {}}; }
SqlComposer::Binding text(const char* sql) { return {{}, QString::fromLatin1(sql)}; }

// The sales items of the analytic statement (with the state table and the break columns) or of the
// synthetic ones (customer required), measured and with their net-sale term.
Bindings salesItems(bool analytic) {
  return {
      {"ITENS", fragment("itens_venda")},
      {"VENDA_BRUTA_ITEM", fragment("bruto_venda")},
      {"DEDUCOES_ITEM", fragment("deducoes_venda")},
      {"COLUNAS_QUEBRA", analytic ? fragment("colunas_quebra") : text("")},
      {"JUNCAO_ESTADO", analytic ? fragment("juncao_estado") : text("")},
      {"CONDICAO_CLIENTE", analytic ? fragment("cliente_opcional") : fragment("cliente_obrigatorio")},
      {"SITUACAO_NOTA", fragment("situacao_nota")},
  };
}

// The returns and bonus shipments: in the returns statements as listed, in the period totals with
// every invoice status, no invoice freight in the returns' gross, the bonus period and the costs on
// the billing date, and the sales deductions.
Bindings returnItems(bool periodTotals) {
  return {
      {"ITENS", fragment("itens_devolucao_bonificacao")},
      {"VENDA_BRUTA_ITEM", periodTotals ? fragment("bruto_total") : fragment("bruto_venda")},
      {"DEDUCOES_ITEM", periodTotals ? fragment("deducoes_venda") : fragment("deducoes_devolucao")},
      {"SITUACAO_NOTA", periodTotals ? text("") : fragment("situacao_nota")},
      {"FRETE_NOTA_DEVOLUCAO", periodTotals ? text("") : text("+ RVF.VALOR_FRETE_NOTA")},
      {"DATA_PERIODO_BONIFICACAO", text(periodTotals ? "RVF.DATA_FATURAMENTO" : "RVF.DATA_MOVIMENTO")},
      {"DATA_CUSTO", text(periodTotals ? "RVF.DATA_FATURAMENTO" : "RVF.DATA_MOVIMENTO")},
  };
}

struct Composition {
  const char* file;
  Bindings bindings;
};

Composition composition(SalesQuery which) {
  switch (which) {
    case SalesQuery::Q_Relatorio:
      return {"relatorio", salesItems(true)};
    case SalesQuery::Q_RelatorioSintetico:
      return {"relatorio_sintetico", salesItems(false)};
    case SalesQuery::Q_RelatorioSinteticoCliente:
      return {"relatorio_sintetico_cliente", salesItems(false)};
    case SalesQuery::Q_Devolucoes:
      return {"devolucoes", returnItems(false)};
    case SalesQuery::Q_DevolucaoSintetico:
      return {"devolucao_sintetico", returnItems(false)};
    case SalesQuery::Q_DevolucaoSinteticoCliente:
      return {"devolucao_sintetico_cliente", returnItems(false)};
    case SalesQuery::Q_Total:
      return {"total", returnItems(true)};
    case SalesQuery::Q_ResumoProduto: {
      Bindings bindings = salesItems(true);
      bindings["COLUNAS_QUEBRA"] = text("");
      return {"resumo_produto", bindings};
    }
  }
  throw std::logic_error("Unknown sales statement");
}

QStringList composed(const Composition& c) {
  [[maybe_unused]] static const bool registered = (initSalesQueriesResource(), true);
  return SqlComposer(QStringLiteral(":/statements/sales/sql"), c.bindings)
      .compose(QString::fromLatin1(c.file))
      .split(QLatin1Char('\n'));
}

}  // namespace

QString salesQueryName(SalesQuery which) {
  switch (which) {
    case SalesQuery::Q_Relatorio:
      return QStringLiteral("Q_Relatorio");
    case SalesQuery::Q_RelatorioSintetico:
      return QStringLiteral("Q_RelatorioSintetico");
    case SalesQuery::Q_RelatorioSinteticoCliente:
      return QStringLiteral("Q_RelatorioSinteticoCliente");
    case SalesQuery::Q_Devolucoes:
      return QStringLiteral("Q_Devolucoes");
    case SalesQuery::Q_DevolucaoSintetico:
      return QStringLiteral("Q_DevolucaoSintetico");
    case SalesQuery::Q_DevolucaoSinteticoCliente:
      return QStringLiteral("Q_DevolucaoSinteticoCliente");
    case SalesQuery::Q_Total:
      return QStringLiteral("Q_Total");
    case SalesQuery::Q_ResumoProduto:
      return QStringLiteral("Q_ResumoProduto");
  }
  throw std::logic_error("Unknown sales statement");
}

QStringList salesStatement(SalesQuery which) { return composed(composition(which)); }

QStringList salesSourceStatement(SalesSource which) {
  switch (which) {
    case SalesSource::ItensRelatorio:
      return composed({"itens_relatorio", salesItems(true)});
    case SalesSource::CabecalhoRelatorio:
      return composed({"cabecalho_relatorio", {}});
    case SalesSource::CabecalhoPagina:
      return composed({"cabecalho_pagina", {}});
  }
  throw std::logic_error("Unknown sales source statement");
}

QStringList salesStatementParameters(SalesQuery which) {
  return SqlComposer::parameters(salesStatement(which).join(QLatin1Char('\n')));
}

}  // namespace statements::sales

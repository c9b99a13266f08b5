#include "statements/sales/SalesQueries.h"

#include "statements/common/ItemFigures.h"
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

// Where the items' cost, freight share and payment term come from: the placeholders of the item
// statements that name them, bound to the joined fragments or left to the per-item ones (the joins
// then come to nothing).
Bindings itemFigures(common::ItemFigures figures) {
  if (figures == common::ItemFigures::PerItemRoutines)
    return {{"JUNCOES_FIGURAS", text("")}, {"JUNCAO_PRAZO", text("")}};
  return {
      {"JUNCOES_FIGURAS", fragment("juncoes_figuras")},
      {"custo_item", fragment("custo_mensal")},
      {"frete_item", fragment("frete_rateado")},
      {"JUNCAO_PRAZO", fragment("juncao_prazo")},
      {"prazo_item", text("PZ.PRAZO")},
  };
}

Bindings with(Bindings bindings, const Bindings& more) {
  bindings.insert(more);
  return bindings;
}

// The sales items of the analytic statement (with the state table and the break columns) or of the
// synthetic ones (customer required), measured and with their net-sale term.
Bindings salesItems(bool analytic, common::ItemFigures figures) {
  return with(
      {
          {"ITENS", fragment("itens_venda")},
          {"VENDA_BRUTA_ITEM", fragment("bruto_venda")},
          {"DEDUCOES_ITEM", fragment("deducoes_venda")},
          {"COLUNAS_QUEBRA", analytic ? fragment("colunas_quebra") : text("")},
          {"JUNCAO_ESTADO", analytic ? fragment("juncao_estado") : text("")},
          {"CONDICAO_CLIENTE", analytic ? fragment("cliente_opcional") : fragment("cliente_obrigatorio")},
          {"SITUACAO_NOTA", fragment("situacao_nota")},
      },
      itemFigures(figures));
}

// The returns and bonus shipments: in the returns statements as listed, in the period totals with
// every invoice status, no invoice freight in the returns' gross, the bonus period and the costs on
// the billing date, and the sales deductions.
Bindings returnItems(bool periodTotals, common::ItemFigures figures) {
  return with(
      {
          {"ITENS", fragment("itens_devolucao_bonificacao")},
          {"VENDA_BRUTA_ITEM", periodTotals ? fragment("bruto_total") : fragment("bruto_venda")},
          {"DEDUCOES_ITEM", periodTotals ? fragment("deducoes_venda") : fragment("deducoes_devolucao")},
          {"SITUACAO_NOTA", periodTotals ? text("") : fragment("situacao_nota")},
          {"FRETE_NOTA_DEVOLUCAO", periodTotals ? text("") : text("+ RVF.VALOR_FRETE_NOTA")},
          {"DATA_PERIODO_BONIFICACAO", text(periodTotals ? "RVF.DATA_FATURAMENTO" : "RVF.DATA_MOVIMENTO")},
          {"DATA_CUSTO", text(periodTotals ? "RVF.DATA_FATURAMENTO" : "RVF.DATA_MOVIMENTO")},
      },
      itemFigures(figures));
}

struct Composition {
  const char* file;
  Bindings bindings;
};

Composition composition(SalesQuery which, common::ItemFigures figures) {
  switch (which) {
    case SalesQuery::Q_Relatorio:
      return {"relatorio", salesItems(true, figures)};
    case SalesQuery::Q_RelatorioSintetico:
      return {"relatorio_sintetico", salesItems(false, figures)};
    case SalesQuery::Q_RelatorioSinteticoCliente:
      return {"relatorio_sintetico_cliente", salesItems(false, figures)};
    case SalesQuery::Q_Devolucoes:
      return {"devolucoes", returnItems(false, figures)};
    case SalesQuery::Q_DevolucaoSintetico:
      return {"devolucao_sintetico", returnItems(false, figures)};
    case SalesQuery::Q_DevolucaoSinteticoCliente:
      return {"devolucao_sintetico_cliente", returnItems(false, figures)};
    case SalesQuery::Q_Total:
      return {"total", returnItems(true, figures)};
    case SalesQuery::Q_ResumoProduto: {
      Bindings bindings = salesItems(true, figures);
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

QStringList salesStatement(SalesQuery which) {
  return composed(composition(which, common::ItemFigures::Joined));
}

QStringList salesReferenceStatement(SalesQuery which) {
  return composed(composition(which, common::ItemFigures::PerItemRoutines));
}

QStringList salesSourceStatement(SalesSource which) {
  switch (which) {
    case SalesSource::ItensRelatorio:
      return composed({"itens_relatorio", salesItems(true, common::ItemFigures::Joined)});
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

#include "statements/billing/BillingQueries.h"

#include "statements/common/ItemFigures.h"
#include "statements/common/SqlComposer.h"

#include <stdexcept>

// The resource lives in this static library; register it before the first read.
static void initBillingQueriesResource() { Q_INIT_RESOURCE(billing_queries); }

namespace statements::billing {

namespace {

using common::SqlComposer;
using Bindings = QMap<QString, SqlComposer::Binding>;

SqlComposer::Binding fragment(const char* name) { return {QString::fromLatin1(name), {}}; }
SqlComposer::Binding text(const char* sql) { return {{}, QString::fromLatin1(sql)}; }

// The sales and the returns items as the statements list them: discount rounded, a weight-break
// return without quantity, every order category filter, the price table when it is shown.
Bindings itemBindings(const char* customerHeader) {
  return {
      {"ITENS_VENDA", fragment("itens_venda")},
      {"ITENS_DEVOLUCAO", fragment("itens_devolucao_bonificacao")},
      {"MEDIDAS_VENDA", fragment("medidas_venda")},
      {"MEDIDAS_DEVOLUCAO", fragment("medidas_devolucao")},
      {"NUMERO_TABELA", fragment("numero_tabela")},
      {"DESCONTO_ITEM", fragment("desconto_arredondado")},
      {"CONDICAO_CLIENTE", fragment("cliente_obrigatorio")},
      {"QUANTIDADE_DEVOLVIDA", fragment("quantidade_devolvida")},
      {"COMISSAO_DEVOLVIDA", text("C.FATOR * NVL(RVF.COMISSAO, 0)")},
      {"FILTRO_CATEGORIA", fragment("filtro_categoria")},
      {"CABECALHO_CLIENTE", fragment(customerHeader)},
      {"CABECALHO_LINHA", text("")},
  };
}

// The analytic statement: customers without a code too, and its agent and date windows.
Bindings analytic() {
  Bindings b = itemBindings("cliente_codigo_razao");
  b["CONDICAO_CLIENTE"] = fragment("cliente_opcional");
  b["CABECALHO_CLIENTE"] = text("T.DESCRICAO_CLIENTE");
  b["JANELA_AGENTE"] = text("PARTITION BY G.DIA_FATURAMENTO, G.CODIGO_REPRESENTANTE");
  b["JANELA_DATA"] = text("PARTITION BY G.DIA_FATURAMENTO");
  return b;
}

Bindings returns() {
  Bindings b = itemBindings("cliente_razao");
  b["JANELA_DEVOLUCOES"] = fragment("janela_devolucoes");
  return b;
}

// The per-product statement: its overall net sums the item nets (the edition's, the group nets).
Bindings perProduct() {
  Bindings b = itemBindings("cliente_codigo_razao");
  b["LIQUIDO_SOMADO"] = text("VENDA_LIQUIDA3");
  return b;
}

// The period totals: every returned quantity, commissions rounded per item, no order category and
// no price-table break.
Bindings periodTotals() {
  Bindings b = itemBindings("cliente_razao");
  b["QUANTIDADE_DEVOLVIDA"] = text("NVL(RVF.QUANTIDADE_DEVOLVIDA, 0)");
  b["COMISSAO_DEVOLVIDA"] = fragment("comissao_arredondada");
  b["FILTRO_CATEGORIA"] = text("");
  b["NUMERO_TABELA"] = text("NULL");
  // They show no payment term: the returns items, read whole, need not look it up.
  b["prazo_item"] = text("NULL");
  return b;
}

// The line summaries: discount unrounded, every returned quantity; the billed net from the item
// nets or the product nets, the returned one from the item nets or the product returns nets.
Bindings lineSummary(bool productNets) {
  Bindings b = itemBindings("cliente_codigo_razao");
  b["DESCONTO_ITEM"] = text("C.FATOR * NVL(RVF.DESCONTO_ITEM, 0)");
  b["QUANTIDADE_DEVOLVIDA"] = text("NVL(RVF.QUANTIDADE_DEVOLVIDA, 0)");
  if (productNets) {
    b["LIQUIDO_FATURADO"] = text("ROUND(ROUND(SUM(M.LIQUIDO), 3), M.DECIMAIS)");
    b["LIQUIDO_DEVOLVIDO"] = text("ROUND(ROUND(SUM(M.LIQUIDO_DEVOLUCAO), 3), M.DECIMAIS)");
    b["DECIMAIS_LIQUIDO_DEVOLVIDO"] = text("3");
  } else {
    b["LIQUIDO_FATURADO"] = text("SUM(ROUND(ROUND(M.LIQUIDO, 3), M.DECIMAIS))");
    b["LIQUIDO_DEVOLVIDO"] = text("SUM(ROUND(ROUND(M.LIQUIDO, 3), M.DECIMAIS))");
    b["DECIMAIS_LIQUIDO_DEVOLVIDO"] = text("2");
  }
  // They show neither costs nor payment terms: the returns items, read whole, need not work them out.
  b["custo_item"] = text("0");
  b["prazo_item"] = text("NULL");
  return b;
}

// The fragments holding the columns the customer edition's statements leave out.
QList<const char*> droppedColumns(BillingQuery which) {
  switch (which) {
    case BillingQuery::Q_Relatorio:
      return {"percentuais_analitico"};
    case BillingQuery::Q_RelatorioSintetico:
      return {"perc_liquido_item", "perc_apuracao_geral"};
    case BillingQuery::Q_RelatorioSinteticoCliente:
      return {"perc_liquido_item", "perc_liquido_cliente", "perc_liquido_geral"};
    case BillingQuery::Q_ResumoFaturamento:
      return {"medias_brutas"};
    default:
      return {};
  }
}

// The customer edition's item filters: its one product line by equality, no price table.
void customerEditionFilters(Bindings& b) {
  b["filtro_linha"] = fragment("filtro_linha_unica");
  b["filtro_tabela_preco"] = text("");
}

// The customer edition's differences, on top of a statement's own bindings.
void customerEdition(BillingQuery which, Bindings& b) {
  for (const char* dropped : droppedColumns(which)) b[QString::fromLatin1(dropped)] = text("");
  customerEditionFilters(b);
  // No price table: neither a column nor a group or order key.
  b["coluna_tabela_preco"] = text("");
  b["tabela_preco"] = text("");
  // Its one product line is named in the page header.
  b["CABECALHO_LINHA"] = fragment("linha_cabecalho");
  b["deducoes"] = fragment("deducoes_comerciais");
  b["deducoes_devolucao"] = fragment("deducoes_comerciais_devolucao");
  // The line summary's billed gross keeps tax substitution and IPI, and the period totals their
  // average cost.
  if (which != BillingQuery::Q_ResumoFaturamento) b["venda_bruta"] = fragment("venda_bruta_comercial");
  if (which != BillingQuery::Q_Total && which != BillingQuery::Q_ResumoFaturamento)
    b["custo_item"] = fragment("custo_compra_item");
  // The statements sum the item nets of a group as they come; the line summary keeps the rounding.
  b["liquido_grupo"] = fragment("liquido_grupo_soma");
  b["LIQUIDO_SOMADO"] = text("VENDA_LIQUIDA");
}

struct Composition {
  const char* file;
  Bindings bindings;
};

Composition composition(BillingQuery which) {
  switch (which) {
    case BillingQuery::Q_Relatorio:
      return {"relatorio", analytic()};
    case BillingQuery::Q_RelatorioSintetico:
      return {"relatorio_sintetico", perProduct()};
    case BillingQuery::Q_RelatorioSinteticoCliente:
      return {"relatorio_sintetico_cliente", itemBindings("cliente_codigo_razao")};
    case BillingQuery::Q_Devolucoes:
      return {"devolucoes", returns()};
    case BillingQuery::Q_DevolucaoSintetico: {
      Bindings b = returns();
      b["LIQUIDO_SOMADO"] = text("VENDA_LIQUIDA3");
      return {"devolucao_sintetico", b};
    }
    case BillingQuery::Q_DevolucaoSinteticoCliente:
      return {"devolucao_sintetico_cliente", returns()};
    case BillingQuery::Q_Total:
      return {"total", periodTotals()};
    case BillingQuery::Q_ResumoFaturamento:
      return {"resumo_faturamento", lineSummary(false)};
    case BillingQuery::Q_RelatorioSomenteResumo:
      return {"relatorio_somente_resumo", lineSummary(true)};
  }
  throw std::logic_error("Unknown billing statement");
}

// Where the items' average cost and payment term come from, unless the statement binds its own (a
// purchase cost, none): joined per key, or from the routine and the subquery called for each item.
void bindItemFigures(common::ItemFigures figures, Bindings& b) {
  const bool joined = figures == common::ItemFigures::Joined;
  const bool ownCost = b.contains(QStringLiteral("custo_item"));
  const bool ownTerm = b.contains(QStringLiteral("prazo_item"));
  b["JUNCAO_CUSTO"] = joined && !ownCost ? fragment("juncao_custo") : text("");
  b["JUNCAO_PRAZO"] = joined && !ownTerm ? fragment("juncao_prazo") : text("");
  if (joined && !ownCost) b["custo_item"] = fragment("custo_composto");
  if (joined && !ownTerm) b["prazo_item"] = text("PZ.PRAZO");
}

QStringList composed(const char* file, Bindings bindings,
                     common::ItemFigures figures = common::ItemFigures::Joined) {
  [[maybe_unused]] static const bool registered = (initBillingQueriesResource(), true);
  bindItemFigures(figures, bindings);
  return SqlComposer(QStringLiteral(":/statements/billing/sql"), bindings)
      .compose(QString::fromLatin1(file))
      .split(QLatin1Char('\n'));
}

}  // namespace

QString billingQueryName(BillingQuery which) {
  switch (which) {
    case BillingQuery::Q_Relatorio:
      return QStringLiteral("Q_Relatorio");
    case BillingQuery::Q_RelatorioSintetico:
      return QStringLiteral("Q_RelatorioSintetico");
    case BillingQuery::Q_RelatorioSinteticoCliente:
      return QStringLiteral("Q_RelatorioSinteticoCliente");
    case BillingQuery::Q_Devolucoes:
      return QStringLiteral("Q_Devolucoes");
    case BillingQuery::Q_DevolucaoSintetico:
      return QStringLiteral("Q_DevolucaoSintetico");
    case BillingQuery::Q_DevolucaoSinteticoCliente:
      return QStringLiteral("Q_DevolucaoSinteticoCliente");
    case BillingQuery::Q_Total:
      return QStringLiteral("Q_Total");
    case BillingQuery::Q_ResumoFaturamento:
      return QStringLiteral("Q_ResumoFaturamento");
    case BillingQuery::Q_RelatorioSomenteResumo:
      return QStringLiteral("Q_RelatorioSomenteResumo");
  }
  throw std::logic_error("Unknown billing statement");
}

namespace {

QStringList statement(BillingQuery which, BillingEdition edition, common::ItemFigures figures) {
  if (edition == BillingEdition::Faturamento) {
    const Composition c = composition(which);
    return composed(c.file, c.bindings, figures);
  }
  if (which == BillingQuery::Q_RelatorioSomenteResumo)
    throw std::logic_error("The customer edition has no line-summary-only statement");
  // The edition's line summary sums the product nets, as the line-summary-only statement does.
  Composition c = composition(
      which == BillingQuery::Q_ResumoFaturamento ? BillingQuery::Q_RelatorioSomenteResumo : which);
  if (which == BillingQuery::Q_ResumoFaturamento) c.file = "resumo_faturamento";
  customerEdition(which, c.bindings);
  return composed(c.file, c.bindings, figures);
}

}  // namespace

QStringList billingStatement(BillingQuery which, BillingEdition edition) {
  return statement(which, edition, common::ItemFigures::Joined);
}

QStringList billingReferenceStatement(BillingQuery which, BillingEdition edition) {
  return statement(which, edition, common::ItemFigures::PerItemRoutines);
}

QStringList billingSourceStatement(BillingSource which, BillingEdition edition) {
  Bindings b = analytic();
  if (edition == BillingEdition::Tessal) customerEdition(BillingQuery::Q_Relatorio, b);
  // The price table is a key of the rows where the statement shows it; null groups as one.
  b["NUMERO_TABELA_GRUPO"] = text(edition == BillingEdition::Faturamento ? "M.NUMERO_TABELA" : "NULL");
  if (which == BillingSource::ItensRelatorio) return composed("itens_relatorio", b);
  // The customer cell is the row's: the items give it.
  b["CABECALHO_CLIENTE"] = text("NULL");
  return composed("cabecalho_relatorio", b);
}

QStringList billingStatementParameters(BillingQuery which, BillingEdition edition) {
  return SqlComposer::parameters(billingStatement(which, edition).join(QLatin1Char('\n')));
}

QStringList cabecalhoStatement(BillingEdition edition) {
  Bindings b = returns();
  if (edition == BillingEdition::Tessal) customerEdition(BillingQuery::Q_Devolucoes, b);
  return composed("cabecalho_pagina", b);
}

// The item filters are the statements' own fragments, so the check reads what they read.
QStringList moedasSemCotacaoStatement(BillingEdition edition) {
  Bindings b;
  if (edition == BillingEdition::Tessal) customerEditionFilters(b);
  return composed("moedas_sem_cotacao", b);
}

QStringList executaCustoStatement() { return composed("executa_custo", {}); }

}  // namespace statements::billing

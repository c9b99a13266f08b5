// The analytic billing layout (PPR_ResultadoVenda): products by billing date and agent, each date's
// sales net of the returns billed on it, and the period's sales, returns and net (Q_Total).
#include "data/Query.h"
#include "statements/billing/layouts/BillingRun.h"
#include "statements/billing/layouts/Returns.h"
#include "statements/common/PeriodTotals.h"

namespace statements::billing::layouts {

namespace {

using report::Element;

// What each column after "Produto" prints in each row of the layout (cell notation of ColumnTable;
// "$" stands for the currency column).
struct Cells {
  const char* detail;
  const char* agente;         // "Total Agente:"
  const char* data;           // "Total Data:"
  const char* liquido;        // "Total Líquido:" of the date
  const char* vendasPeriodo;  // "Total Vendas Período:"
  const char* devPeriodo;     // "Total Dev./Bonificações Período:" (Q_Total)
  const char* liqPeriodo;     // "Total Líquido Período:" (Q_Total)
};

const Cells kCells[] = {
    {"NUMERO_NOTA_FISCAL", "", "", "", "", "", ""},
    {"QUANTIDADE", "QUANTIDADE_GERAL_AGENTE", "QUANTIDADE_GERAL_DATA", "var:vQtdeLiquida", "QUANTIDADE_GERAL",
     "QUANTIDADE_GERAL_D", "QUANTIDADE_GERAL_L"},
    {"PESO", "PESO_GERAL_AGENTE", "PESO_GERAL_DATA", "var:vPesoLiquido", "PESO_GERAL", "PESO_GERAL_D",
     "PESO_GERAL_L"},
    {"PESO_MEDIO", "PESO_MEDIO_GERAL_AGENTE", "PESO_MEDIO_GERAL_DATA", "var:vPesoMedioLiq",
     "PESO_MEDIO_GERAL", "PESO_MEDIO_D", "PESO_MEDIO_L"},
    {"$", "", "", "", "", "", ""},
    {"PRECO", "PRECO_GERAL_AGENTE", "PRECO_GERAL_DATA", "", "", "", ""},
    {"PRAZO_MEDIO", "PRAZO_MEDIO_GERAL_AGENTE", "PRAZO_MEDIO_GERAL_DATA", "", "", "", ""},
    {"VENDA_BRUTA", "VENDA_BRUTA_GERAL_AGENTE", "VENDA_BRUTA_GERAL_DATA", "var:vVendaBrutaLiq",
     "VENDA_BRUTA_GERAL", "VENDA_BRUTA_GERAL_D", "VENDA_BRUTA_GERAL_L"},
    {"FRETE", "FRETE_GERAL_AGENTE", "FRETE_GERAL_DATA", "", "", "", ""},
    {"COMISSAO", "COMISSAO_GERAL_AGENTE", "COMISSAO_GERAL_DATA", "var:vComissaoLiquida", "COMISSAO_GERAL",
     "COMISSAO_GERAL_D", "COMISSAO_GERAL_L"},
    {"ICMS", "ICMS_GERAL_AGENTE", "ICMS_GERAL_DATA", "var:vIcmsLiquido", "ICMS_GERAL", "ICMS_GERAL_D",
     "ICMS_GERAL_L"},
    {"PIS_COFINS", "PIS_COFINS_GERAL_AGENTE", "PIS_COFINS_GERAL_DATA", "var:vPisCofinsLiq",
     "PIS_COFINS_GERAL", "PIS_COFINS_GERAL_D", "PIS_COFINS_GERAL_L"},
    {"STIPI", "STIPI_GERAL_AGENTE", "STIPI_GERAL_DATA", "var:vSTIPILiq", "STIPI_GERAL", "STIPI_GERAL_D",
     "STIPI_GERAL_L"},
    {"DESCONTO", "DESCONTO_GERAL_AGENTE", "DESCONTO_GERAL_DATA", "", "", "", ""},
    {"DESPESAS_ACESSORIAS", "DESP_ACESSORIAS_GERAL_AGENTE", "DESP_ACESSORIAS_GERAL_DATA",
     "var:vDespesasAcessorias", "DESPESAS_ACESSORIAS_GERAL", "DESPESAS_ACESSORIAS_GERAL_D",
     "DESPESAS_ACESSORIAS_GERAL_L"},
    {"TOTAL_VENDA_LIQUIDA", "VENDA_LIQUIDA_AGENTE\nPERC_TOTAL_VENDA_LIQ_AGENTE|0.00 %",
     "TOTAL_VENDA_LIQUIDA_DATA", "var:vVendaLiquida", "TOTAL_VENDA_LIQUIDA_GERAL",
     "TOTAL_VENDA_LIQUIDA_GERAL_D", "TOTAL_VENDA_LIQUIDA_GERAL_L"},
    {"CUSTO", "CUSTO_GERAL_AGENTE", "CUSTO_GERAL_DATA", "", "CUSTO_GERAL", "", ""},
    {"CUSTO_TOTAL", "CUSTO_TOTAL_GERAL_AGENTE\nPORCENTAGEM_CUSTO_AGENTE|0.00 %", "CUSTO_TOTAL_GERAL_DATA",
     "var:vCustoTotalLiq", "CUSTO_TOTAL_GERAL", "CUSTO_TOTAL_GERAL_D", "CUSTO_TOTAL_GERAL_L"},
    {"APURACAO", "APURACAO_GERAL_AGENTE", "APURACAO_GERAL_DATA", "", "", "", ""},
    {"PERC_LIQUIDO_ITEM", "PERC_GERAL_AGENTE", "PERC_GERAL_DATA", "", "", "", ""},
};

// The customer edition's cells where they differ: no unit-cost totals; the summary's term and
// discounts; the contribution margin with its percentage under it.
const EditionCell<Cells> kTessal[] = {
    {"PRAZO_MEDIO", &Cells::vendasPeriodo, "PRAZO_MEDIO_GERAL"},
    {"DESCONTO", &Cells::liquido, "var:vBonificacao"},
    {"DESCONTO", &Cells::vendasPeriodo, "DESCONTO_GERAL"},
    {"DESCONTO", &Cells::devPeriodo, "DESCONTO_GERAL_D"},
    {"DESCONTO", &Cells::liqPeriodo, "DESCONTO_GERAL_L"},
    {"CUSTO", &Cells::agente, ""},
    {"CUSTO", &Cells::data, ""},
    {"CUSTO", &Cells::vendasPeriodo, ""},
    {"APURACAO", &Cells::agente, "APURACAO_GERAL_AGENTE\nPERCENTUAL|0.00 %"},
    {"APURACAO", &Cells::liquido, "var:vMargemContrib\nvar:vPercMargemContrib|0.00 %"},
    {"APURACAO", &Cells::vendasPeriodo, "APURACAO_GERAL\nPERC_MARGEM|0.00 %"},
    {"APURACAO", &Cells::devPeriodo, "MARGEM_CONTIBUICAO_D\nPERC_MARGEM_CONTIBUICAO_D|0.00 %"},
    {"APURACAO", &Cells::liqPeriodo, "MARGEM_CONTIBUICAO_L\nPERC_MARGEM_CONTIBUICAO_L|0.00 %"},
};

std::vector<QString> row(const char* Cells::*which, const QString& currency, bool tessal) {
  std::vector<QString> cells;
  for (const Cells& c : kCells) {
    if (!printsColumn(c.detail, tessal)) continue;
    const QString text = QString::fromUtf8(cellText(c, which, kTessal, tessal));
    cells.push_back(text == QLatin1String("$") ? currency : text);
  }
  return cells;
}

// Sales of the billing date minus the returns billed on it (the date footer), and Q_Devolucoes left
// on that date's first return.
void netOfReturnsOfDate(BillingRun& run) {
  auto& w = run.statement();
  data::Query& sales = w.Q_Relatorio;
  data::Query& returns = w.Q_Devolucoes;
  // The returns billed on that date; generated again for the same date: keep what was worked out.
  if (!run.filtraDevolucoesDoDia(sales, returns, "DATA_FATURAMENTO")) return;
  // No returns read as 0.
  auto r = [&](const char* column) {
    return returns.isEmpty() ? 0.0 : returns.asFloat(QString::fromLatin1(column));
  };
  auto s = [&](const char* column) { return sales.asFloat(QString::fromLatin1(column)); };
  const double qtde = s("QUANTIDADE_GERAL_DATA") - r("QUANTIDADE_GERAL");
  const double peso = s("PESO_GERAL_DATA") - r("PESO_GERAL");
  report::Report& rep = run.report();
  auto set = [&rep](const char* name, double value) { rep.setVariable(QString::fromLatin1(name), value); };
  set("vQtdeLiquida", qtde);
  set("vPesoLiquido", peso);
  // As much returned as sold leaves no average, not a failed statement.
  set("vPesoMedioLiq", qtde != 0 ? peso / qtde : 0.0);
  set("vVendaBrutaLiq", s("VENDA_BRUTA_GERAL_DATA") - r("VENDA_BRUTA_GERAL"));
  set("vComissaoLiquida", s("COMISSAO_GERAL_DATA") - r("COMISSAO_GERAL"));
  set("vIcmsLiquido", s("ICMS_GERAL_DATA") - r("ICMS_GERAL"));
  set("vPisCofinsLiq", s("PIS_COFINS_GERAL_DATA") - r("PIS_COFINS_GERAL"));
  set("vSTIPILiq", s("STIPI_GERAL_DATA") - r("STIPI_GERAL"));
  set("vVendaLiquida", s("TOTAL_VENDA_LIQUIDA_DATA") - r("TOTAL_VENDA_LIQUIDA_GERAL"));
  set("vCustoTotalLiq", s("CUSTO_TOTAL_GERAL_DATA") - r("CUSTO_TOTAL_GERAL"));
  set("vDespesasAcessorias", s("DESP_ACESSORIAS_GERAL_DATA") - r("DESPESAS_ACESSORIAS_GERAL"));
  // The customer edition's discount and contribution margin of the date; returns carry no discount.
  set("vBonificacao", s("DESCONTO_GERAL_DATA"));
  const double bruta = s("VENDA_BRUTA_GERAL_DATA") - r("VENDA_BRUTA_GERAL");
  const double margem = (s("TOTAL_VENDA_LIQUIDA_DATA") - r("TOTAL_VENDA_LIQUIDA_GERAL")) -
                        (s("CUSTO_TOTAL_GERAL_DATA") - r("CUSTO_TOTAL_GERAL"));
  set("vMargemContrib", margem);
  set("vPercMargemContrib", bruta != 0 ? margem / bruta * 100 : 0.0);
  returns.first();
}

// Q_Total for the summary, opened once per print before generation.
void openPeriodTotals(BillingRun& run) {
  auto& w = run.statement();
  if (w.Q_Relatorio.isEmpty()) return;
  common::bindTotaisVendas(w.Q_Total, w.Q_Relatorio);
  run.prepara(w.Q_Total);
}

}  // namespace

void buildResultadoVenda(BillingRun& run) {
  auto& w = run.statement();
  report::Report& r = run.report();
  const ColumnTable table = run.salesTable(SalesKind::Analitico);
  const QString currency = run.currency().field();
  const bool tessal = run.tessal();
  const double width = table.width();
  constexpr double kLine = ColumnTable::kLineHeight;
  // The customer edition prints the margin's percentage under it on every net and summary row.
  const double percentLine = tessal ? kLine : 0;
  run.addPageBands(nullptr);
  auto cells = [&](const char* Cells::*which) { return row(which, currency, tessal); };

  report::Section& body = r.body;
  body.dataSet = run.dataSet(w.Q_Relatorio);
  body.addGroup(QStringLiteral("DataFaturamento"), QStringLiteral("DATA_FATURAMENTO"));
  body.addGroup(QStringLiteral("Agente"), QStringLiteral("CODIGO_REPRESENTANTE"));
  // Taken after both are added: adding a group moves the others.
  report::Group& date = body.group(QStringLiteral("DataFaturamento"));
  report::Group& agente = body.group(QStringLiteral("Agente"));
  const report::Font group = common::groupFont();

  date.header.name = QStringLiteral("ppGroupHeaderBand2");
  date.header.height = 5;
  date.header.add(Element::label({0, 0.5, 30, 4}, QStringLiteral("Data Faturamento:")).withFont(group));
  date.header.add(Element::field({30, 0.5, 30, 4}, QStringLiteral("DATA_FATURAMENTO")).withFont(group));

  agente.header.name = QStringLiteral("ppGroupHeaderBand1");
  agente.header.add(Element::label({0, 0.5, 14, 4}, QStringLiteral("Agente:")).withFont(group));
  agente.header.add(
      Element::field({14, 0.5, 12, 4}, QStringLiteral("CODIGO_REPRESENTANTE"), QStringLiteral("000000"))
          .withFont(group));
  agente.header.add(Element::label({26, 0.5, 3, 4}, QStringLiteral("-")).withFont(group));
  agente.header.add(
      Element::field({29, 0.5, width - 29, 4}, QStringLiteral("NOME_REPRESENTANTE")).withFont(group));
  agente.header.height = 5 + table.addHeadings(agente.header, 5);

  body.detail.name = QStringLiteral("ppDetailBand1");
  body.detail.height = kLine;
  table.addProduct(body.detail, 0);
  table.addRow(body.detail, 0, {}, cells(&Cells::detail), rowFont());

  agente.footer.name = QStringLiteral("ppGroupFooterBand1");
  agente.footer.height = 2 * kLine + 1;
  table.addRow(agente.footer, 0.5, QStringLiteral("Total Agente:"), cells(&Cells::agente), rowTotalFont());

  report::Band& dateFooter = date.footer;
  dateFooter.name = QStringLiteral("ppGroupFooterBand2");
  table.addRow(dateFooter, 0.5, QStringLiteral("Total Data:"), cells(&Cells::data), rowTotalFont());
  // The date's returns (the sub-report grows the band), then its net.
  report::Section& returns =
      *dateFooter.addSubReport(QStringLiteral("ppSubReportDevolucoes"), 0, 1 + kLine, 0.5).section;
  addReturns(run, returns, ReturnsKind::Analitico, true);
  table.addRow(dateFooter, 1.5 + kLine, QStringLiteral("Total Líquido:"), cells(&Cells::liquido),
               rowTotalFont());
  dateFooter.height = 2 + 2 * kLine + percentLine;
  dateFooter.beforePrint = [&run](report::Band&) { netOfReturnsOfDate(run); };

  report::Band& summary = body.summary;
  summary.name = QStringLiteral("ppSummaryBand1");
  report::DataSet* total = run.dataSet(w.Q_Total);
  summary.add(Element::line(0, 0.5, width, 0.5));
  const double step = kLine + percentLine;
  table.addRow(summary, 1, QStringLiteral("Total Vendas Período:"), cells(&Cells::vendasPeriodo),
               rowTotalFont());
  table.addRow(summary, 1 + step, QStringLiteral("Total Dev./Bonificações Período:"),
               cells(&Cells::devPeriodo), rowTotalFont(), total);
  table.addRow(summary, 1 + 2 * step, QStringLiteral("Total Líquido Período:"), cells(&Cells::liqPeriodo),
               rowTotalFont(), total);
  summary.height = 1.5 + 3 * step;
  openPeriodTotals(run);
}

}  // namespace statements::billing::layouts

// The synthetic billing layouts: one row per product (PPR_ResultadoVendaSintetico) or per customer
// and product (PPR_ResultadoVendaSinteticoCliente), the period's totals net of its returns and, per
// product, the line summary.
#include "data/Query.h"

#include "statements/billing/layouts/BillingRun.h"
#include "statements/billing/layouts/LineSummary.h"
#include "statements/billing/layouts/Returns.h"

namespace statements::billing::layouts {

namespace {

using report::Element;
using Window = BillingStatement;

// Per number column after "Produto": detail, "Total Cliente:", "Total Geral:" and "Total Líquido:"
// (cell notation of ColumnTable; "$" stands for the currency column, "Cli" ends the variables of
// the per-customer layout). A "Total Geral:" cell after "~" is the per-customer one.
struct Cells {
  const char* detail;
  const char* cliente;
  const char* geral;
  const char* liquido;
};

const Cells kCells[] = {
    {"QUANTIDADE", "QUANTIDADE_CLIENTE", "QUANTIDADE_GERAL", "var:vQtdeSint"},
    {"PESO", "PESO_CLIENTE", "PESO_GERAL", "var:vPesoSint"},
    {"PESO_MEDIO", "PESO_MEDIO_CLIENTE", "PESO_MEDIO_GERAL", "var:vPrecoMedioSint~var:vPesoMedioSintCli"},
    {"$", "", "", ""},
    {"PRECO", "PRECO_CLIENTE", "PRECO_GERAL", ""},
    {"PRAZO_MEDIO", "PRAZO_MEDIO_GERAL_CLIENTE", "PRAZO_MEDIO_GERAL", ""},
    {"VENDA_BRUTA", "VENDA_BRUTA_CLIENTE", "VENDA_BRUTA_GERAL", "var:vVendaBrutaSint"},
    {"FRETE", "FRETE_CLIENTE", "FRETE_GERAL", ""},
    {"COMISSAO", "COMISSAO_CLIENTE", "COMISSAO_GERAL", "var:vComissaoSint"},
    {"ICMS", "ICMS_CLIENTE", "ICMS_GERAL", "var:vIcmsSint"},
    {"PIS_COFINS", "PIS_COFINS_CLIENTE", "PIS_COFINS_GERAL", "var:vPisCofinsSint"},
    {"STIPI", "STIPI_CLIENTE", "STIPI_GERAL", "var:vSTIPISint"},
    {"DESCONTO", "DESCONTO_CLIENTE", "DESCONTO_GERAL", "var:vBonificacaoSint"},
    {"DESPESAS_ACESSORIAS", "DESPESAS_ACESSORIAS_CLIENTE", "DESP_ACESSORIAS_GERAL~DESPESAS_ACESSORIAS_GERAL",
     "var:vDespesasAcessoriasSint~var:vDespAcessoriasSintCli"},
    {"TOTAL_VENDA_LIQUIDA", "TOTAL_VENDA_LIQUIDA_CLIENTE\nPERC_LIQUIDA_CLIENTE|0.00 %",
     "TOTAL_VENDA_LIQUIDA_GERAL\nPERC_LIQUIDA|0.00 %", "var:vVendaLiqSint"},
    {"CUSTO", "CUSTO_CLIENTE", "CUSTO_GERAL", ""},
    {"CUSTO_TOTAL", "CUSTO_TOTAL_CLIENTE\nPORCENTAGEM_CUSTO_CLIENTE|0.00 %",
     "CUSTO_TOTAL_GERAL\nPORCENTAGEM_CUSTO|0.00 %", "var:vCustoSint"},
    {"APURACAO", "APURACAO_CLIENTE", "APURACAO_GERAL", "var:vMargemContribSint"},
    {"PERC_LIQUIDO_ITEM", "PERC_LIQUIDO_CLIENTE", "PERC_APURACAO_GERAL~PERC_LIQUIDO_GERAL",
     "var:vPercMargemContribSint"},
};

// The customer edition's cells where they differ: no unit-cost totals, the margin's percentage
// under it.
const EditionCell<Cells> kTessal[] = {
    {"CUSTO", &Cells::cliente, ""},
    {"CUSTO", &Cells::geral, ""},
    {"APURACAO", &Cells::geral, "APURACAO_GERAL\nPERC_MARGEM|0.00 %"},
    {"APURACAO", &Cells::liquido,
     "var:vMargemContribSint\nvar:vPercMargemContribSint|0.00 %"
     "~var:vMargemContribSintCli\nvar:vPercMargemContribSintCli|0.00 %"},
};

// The cell of one layout: the part after "~" is the per-customer one; plain variables take "Cli".
QString cell(const char* text, bool porCliente, const QString& currency) {
  QString c = QString::fromUtf8(text);
  if (c == QLatin1String("$")) return currency;
  const qsizetype tilde = c.indexOf(QLatin1Char('~'));
  if (tilde >= 0) return porCliente ? c.mid(tilde + 1) : c.left(tilde);
  if (porCliente && c.startsWith(QLatin1String("var:"))) c += QStringLiteral("Cli");
  return c;
}

std::vector<QString> row(const char* Cells::*which, bool porCliente, bool tessal, const QString& currency) {
  std::vector<QString> cells;
  for (const Cells& c : kCells) {
    if (!printsColumn(c.detail, tessal)) continue;
    cells.push_back(cell(cellText(c, which, kTessal, tessal), porCliente, currency));
  }
  return cells;
}

// The period's sales (S) minus its returns (R) for the "Total Líquido:" row; every S and R column
// read is an overall total, the same on every row.
void netOfReturnsOfPeriod(BillingRun& run, data::Query& sales, data::Query& returns, bool porCliente) {
  // No returns (or a null total) read as 0.
  if (!returns.isEmpty()) returns.first();
  auto s = [&](const char* column) { return sales.asFloat(QString::fromLatin1(column)); };
  auto r = [&](const char* column) {
    return returns.isEmpty() ? 0.0 : returns.asFloat(QString::fromLatin1(column));
  };
  const QString suffix = porCliente ? QStringLiteral("Cli") : QString();
  report::Report& rep = run.report();
  auto set = [&](const char* name, double value) {
    rep.setVariable(QString::fromLatin1(name) + suffix, value);
  };
  const double qtde = s("QUANTIDADE_GERAL") - r("QUANTIDADE_GERAL");
  const double peso = s("PESO_GERAL") - r("PESO_GERAL");
  const double bruta = s("VENDA_BRUTA_GERAL") - r("VENDA_BRUTA_GERAL");
  const double liquida = s("TOTAL_VENDA_LIQUIDA_GERAL") - r("TOTAL_VENDA_LIQUIDA_GERAL");
  const double custo = s("CUSTO_TOTAL_GERAL") - r("CUSTO_TOTAL_GERAL");
  const double margem = liquida - custo;
  const char* despesas = porCliente ? "DESPESAS_ACESSORIAS_GERAL" : "DESP_ACESSORIAS_GERAL";
  set("vQtdeSint", qtde);
  set("vPesoSint", peso);
  rep.setVariable(porCliente ? QStringLiteral("vPesoMedioSintCli") : QStringLiteral("vPrecoMedioSint"),
                  qtde != 0 && peso != 0 ? peso / qtde : 0.0);
  set("vVendaBrutaSint", bruta);
  set("vComissaoSint", s("COMISSAO_GERAL") - r("COMISSAO_GERAL"));
  set("vIcmsSint", s("ICMS_GERAL") - r("ICMS_GERAL"));
  set("vPisCofinsSint", s("PIS_COFINS_GERAL") - r("PIS_COFINS_GERAL"));
  set("vSTIPISint", s("STIPI_GERAL") - r("STIPI_GERAL"));
  set("vVendaLiqSint", liquida);
  set("vCustoSint", custo);
  // The sales discount; returns carry none.
  set("vBonificacaoSint", s("DESCONTO_GERAL"));
  rep.setVariable(
      porCliente ? QStringLiteral("vDespAcessoriasSintCli") : QStringLiteral("vDespesasAcessoriasSint"),
      s(despesas) - r("DESPESAS_ACESSORIAS_GERAL"));
  set("vMargemContribSint", margem);
  set("vPercMargemContribSint", margem != 0 && bruta != 0 ? margem / bruta * 100 : 0.0);
}

void build(BillingRun& run, bool porCliente) {
  Window& w = run.statement();
  report::Report& r = run.report();
  const ColumnTable table = run.salesTable(SalesKind::Sintetico);
  const QString currency = run.currency().field();
  const bool tessal = run.tessal();
  const double width = table.width();
  constexpr double kLine = ColumnTable::kLineHeight;
  run.addPageBands(&table);
  auto cells = [&](const char* Cells::*which) { return row(which, porCliente, tessal, currency); };
  data::Query& sales = porCliente ? w.Q_RelatorioSinteticoCliente : w.Q_RelatorioSintetico;
  data::Query& returns = porCliente ? w.Q_DevolucaoSinteticoCliente : w.Q_DevolucaoSintetico;

  report::Section& body = r.body;
  body.dataSet = run.dataSet(sales);
  body.detail.name = QStringLiteral("ppDetailBand");
  body.detail.height = kLine;
  table.addProduct(body.detail, 0);
  table.addRow(body.detail, 0, {}, cells(&Cells::detail), rowFont());
  if (porCliente) {
    report::Group& cliente = body.addGroup(QStringLiteral("Cliente"), QStringLiteral("DESCRICAO_CLIENTE"));
    cliente.header.height = 4.5;
    cliente.header.add(
        Element::label({0, 0.5, 14, 3.5}, QStringLiteral("Cliente:")).withFont(common::groupFont()));
    cliente.header.add(Element::field({14, 0.5, width - 14, 3.5}, QStringLiteral("DESCRICAO_CLIENTE"))
                           .withFont(common::groupFont()));
    cliente.footer.height = 2 * kLine + 1;
    table.addRow(cliente.footer, 0.5, QStringLiteral("Total Cliente:"), cells(&Cells::cliente),
                 rowTotalFont());
  }

  report::Band& summary = body.summary;
  summary.name = porCliente ? QStringLiteral("ppSummaryBand4") : QStringLiteral("ppSummaryBand3");
  summary.add(Element::line(0, 0.5, width, 0.5));
  table.addRow(summary, 1, QStringLiteral("Total Geral:"), cells(&Cells::geral), rowTotalFont());
  // The period's returns (the sub-report grows the band), then the net.
  report::Section& devolucoes =
      *summary.addSubReport(QStringLiteral("ppSubReportDevolucoes"), 0, 1.5 + 2 * kLine, 0.5).section;
  addReturns(run, devolucoes, porCliente ? ReturnsKind::SinteticoCliente : ReturnsKind::Sintetico, true);
  const double liquidoTop = 2 + 2 * kLine;
  table.addRow(summary, liquidoTop, QStringLiteral("Total Líquido:"), cells(&Cells::liquido), rowTotalFont());
  // The customer edition prints the margin's percentage under the net's margin.
  summary.height = liquidoTop + (tessal ? 2 : 1) * kLine + 1;
  if (!porCliente) {
    report::Section& resumo =
        *summary.addSubReport(QStringLiteral("ppSubReportResumo"), 0, summary.height, 0).section;
    addLineSummary(run, resumo, w.Q_ResumoFaturamento, resumo.title);
  }
  summary.beforePrint = [&run, &sales, &returns, porCliente](report::Band&) {
    netOfReturnsOfPeriod(run, sales, returns, porCliente);
  };
  // The period's returns for the summary, opened once per print before generation.
  run.prepara(returns);
}

}  // namespace

void buildResultadoVendaSintetico(BillingRun& run) { build(run, false); }

void buildResultadoVendaSinteticoCliente(BillingRun& run) { build(run, true); }

}  // namespace statements::billing::layouts

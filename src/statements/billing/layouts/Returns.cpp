// The returns family: the returns sub-reports of the sales layouts and the returns-only layouts
// (ppReportDevAnalitico, ppReportDevSintetico, ppReportDevSinteticoCliente).
#include "statements/billing/layouts/Returns.h"

#include "data/Query.h"
#include "statements/billing/layouts/BillingRun.h"
#include "statements/common/PageBands.h"

namespace statements::billing::layouts {

namespace {

using report::Element;
using Window = BillingStatement;

// Per figure of a returns row, left to right (cell notation of ColumnTable; "$" the currency
// column, "-" the discount position, empty in the analytic members): detail, group footers, the
// analytic totals line (running sums) and the others' (the query's overall columns).
struct Cells {
  const char* detail;
  const char* group;
  const char* analitico;
  const char* sintetico;
};

const Cells kCells[] = {
    {"QUANTIDADE", "sum:QUANTIDADE", "sum:QUANTIDADE", "QUANTIDADE_GERAL"},
    {"PESO", "sum:PESO", "sum:PESO|#,###0.000", "PESO_GERAL"},
    {"PESO_MEDIO", "avg:PESO_MEDIO", "avg:PESO_MEDIO|#,##0.00", "PESO_MEDIO_GERAL"},
    {"$", "", "", ""},
    {"PRECO", "", "", ""},
    {"VENDA_BRUTA", "sum:VENDA_BRUTA", "sum:VENDA_BRUTA|#,##0.00", "VENDA_BRUTA_GERAL"},
    {"FRETE", "sum:FRETE", "sum:FRETE|#,##0.00", "FRETE_GERAL"},
    {"COMISSAO", "sum:COMISSAO", "sum:COMISSAO|#,##0.00", "COMISSAO_GERAL"},
    {"ICMS", "sum:ICMS", "sum:ICMS|#,##0.00", "ICMS_GERAL"},
    {"PIS_COFINS", "sum:PIS_COFINS", "sum:PIS_COFINS|#,##0.00", "PIS_COFINS_GERAL"},
    {"STIPI", "sum:STIPI", "sum:STIPI|#,##0.00", "STIPI_GERAL"},
    {"-", "-", "-", "BONIFICACAO"},
    {"DESPESAS_ACESSORIAS", "sum:DESPESAS_ACESSORIAS", "sum:DESPESAS_ACESSORIAS|#,##0.00",
     "DESPESAS_ACESSORIAS_GERAL"},
    {"TOTAL_VENDA_LIQUIDA", "sum:VENDA_LIQUIDA", "sum:VENDA_LIQUIDA|#,##0.00", "TOTAL_VENDA_LIQUIDA_GERAL"},
    {"CUSTO", "", "", ""},
    {"CUSTO_TOTAL", "sum:CUSTO_TOTAL", "sum:CUSTO_TOTAL|#,##0.00", "CUSTO_TOTAL_GERAL"},
};

struct Member {
  ReturnsKind kind;
  BillingEdition edition;
  QString currency;
  bool analitico() const { return kind == ReturnsKind::Analitico; }
  // The sales layout whose columns the member's figures sit under.
  SalesKind sales() const { return analitico() ? SalesKind::Analitico : SalesKind::Sintetico; }
};

std::vector<QString> row(const char* Cells::*which, const Member& m) {
  std::vector<QString> cells;
  for (const Cells& c : kCells) {
    QString text = QString::fromUtf8(c.*which);
    if (text == QLatin1String("-")) text.clear();
    if (text == QLatin1String("$")) text = m.currency;
    // The per-customer members leave the discount position empty.
    if (text == QLatin1String("BONIFICACAO") && m.kind == ReturnsKind::SinteticoCliente) text.clear();
    cells.push_back(text);
  }
  return underSalesColumns(m.sales(), m.edition, std::move(cells));
}

data::Query& queryOf(Window& w, ReturnsKind kind) {
  switch (kind) {
    case ReturnsKind::Analitico:
      return w.Q_Devolucoes;
    case ReturnsKind::Sintetico:
      return w.Q_DevolucaoSintetico;
    case ReturnsKind::SinteticoCliente:
      break;
  }
  return w.Q_DevolucaoSinteticoCliente;
}

Element groupText(double width, const QString& column) {
  return Element::field({0, 0.5, width, 3.5}, column).withFont(rowTotalFont());
}

}  // namespace

void addReturns(BillingRun& run, report::Section& section, ReturnsKind kind, bool subReport) {
  Window& w = run.statement();
  const Member m{kind, run.edition(), run.currency().field()};
  // The analytic sub-report prints its quantities with two decimals, as do its totals.
  const QString quantityMask = m.analitico() && subReport ? QStringLiteral("#,##0.00") : kInteger;
  const ColumnTable table = ColumnTable::fitted(
      returnsColumns(m.sales(), m.edition, run.currency(), {quantityMask, run.taxCaption(), subReport}),
      run.report().page.printableWidth());
  const double width = table.width();
  constexpr double kLine = ColumnTable::kLineHeight;
  const QString colon = subReport ? QStringLiteral(":") : QString();

  // Title and headings: the analytic members head each type instead.
  report::Band& top = subReport ? section.title : run.report().pageHeader;
  top.add(common::captionBar(top.height + 0.5, width, common::kDevolucoesBonificacoes));
  top.height += 5;
  if (!m.analitico()) top.height += table.addHeadings(top, top.height);

  data::Query& query = queryOf(w, kind);
  report::DataSet* returns = run.dataSet(query);
  section.dataSet = returns;
  section.addGroup(QStringLiteral("Tipo"), QStringLiteral("DESCRICAO_TIPO"));
  section.addGroup(QStringLiteral("Motivo"), QStringLiteral("MOTIVO_DEVOLUCAO_BO"));
  if (kind == ReturnsKind::SinteticoCliente)
    section.addGroup(QStringLiteral("ClienteDevolucao"), QStringLiteral("DESCRICAO_CLIENTE"));

  report::Group& tipo = section.group(QStringLiteral("Tipo"));
  const double headings = m.analitico() ? table.addHeadings(tipo.header, 0.5) + 0.5 : 0;
  tipo.header.add(groupText(width, QStringLiteral("DESCRICAO_TIPO")));
  tipo.header.elements.back().box.y += headings;
  tipo.header.height = headings + 4;
  tipo.footer.height = kLine + 1;
  const size_t caption = tipo.footer.elements.size();
  table.addRow(tipo.footer, 0.5, QStringLiteral("Total Tipo:"), row(&Cells::group, m), rowTotalFont(),
               nullptr, tipo.name);
  common::captionByKind(tipo.footer, caption, returns);

  report::Group& motivo = section.group(QStringLiteral("Motivo"));
  // Kept together except under a billing date, where the footer already holds the date's rows.
  motivo.keepTogether = !(m.analitico() && subReport);
  motivo.header.height = 4;
  motivo.header.add(groupText(width, QStringLiteral("MOTIVO_DEVOLUCAO_BO")));
  motivo.footer.height = kLine + 1;
  table.addRow(motivo.footer, 0.5, QStringLiteral("Total Motivo Devolução") + colon, row(&Cells::group, m),
               rowTotalFont(), nullptr, motivo.name);
  // Without the motive break every row of a type has an empty motive: no such group is shown.
  const bool porMotivo = run.request().quebraMotivoDevolucao;
  motivo.header.visible = porMotivo;
  motivo.footer.visible = porMotivo;

  if (kind == ReturnsKind::SinteticoCliente) {
    report::Group& cliente = section.group(QStringLiteral("ClienteDevolucao"));
    cliente.header.height = 4;
    cliente.header.add(
        Element::label({0, 0.5, 14, 3.5}, QStringLiteral("Cliente:")).withFont(rowTotalFont()));
    cliente.header.add(Element::field({14, 0.5, width - 14, 3.5}, QStringLiteral("DESCRICAO_CLIENTE"))
                           .withFont(rowTotalFont()));
    cliente.footer.height = kLine + 1;
    table.addRow(cliente.footer, 0.5, QStringLiteral("Total Cliente") + colon, row(&Cells::group, m),
                 rowTotalFont(), nullptr, cliente.name);
  }

  section.detail.height = kLine;
  table.addProduct(section.detail, 0);
  table.addRow(section.detail, 0, {}, row(&Cells::detail, m), rowFont());

  section.summary.height = kLine + 1.5;
  const std::vector<QString> totals = m.analitico() ? row(&Cells::analitico, m) : row(&Cells::sintetico, m);
  table.addRow(section.summary, 1, QStringLiteral("Total Devoluções/Bonificações") + colon, totals,
               rowTotalFont());
}

}  // namespace statements::billing::layouts

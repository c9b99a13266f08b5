// The returns-only layouts, printed instead of the sales layout of a type when the period has no
// sales: analytic (ppReportDevAnalitico), synthetic (ppReportDevSintetico) and by customer
// (ppReportDevSinteticoCliente).
#include "data/Query.h"
#include "statements/common/PageBands.h"
#include "statements/sales/layouts/SalesRun.h"
#include "statements/sales/layouts/StatementColumns.h"

#include <functional>

namespace statements::sales::layouts {

namespace {

using report::Element;
using Window = SalesStatement;

// The values index the four cells of each Table entry, so their order must match the order the
// cells are written in below. kRows is the count that sizes the inner array: a new kind of row
// goes before it and needs a cell in each entry of both tables.
enum Row { kDetail, kCliente, kTipo, kSummary, kRows };

// Per number column: detail, customer footer, kind footer, summary (cell notation of ColumnTable).
using Table = const char* const[15][kRows];

// The fifteen entries follow the number columns of returnsOnlyColumns() in order, without
// "Produto": entry 0 fills "Qtde", entry 14 the total cost. The customer cells are empty because
// the analytic layout is built with porCliente false, so build() never asks for kCliente.
Table kAnalitico = {
    {"QUANTIDADE", "", "sum:QUANTIDADE|#,##0.00", "sum:QUANTIDADE|#,##0.00"},
    {"PESO", "", "sum:PESO", "sum:PESO|#,###0.000"},
    {"PESO_MEDIO", "", "avg:PESO_MEDIO", "avg:PESO_MEDIO|#,##0.00"},
    {"PRECO", "", "", ""},
    {"VENDA_BRUTA", "", "sum:VENDA_BRUTA", "sum:VENDA_BRUTA|#,##0.00"},
    {"FRETE", "", "sum:FRETE", "sum:FRETE|#,##0.00"},
    {"COMISSAO", "", "sum:COMISSAO|#,0.000;-#,0.000", "sum:COMISSAO|#,##0.00"},
    {"ICMS", "", "sum:ICMS", "sum:ICMS|#,##0.00"},
    {"PIS_COFINS", "", "sum:PIS_COFINS", "sum:PIS_COFINS|#,##0.00"},
    {"STIPI", "", "sum:STIPI", "sum:STIPI|#,##0.00"},
    {"DESPESAS_ACESSORIAS", "", "sum:DESPESAS_ACESSORIAS", "sum:DESPESAS_ACESSORIAS|#,##0.00"},
    {"TOTAL_VENDA_LIQUIDA", "", "sum:VENDA_LIQUIDA", "sum:VENDA_LIQUIDA"},
    {"VENDA_LIQUIDA1", "", "sum:VENDA_LIQUIDA_UNIT_TIPO", "sum:VENDA_LIQUIDA"},
    {"CUSTO", "", "", ""},
    {"CUSTO_TOTAL", "", "sum:CUSTO_TOTAL", "sum:CUSTO_TOTAL|#,##0.00"},
};

// Serves both the synthetic and the by-customer layout. Footers sum the amounts but read unit
// price, unit net sale and unit cost from columns of the query, since adding unit values means
// nothing: prices of 2.00 and 4.00 would show 6.00. The summary takes ready-made general totals
// and aggregates nothing itself.
Table kSintetico = {
    {"QUANTIDADE", "sum:QUANTIDADE", "sum:QUANTIDADE", "QUANTIDADE_GERAL"},
    {"PESO", "sum:PESO", "sum:PESO", "PESO_GERAL"},
    {"PESO_MEDIO", "avg:PESO_MEDIO", "avg:PESO_MEDIO", "PESO_MEDIO_GERAL"},
    {"PRECO", "PRECO_CLIENTE", "PRECO_DESC_TIPO", "PRECO_GERAL"},
    {"VENDA_BRUTA", "sum:VENDA_BRUTA", "sum:VENDA_BRUTA", "VENDA_BRUTA_GERAL"},
    {"FRETE", "sum:FRETE", "sum:FRETE", "FRETE_GERAL"},
    {"COMISSAO", "sum:COMISSAO", "sum:COMISSAO", "COMISSAO_GERAL"},
    {"ICMS", "sum:ICMS", "sum:ICMS", "ICMS_GERAL"},
    {"PIS_COFINS", "sum:PIS_COFINS", "sum:PIS_COFINS", "PIS_COFINS_GERAL"},
    {"STIPI", "sum:STIPI", "sum:STIPI", "STIPI_GERAL"},
    {"DESPESAS_ACESSORIAS", "sum:DESPESAS_ACESSORIAS", "sum:DESPESAS_ACESSORIAS",
     "DESPESAS_ACESSORIAS_GERAL"},
    {"TOTAL_VENDA_LIQUIDA", "sum:VENDA_LIQUIDA", "sum:VENDA_LIQUIDA", "TOTAL_VENDA_LIQUIDA_GERAL"},
    {"VENDA_LIQUIDA1", "VENDA_LIQUIDA_UNIT_CLIENTE", "VENDA_LIQUIDA_UNIT_TIPO", "VENDA_LIQUIDA_UNIT_GERAL"},
    {"CUSTO", "CUSTO_TOTAL_CLIENTE|#,0.000;-#,0.000", "CUSTO_TOTAL_DESC_TIPO", "CUSTO_TOTAL_GERAL1"},
    {"CUSTO_TOTAL", "sum:CUSTO_TOTAL", "sum:CUSTO_TOTAL", "CUSTO_TOTAL_GERAL"},
};

// Takes one cell from each of the fifteen entries, a vertical slice of the table, and keeps column
// order. `which` must be below kRows, which is a size and not a row.
std::vector<QString> row(Table& table, Row which) {
  std::vector<QString> cells;
  for (const auto& column : table) cells.push_back(QString::fromUtf8(column[which]));
  return cells;
}

// The synthetic layout shows no unit cost in its totals; the by-customer one does.
std::vector<QString> sinteticoRow(Row which) {
  // A fresh copy of the cells, so clearing one here leaves kSintetico intact for the by-customer
  // layout.
  std::vector<QString> cells = row(kSintetico, which);
  // Index 13 is the CUSTO entry, the column at index 14 of returnsOnlyColumns() once "Produto" is
  // counted. The detail row keeps its unit cost. Reordering the table means changing this index
  // too.
  if (which != kDetail) cells[13].clear();
  return cells;
}

// What sets the three layouts apart, apart from their cells, which reach build() through `rowOf`.
struct ReturnsKind {
  // A pointer to member names the query without needing a statement; build() applies it to the
  // statement of the run.
  data::Query Window::*returns;
  bool headingsPerKind;  // analytic: the headings above each kind instead of in the page header
  bool porCliente;
};

// Lays out the page bands, the kind group, the optional customer group inside it, the detail and
// the summary, all from one column table so that their cells line up. `rowOf` is called only while
// building, once for each row laid out, so it need not outlive the call.
void build(SalesRun& run, const ReturnsKind& kind, const std::function<std::vector<QString>(Row)>& rowOf) {
  report::Report& r = run.report();
  const ColumnTable table =
      ColumnTable::fitted(returnsOnlyColumns(kind.headingsPerKind ? QStringLiteral("#,##0.00") : kInteger),
                          run.report().page.printableWidth());
  const double width = table.width();
  constexpr double kLine = ColumnTable::kLineHeight;
  // Without a table the page header gets no column headings; the analytic layout puts them in the
  // kind header instead, so they come again with each kind.
  run.addPageBands(kind.headingsPerKind ? nullptr : &table, true);
  common::readPageBandsFrom(r, run.cabecalho());

  report::Section& body = r.body;
  report::DataSet* returns = run.dataSet(run.statement().*kind.returns);
  body.dataSet = returns;
  report::Group& tipo = body.addGroup(QStringLiteral("Tipo"), QStringLiteral("DESCRICAO_TIPO"));
  // Offset of the kind name below the headings. With headings 8 high it is 8.5: the name starts at
  // 9, is 3.5 high and ends at 12.5, exactly the header height set below. Without headings the
  // offset is 0 and the header is 4 high.
  const double headings = kind.headingsPerKind ? table.addHeadings(tipo.header, 0.5) + 0.5 : 0;
  tipo.header.add(Element::field({0, headings + 0.5, width, 3.5}, QStringLiteral("DESCRICAO_TIPO"))
                      .withFont(totalFont()));
  tipo.header.height = headings + 4;
  tipo.footer.height = kLine + 1;
  // The row starts 0.5 down in a footer of kLine + 1, which leaves 0.5 free under it. The data set
  // goes along because the caption names the current kind.
  addKindFooter(table, tipo.footer, 0.5, rowOf(kTipo), returns, tipo.name);
  if (kind.porCliente) {
    report::Group& cliente = body.addGroup(QStringLiteral("Cliente"), QStringLiteral("DESCRICAO_CLIENTE"));
    cliente.header.height = 4;
    cliente.header.add(Element::label({0, 0.5, 14, 3.5}, QStringLiteral("Cliente:")).withFont(totalFont()));
    cliente.header.add(Element::field({14, 0.5, width - 14, 3.5}, QStringLiteral("DESCRICAO_CLIENTE"))
                           .withFont(totalFont()));
    cliente.footer.height = kLine + 0.5;
    // The customer's name ties these totals to this group, as the kind's name does in the footer
    // above; the summary row names no group.
    table.addRow(cliente.footer, 0, QStringLiteral("Total Cliente"), rowOf(kCliente), totalFont(), nullptr,
                 cliente.name);
  }
  body.detail.height = kLine;
  table.addProduct(body.detail, 0);
  // The caption stays empty because addProduct() has already filled the first column of this line.
  table.addRow(body.detail, 0, {}, rowOf(kDetail), numberFont());
  body.summary.height = kLine + 1.5;
  table.addRow(body.summary, 1, QStringLiteral("Total Devoluções/Bonificações"), rowOf(kSummary),
               totalFont());
}

}  // namespace

// The one layout with headings above each kind and a quantity with two decimals.
void buildDevAnalitico(SalesRun& run) {
  build(run, {&Window::Q_Devolucoes, true, false}, [](Row which) { return row(kAnalitico, which); });
}

void buildDevSintetico(SalesRun& run) {
  build(run, {&Window::Q_DevolucaoSintetico, false, false}, sinteticoRow);
}

// Uses kSintetico unfiltered, so the unit cost stays in the customer, kind and summary rows.
void buildDevSinteticoCliente(SalesRun& run) {
  build(run, {&Window::Q_DevolucaoSinteticoCliente, false, true},
        [](Row which) { return row(kSintetico, which); });
}

}  // namespace statements::sales::layouts

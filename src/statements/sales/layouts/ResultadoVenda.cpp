// The analytic sales layout (PPR_ResultadoVenda): break groups inside optional billing-date groups,
// each date's returns and its net result, then the period rows and the product summary.
#include "data/Query.h"
#include "statements/common/PageBands.h"
#include "statements/common/PeriodTotals.h"
#include "statements/sales/layouts/SalesRun.h"
#include "statements/sales/layouts/StatementColumns.h"

namespace statements::sales::layouts {

namespace {

using report::Element;

// What each number column prints in each row of the layout (cell notation of ColumnTable).
struct Cells {
  // Each field is one printed row and each entry of kCells one column. As used here, a plain cell
  // names a query column, "var:" a report variable, "sum:" and "avg:" an aggregate; a format may
  // follow "|", and "\n" stacks a second value under the first.
  const char* detail;
  const char* total;          // "Total:" (break footer)
  const char* totalData;      // "Total Data:" (date footer)
  // The variables are the ones netOfReturnsOfDate sets. Only the text links them, so a name
  // changed here must be changed there as well.
  const char* liquido;        // "Total Líquido:" (date footer)
  const char* vendasPeriodo;  // "Total Vendas Período:" (summary)
  // This row and the next get Q_Total as their data set in buildResultadoVenda; the sales row
  // above them reads the section's own query.
  const char* devPeriodo;     // "Total Dev./Bonificações Período:" (summary, Q_Total)
  const char* liqPeriodo;     // "Total Líquido Período:" (summary, Q_Total)
  const char* devDetail;      // returns section of the date
  // Holds mostly the same "sum:" cells as devTotal. The scope comes from where the row is placed:
  // the footer of one kind of return here, the summary of the whole returns section there.
  const char* devTipo;
  const char* devTotal;
};

// The entries carry no column title and are matched by position with the number columns of the
// tables. A column added, removed or moved needs the same change here and in kResumo, which lists
// the same eighteen columns.
const Cells kCells[] = {
    {"QUANTIDADE", "QUANTIDADE_GERAL_AGENTE", "QUANTIDADE_GERAL_DATA", "var:vQtdeLiquida", "QUANTIDADE_GERAL",
     "QUANTIDADE_GERAL_D", "QUANTIDADE_GERAL_L", "QUANTIDADE|#,##0.00", "sum:QUANTIDADE|#,##0.00",
     "sum:QUANTIDADE|#,##0.00"},
    {"PESO", "PESO_GERAL_AGENTE", "PESO_GERAL_DATA", "var:vPesoLiquido", "PESO_GERAL", "PESO_GERAL_D",
     "PESO_GERAL_L", "PESO", "sum:PESO", "sum:PESO"},
    {"PRECO", "PRECO_GERAL_AGENTE", "PRECO_GERAL_DATA", "", "", "", "", "PRECO", "", ""},
    {"PRAZO_MEDIO", "PRAZO_MEDIO_GERAL_AGENTE", "PRAZO_MEDIO_GERAL_DATA", "", "PRAZO_MEDIO_GERAL", "", "", "",
     "", ""},
    {"VENDA_BRUTA", "VENDA_BRUTA_GERAL_AGENTE", "VENDA_BRUTA_GERAL_DATA", "var:vVendaBrutaLiq",
     "VENDA_BRUTA_GERAL", "VENDA_BRUTA_GERAL_D", "VENDA_BRUTA_GERAL_L", "VENDA_BRUTA", "sum:VENDA_BRUTA",
     "sum:VENDA_BRUTA"},
    {"FRETE", "FRETE_GERAL_AGENTE", "FRETE_GERAL_DATA", "var:vFreteLiquido", "FRETE_GERAL", "FRETE_GERAL_D",
     "TOTAL_FRETE_GERAL_L", "FRETE", "sum:FRETE", "sum:FRETE"},
    {"COMISSAO", "COMISSAO_GERAL_AGENTE", "COMISSAO_GERAL_DATA", "var:vComissaoLiquida", "COMISSAO_GERAL",
     "COMISSAO_GERAL_D", "COMISSAO_GERAL_L", "COMISSAO", "sum:COMISSAO", "sum:COMISSAO"},
    {"ICMS", "ICMS_GERAL_AGENTE", "ICMS_GERAL_DATA", "var:vIcmsLiquido", "ICMS_GERAL", "ICMS_GERAL_D",
     "ICMS_GERAL_L", "ICMS", "sum:ICMS", "sum:ICMS"},
    {"PIS_COFINS", "PIS_COFINS_GERAL_AGENTE", "PIS_COFINS_GERAL_DATA", "var:vPisCofinsLiq",
     "PIS_COFINS_GERAL", "PIS_COFINS_GERAL_D", "PIS_COFINS_GERAL_L", "PIS_COFINS", "sum:PIS_COFINS",
     "sum:PIS_COFINS"},
    {"STIPI", "STIPI_GERAL_AGENTE", "STIPI_GERAL_DATA", "var:vSTIPILiq", "STIPI_GERAL", "STIPI_GERAL_D",
     "STIPI_GERAL_L", "STIPI", "sum:STIPI", "sum:STIPI"},
    {"DESCONTO", "DESCONTO_GERAL_AGENTE", "DESCONTO_GERAL_DATA", "var:vBonificacao", "DESCONTO_GERAL",
     "DESCONTO_GERAL_D", "DESCONTO_GERAL_L", "", "", ""},
    {"DESPESAS_ACESSORIAS", "DESP_ACESSORIAS_GERAL_AGENTE", "DESP_ACESSORIAS_GERAL_DATA",
     "var:vDespesasAcessorias", "DESPESAS_ACESSORIAS_GERAL", "DESPESAS_ACESSORIAS_GERAL_D",
     "DESPESAS_ACESSORIAS_GERAL_L", "DESPESAS_ACESSORIAS", "sum:DESPESAS_ACESSORIAS",
     "sum:DESPESAS_ACESSORIAS"},
    {"TOTAL_VENDA_LIQUIDA", "VENDA_LIQUIDA_AGENTE", "TOTAL_VENDA_LIQUIDA_DATA", "var:vVendaLiquida",
     "TOTAL_VENDA_LIQUIDA_GERAL", "TOTAL_VENDA_LIQUIDA_GERAL_D", "TOTAL_VENDA_LIQUIDA_GERAL_L",
     "TOTAL_VENDA_LIQUIDA", "sum:VENDA_LIQUIDA", "sum:VENDA_LIQUIDA"},
    {"VENDA_LIQUIDA1", "VENDA_LIQUIDA_UNITARIO_AGENTE", "VENDA_LIQUIDA_DATA", "var:vPesoMedioLiq",
     "VENDA_LIQUIDA_GERAL", "VENDA_LIQUIDA_UNI_GERAL_D", "VENDA_LIQUIDA_UNI_GERAL_L", "VENDA_LIQUIDA1",
     "avg:PRECO_MEDIO", "avg:PRECO_MEDIO|#,##0.000"},
    {"CUSTO", "CUSTO_GERAL_AGENTE", "CUSTO_GERAL_DATA", "", "CUSTO_GERAL", "CUSTO_UNI_D", "CUSTO_UNI_L",
     "CUSTO", "", ""},
    {"LUCRO_UNITARIO|#,##0.000", "LUCRO_UNITARIO_AGENTE", "LUCRO_UNITARIO_DATA", "var:vCustoTotalLiq",
     "LUCRO_UNITARIO_GERAL", "LUCRO_UNITARIO_D", "LUCRO_UNITARIO_L", "LUCRO_UNITARIO", "sum:LUCRO_UNITARIO",
     "sum:LUCRO_UNITARIO|#,##0.000"},
    {"LUCRO_TOTAL", "APURACAO_GERAL_AGENTE|#,##0.000", "LUCRO_TOTAL_DATA",
     "var:vMargemContrib\nvar:vPercMargemContrib|0.00 %", "sum:LUCRO_TOTAL", "LUCRO_TOTAL_D", "LUCRO_TOTAL_L",
     "LUCRO_TOTAL", "sum:LUCRO_TOTAL", "sum:LUCRO_TOTAL"},
    {"PERCENTUAL_LUCRO_TOTAL", "PERCENTUAL_LUCRO_TOTAL_AGENTE", "PERCENTUAL_LUCRO_TOTAL_DATA",
     "var:vPercLucroAnalitico", "PERCENTUAL_LUCRO_TOTAL_GERAL", "PERCENTUAL_LUCRO_TOTAL_GERAL_D",
     "PERCENTUAL_LUCRO_TOTAL_GERAL_L", "PERCENTUAL_LUCRO_TOTAL", "PERCENTUAL_LUCRO_TOTAL_GERAL",
     "PERCENTUAL_LUCRO_TOTAL_GERAL"},
};

// Turns the table on its side: the member pointer picks one field, and that field is collected
// from each entry. row(&Cells::total) gives "QUANTIDADE_GERAL_AGENTE", "PESO_GERAL_AGENTE" and so
// on, in column order.
std::vector<QString> row(const char* Cells::*which) {
  std::vector<QString> cells;
  for (const Cells& c : kCells) cells.push_back(QString::fromUtf8(c.*which));
  return cells;
}

// The product summary: one row per company and product of Q_ResumoProduto and its closing row.
const char* const kResumo[][2] = {
    {"QUANTIDADE|#,##0", "sum:QUANTIDADE|#,##0"},
    {"PESO", "sum:PESO|#,###0.000"},
    {"PRECO", ""},
    {"PRAZO_MEDIO|#,0.00;-#,0.00", ""},
    {"VENDA_BRUTA", "sum:VENDA_BRUTA|#,##0.000"},
    {"FRETE", "sum:FRETE|#,##0.000"},
    {"COMISSAO", "sum:COMISSAO|#,##0.000"},
    {"ICMS", "sum:ICMS|#,##0.000"},
    {"PIS_COFINS", "sum:PIS_COFINS|#,##0.000"},
    {"STIPI", "sum:STIPI|#,##0.000"},
    {"DESCONTO", "sum:DESCONTO|#,##0.000"},
    {"DESPESAS_ACESSORIAS", "sum:DESPESAS_ACESSORIAS|#,##0.000"},
    {"TOTAL_VENDA_LIQUIDA", "sum:VENDA_LIQUIDA|#,##0.000"},
    {"VENDA_LIQUIDA1", "avg:VENDA_LIQUIDA_GERAL|#,##0.000"},
    {"CUSTO", "CUSTO_GERAL|#,##0.000"},
    {"LUCRO_UNITARIO", "MEDIA_CUSTO|#,##0.000"},
    {"LUCRO_TOTAL", "sum:LUCRO_TOTAL|#,##0.000"},
    {"PERCENTUAL_LUCRO_TOTAL", "PERCENTUAL_LUCRO_TOTAL_GERAL"},
};

// which must be 0 for the product rows or 1 for the closing row; each entry holds just these two
// strings.
std::vector<QString> resumoRow(int which) {
  std::vector<QString> cells;
  for (const auto& c : kResumo) cells.push_back(QString::fromUtf8(c[which]));
  return cells;
}

double number(const data::Query& q, const char* column) { return q.asFloat(QString::fromLatin1(column)); }

// Sales of the billing date minus the returns moved on it (the footer of each date).
void netOfReturnsOfDate(SalesRun& run) {
  // Runs while the report is being generated, just before a date footer prints. It reads the
  // date's totals from the current sales row, takes off those of the returns filtered to that
  // date, and leaves the results in report variables for the "Total Líquido:" row.
  auto& w = run.statement();
  data::Query& sales = w.Q_Relatorio;
  data::Query& returns = w.Q_Devolucoes;
  // The returns moved on the billing date; generated again for the same date: keep what was set.
  if (!run.filtraDevolucoesDoDia(sales, returns, "data_movimento")) return;
  // With no returns that day the filtered query is empty and every value reads as 0.
  auto r = [&](const char* column) { return returns.isEmpty() ? 0.0 : number(returns, column); };
  // Reads the row the sales query stands on, so the query must not be moved before the values
  // below are taken.
  auto s = [&](const char* column) { return number(sales, column); };
  // The two sides use different columns: the sales carry the date's totals in the _DATA columns,
  // while the returns, already filtered to the date, are read from their plain _GERAL ones.
  const double bruta = s("VENDA_BRUTA_GERAL_DATA") - r("VENDA_BRUTA_GERAL");
  const double comissao = s("COMISSAO_GERAL_DATA") - r("COMISSAO_GERAL");
  const double frete = s("FRETE_GERAL_DATA") - r("FRETE_GERAL");
  const double icms = s("ICMS_GERAL_DATA") - r("ICMS_GERAL");
  const double pisCofins = s("PIS_COFINS_GERAL_DATA") - r("PIS_COFINS_GERAL");
  const double stipi = s("STIPI_GERAL_DATA") - r("STIPI_GERAL");
  // The prefix differs too: DESP_ on the sales side, DESPESAS_ on the returns side.
  const double despesas = s("DESP_ACESSORIAS_GERAL_DATA") - r("DESPESAS_ACESSORIAS_GERAL");
  // Taken from the sales alone; no returns are subtracted from the discount.
  const double bonificacao = s("DESCONTO_GERAL_DATA");
  const double custo = s("CUSTO_TOTAL_GERAL_DATA") - r("CUSTO_TOTAL_GERAL");
  // Everything is derived from values already net of returns. With a gross of 1000, deductions
  // adding up to 200 and a cost of 600, the net sale is 800, the margin 200 and the percentage 200
  // / 1000 * 100 = 20.
  const double liquida = bruta - (comissao + frete + icms + pisCofins + stipi + despesas + bonificacao);
  const double margem = liquida - custo;
  const double percentual = quotient(margem, bruta) * 100;
  report::Report& rep = run.report();
  // The names from here on must match the "var:" cells of the liquido field in kCells.
  rep.setVariable(QStringLiteral("vQtdeLiquida"), s("QUANTIDADE_GERAL_DATA") - r("QUANTIDADE_GERAL"));
  rep.setVariable(QStringLiteral("vPesoLiquido"), s("PESO_GERAL_DATA") - r("PESO_GERAL"));
  rep.setVariable(QStringLiteral("vPesoMedioLiq"), s("PESO_MEDIO_GERAL_DATA") - r("PESO_MEDIO_GERAL"));
  rep.setVariable(QStringLiteral("vVendaBrutaLiq"), bruta);
  rep.setVariable(QStringLiteral("vComissaoLiquida"), comissao);
  rep.setVariable(QStringLiteral("vIcmsLiquido"), icms);
  rep.setVariable(QStringLiteral("vPisCofinsLiq"), pisCofins);
  rep.setVariable(QStringLiteral("vSTIPILiq"), stipi);
  rep.setVariable(QStringLiteral("vCustoTotalLiq"), custo);
  rep.setVariable(QStringLiteral("vBonificacao"), bonificacao);
  rep.setVariable(QStringLiteral("vDespesasAcessorias"), despesas);
  rep.setVariable(QStringLiteral("vFreteLiquido"), frete);
  rep.setVariable(QStringLiteral("vVendaLiquida"), liquida);
  rep.setVariable(QStringLiteral("vMargemContrib"), margem);
  // The same percentage goes out under two names because two cells print it: this one under the
  // margin in the LUCRO_TOTAL column, the next in the column of PERCENTUAL_LUCRO_TOTAL.
  rep.setVariable(QStringLiteral("vPercMargemContrib"), percentual);
  rep.setVariable(QStringLiteral("vPercLucroAnalitico"), percentual);
  // Leaves the returns at their first row for the sub-report in the same footer, which lists them
  // next.
  returns.first();
}

// The queries of the summary, opened once per print before generation.
void openPeriodQueries(SalesRun& run) {
  auto& w = run.statement();
  // Without sales there are no totals to bind and no last row to take the unit from, so neither
  // period query is opened here.
  if (w.Q_Relatorio.isEmpty()) return;
  // Q_Total takes the sales totals (the freight too) besides the request's filters, and reads its
  // unit values by the unit of the row "Total Vendas Período:" prints from, the last one.
  common::bindTotaisVendas(w.Q_Total, w.Q_Relatorio, {"FRETE_GERAL"});
  // Remembers the position because last() moves the cursor of the very query the report body runs
  // over; moveTo puts it back before generation starts.
  const int row = w.Q_Relatorio.recNo();
  w.Q_Relatorio.last();
  // Has to be set before PreparaConsulta opens Q_Total, like the totals bound above.
  w.Q_Total.setString(QStringLiteral("UNIDADE_V"), w.Q_Relatorio.asString(QStringLiteral("UNIDADE")));
  w.Q_Relatorio.moveTo(row);
  w.PreparaConsulta(w.Q_Total, run.request());
  // Comes after Q_Relatorio has been opened for the same request, the order in which
  // SharedItemPass can hand out the summary it kept instead of reading the items again.
  w.PreparaConsulta(w.Q_ResumoProduto, run.request());
}

}  // namespace

// Describes the whole report before generation: page bands, the two nested groups, the detail row,
// the footers and the summary with its sub-reports. Bands hold only column and variable names at
// this point; the one calculation left for printing time is the net of each date, hooked to the
// date footer.
void buildResultadoVenda(SalesRun& run) {
  auto& w = run.statement();
  report::Report& r = run.report();
  const ColumnTable table =
      ColumnTable::fitted(salesColumns(Headings::Analitico), run.report().page.printableWidth());
  // The returns have their own set of headings but are fitted to the same printable width as the
  // sales. Both tables are used side by side below, so rows and headings must come from the same
  // one.
  const ColumnTable returnsTable =
      ColumnTable::fitted(salesColumns(Headings::Devolucoes), run.report().page.printableWidth());
  const double width = table.width();
  constexpr double kLine = ColumnTable::kLineHeight;
  // No headings in the page header: this layout repeats them in the header of each break group.
  run.addPageBands(nullptr);

  report::Section& body = r.body;
  body.dataSet = run.dataSet(w.Q_Relatorio);
  // The order of these calls sets the nesting: the date is the outer group and the break the inner
  // one, so a date's footer follows the totals of its last break.
  body.addGroup(QStringLiteral("DataFaturamento"), QStringLiteral("DATA_FATURAMENTO"));
  body.addGroup(QStringLiteral("Quebra"), QStringLiteral("CODIGO_QUEBRA"));
  // Fetched by name once both groups exist, so the references don't depend on what adding a second
  // group does to the first.
  report::Group& date = body.group(QStringLiteral("DataFaturamento"));
  report::Group& quebra = body.group(QStringLiteral("Quebra"));

  date.header.name = QStringLiteral("ppGroupHeaderBand2");
  date.header.height = 5.5;
  date.header.add(Element::rectangle({0, 0.5, width, 4.5}));
  date.header.add(Element::label({1, 1, 30, 4}, QStringLiteral("Data Faturamento:")).withFont(groupFont()));
  date.header.add(Element::field({31, 1, 30, 4}, QStringLiteral("DATA_FATURAMENTO")).withFont(groupFont()));

  quebra.header.name = QStringLiteral("ppGroupHeaderBand1");
  quebra.header.add(
      Element::field({0, 0.5, width, 4}, QStringLiteral("DESCRICAO_GRUPO_QUEBRA")).withFont(groupFont()));
  // The headings start at 4.5, where the group's description ends (0.5 + 4), and the band grows by
  // the height they report.
  quebra.header.height = 4.5 + table.addHeadings(quebra.header, 4.5);

  body.detail.name = QStringLiteral("ppDetailBand1");
  body.detail.height = kLine;
  table.addProduct(body.detail, 0);
  table.addRow(body.detail, 0, {}, row(&Cells::detail), numberFont());

  quebra.footer.name = QStringLiteral("ppGroupFooterBand1");
  quebra.footer.height = kLine + 1;
  table.addRow(quebra.footer, 0.5, QStringLiteral("Total:"), row(&Cells::total), totalFont());

  // The date footer: the date's totals, its returns (the sub-report grows the band) and the net.
  report::Band& dateFooter = date.footer;
  dateFooter.name = QStringLiteral("ppGroupFooterBand2");
  table.addRow(dateFooter, 0.5, QStringLiteral("Total Data:"), row(&Cells::totalData), totalFont());
  report::DataSet* returns = run.dataSet(w.Q_Devolucoes);
  // The sub-report is placed at 4 with a nominal height of 0.5 and takes its real height from the
  // returns it prints. Its nominal end, 4.5, is where the "Total Líquido:" row starts.
  report::Section& section =
      *dateFooter.addSubReport(QStringLiteral("ppSubReportDevolucoes"), 0, 4, 0.5).section;
  section.dataSet = returns;
  section.title.height = 5.5;
  section.title.add(common::captionBar(0.5, width, common::kDevolucoesBonificacoes));
  report::Group& tipo = section.addGroup(QStringLiteral("Tipo"), QStringLiteral("DESCRICAO_TIPO"));
  const double headings = returnsTable.addHeadings(tipo.header, 0.5, {kPrazoMedio, kDesconto});
  tipo.header.add(Element::field({0, headings + 0.5, width, 3.5}, QStringLiteral("DESCRICAO_TIPO"))
                      .withFont(totalFont()));
  // The gap of 0.5, the headings, and the 3.5 of the kind's description below them.
  tipo.header.height = headings + 4;
  section.detail.height = kLine;
  returnsTable.addProduct(section.detail, 0);
  returnsTable.addRow(section.detail, 0, {}, row(&Cells::devDetail), numberFont());
  tipo.footer.height = kLine + 0.5;
  // Receives the returns data set and the group's name because its "sum:" cells have to cover one
  // kind only.
  addKindFooter(returnsTable, tipo.footer, 0, row(&Cells::devTipo), returns, tipo.name);
  section.summary.height = kLine + 1;
  returnsTable.addRow(section.summary, 0.5, QStringLiteral("Total Devoluções/Bonificações:"),
                      row(&Cells::devTotal), totalFont());
  table.addRow(dateFooter, 4.5, QStringLiteral("Total Líquido:"), row(&Cells::liquido), totalFont());
  // Two lines are reserved for the net row because its LUCRO_TOTAL cell stacks the margin and its
  // percentage; with one, the percentage would fall outside the band.
  dateFooter.height = 4.5 + 2 * kLine + 0.5;
  // Hidden without date grouping: then there is no date to net, and the returns stay unfiltered.
  dateFooter.beforePrint = [&run](report::Band& band) {
    // The callback holds run by reference and is called during generation, so run has to live
    // until that ends.
    if (band.visible) netOfReturnsOfDate(run);
  };

  // The summary: period sales, returns and net (Q_Total), and the product summary.
  report::Band& summary = body.summary;
  summary.name = QStringLiteral("ppSummaryBand1");
  // Passed to the second and third period rows only. The first has no data set argument and prints
  // from the sales query of the body.
  report::DataSet* total = run.dataSet(w.Q_Total);
  table.addRow(summary, 1, QString::fromUtf8("Total Vendas Período:"), row(&Cells::vendasPeriodo),
               totalFont());
  table.addRow(summary, 1 + kLine, QString::fromUtf8("Total Dev./Bonificações Período:"),
               row(&Cells::devPeriodo), totalFont(), total);
  table.addRow(summary, 1 + 2 * kLine, QString::fromUtf8("Total Líquido Período:"), row(&Cells::liqPeriodo),
               totalFont(), total);
  // Starts one unit below the third period row: the rows take 1 + 3 lines, and the sub-report
  // begins at 2 + 3 lines.
  report::Section& resumo =
      *summary.addSubReport(QStringLiteral("ppSubReportResumo"), 0, 2 + 3 * kLine, 0.5).section;
  resumo.dataSet = run.dataSet(w.Q_ResumoProduto);
  resumo.title.add(common::captionBar(0.5, width, QStringLiteral("Resumo por Produto")));
  // The caption bar takes the first 5.5, and the headings go directly below it.
  resumo.title.height = 5.5 + table.addHeadings(resumo.title, 5.5);
  resumo.detail.height = kLine;
  table.addProduct(resumo.detail, 0);
  // Uses the sales table rather than a table of its own, so the product rows line up with the
  // columns of the pages before.
  table.addRow(resumo.detail, 0, {}, resumoRow(0), numberFont());
  resumo.summary.height = kLine + 1;
  table.addRow(resumo.summary, 0.5, QStringLiteral("Total Produtos"), resumoRow(1), totalFont());
  // The nominal end of the sub-report, 2 + 3 lines + 0.5; the product rows come on top of this
  // when it prints.
  summary.height = 2.5 + 3 * kLine;
  openPeriodQueries(run);

  // Date bands only when the statement is grouped by billing date.
  const bool porData = run.request().agruparData;
  // Only the bands are switched off; the date group itself stays in the body. The callback above
  // therefore still has to test the footer's visibility.
  date.header.visible = porData;
  date.footer.visible = porData;
}

}  // namespace statements::sales::layouts

// The synthetic sales layouts: one row per product (PPR_ResultadoVendaSintetico) or per customer
// and product (PPR_ResultadoVendaSinteticoCliente), then the period's returns and the net result.
#include "data/Query.h"
#include "statements/common/PageBands.h"
#include "statements/sales/layouts/SalesRun.h"
#include "statements/sales/layouts/StatementColumns.h"

#include <array>

namespace statements::sales::layouts {

namespace {

using report::Element;
using Window = SalesStatement;

// Rows of the synthetic layout, one line per number column (cell notation of ColumnTable).
enum SinteticoRow { sDetail, sGeral, sLiquido, sDevDetail, sDevTipo, sDevTotal, kSinteticoRows };
// The outer index is the column and the inner one a SinteticoRow, so the six strings of an entry
// must follow the order of the enum. A shorter entry would still compile and leave its last cells
// null.
const char* const kSintetico[][kSinteticoRows] = {
    {"QUANTIDADE", "QUANTIDADE_GERAL", "var:vQtdeSint", "QUANTIDADE", "sum:QUANTIDADE", "QUANTIDADE_GERAL"},
    {"PESO", "PESO_GERAL", "var:vPesoSint", "PESO", "sum:PESO", "PESO_GERAL"},
    {"PRECO", "PRECO_GERAL", "", "PRECO", "PRECO_DESC_TIPO", "PRECO_GERAL"},
    {"PRAZO_MEDIO", "PRAZO_MEDIO_GERAL", "", "", "", ""},
    {"VENDA_BRUTA", "VENDA_BRUTA_GERAL", "var:vVendaBrutaSint", "VENDA_BRUTA", "sum:VENDA_BRUTA",
     "VENDA_BRUTA_GERAL"},
    {"FRETE", "FRETE_GERAL", "var:vValorFreteLiquidoSint", "FRETE", "sum:FRETE", "FRETE_GERAL"},
    {"COMISSAO", "COMISSAO_GERAL", "var:vComissaoSint", "COMISSAO", "sum:COMISSAO", "COMISSAO_GERAL"},
    {"ICMS", "ICMS_GERAL", "var:vIcmsSint", "ICMS", "sum:ICMS", "ICMS_GERAL"},
    {"PIS_COFINS", "PIS_COFINS_GERAL", "var:vPisCofinsSint", "PIS_COFINS", "sum:PIS_COFINS",
     "PIS_COFINS_GERAL"},
    {"STIPI", "STIPI_GERAL", "var:vSTIPISint", "STIPI", "sum:STIPI", "STIPI_GERAL"},
    {"DESCONTO", "DESCONTO_GERAL", "var:vBonificacaoSint", "", "", "BONIFICACAO|#,0.00;-#,0.00"},
    {"DESPESAS_ACESSORIAS", "DESP_ACESSORIAS_GERAL", "var:vDespesasAcessoriasSint", "DESPESAS_ACESSORIAS",
     "sum:DESPESAS_ACESSORIAS", "DESPESAS_ACESSORIAS_GERAL"},
    {"TOTAL_VENDA_LIQUIDA", "TOTAL_VENDA_LIQUIDA_GERAL", "var:vVendaLiqSint", "TOTAL_VENDA_LIQUIDA",
     "sum:VENDA_LIQUIDA", "TOTAL_VENDA_LIQUIDA_GERAL"},
    {"VENDA_LIQUIDA1", "VENDA_LIQUIDA_GERAL", "var:vVendaLiquidaUniSint", "VENDA_LIQUIDA1",
     "VENDA_LIQUIDA_UNIT_TIPO", "VENDA_LIQUIDA_UNIT_GERAL"},
    {"CUSTO", "CUSTO_GERAL", "var:vCustoUniSint", "CUSTO", "CUSTO_TOTAL_DESC_TIPO", "CUSTO_TOTAL_GERAL1"},
    {"APURACAO_UNITARIO", "APURACAO_UNITARIO_GERAL", "var:vCustoSint", "APURACAO_UNITARIO",
     "APURACAO_UNITARIO_DESC_TIPO", "APURACAO_UNITARIO_GERAL"},
    {"APURACAO", "APURACAO_GERAL", "var:vMargemContribSint\nvar:vPercMargemContribSint|0.00 %", "APURACAO",
     "sum:APURACAO", "APURACAO_GERAL"},
    {"PERCENTUAL_LUCRO", "PERCENTUAL_LUCRO_GERAL", "var:vPercentualLucro", "PERCENTUAL_LUCRO",
     "PERCENTUAL_LUCRO_TIPO", "PERCENTUAL_LUCRO_GERAL"},
};

// Rows of the by-customer layout.
enum ClienteRow {
  // The values are indexes into each entry of kCliente. They differ from those of SinteticoRow for
  // the same kind of row: the grand total is 2 here and 1 there, so the two enums can't stand in
  // for each other.
  cDetail,
  cCliente,
  cGeral,
  cLiquido,
  cDevDetail,
  cDevTipo,
  cDevCliente,
  cDevTotal,
  // Has to stay last: its value, 8, is the number of strings in each entry of kCliente.
  kClienteRows
};
// Same columns in the same order as kSintetico, with two more rows for the customer totals of
// sales and returns. Here the APURACAO cells of the customer, grand total and net rows stack a
// percentage under the amount, which is why those rows get two lines in build.
const char* const kCliente[][kClienteRows] = {
    {"QUANTIDADE", "QUANTIDADE_CLIENTE", "QUANTIDADE_GERAL", "var:vQtdeSintCli", "QUANTIDADE",
     "sum:QUANTIDADE", "sum:QUANTIDADE", "QUANTIDADE_GERAL"},
    {"PESO", "PESO_CLIENTE", "PESO_GERAL", "var:vPesoSintCli", "PESO", "sum:PESO", "sum:PESO", "PESO_GERAL"},
    {"PRECO", "PRECO_CLIENTE", "PRECO_GERAL", "", "PRECO", "PRECO_DESC_TIPO", "PRECO_CLIENTE", "PRECO_GERAL"},
    {"PRAZO_MEDIO", "PRAZO_MEDIO_GERAL_CLIENTE", "PRAZO_MEDIO_GERAL", "", "", "", "", ""},
    {"VENDA_BRUTA", "VENDA_BRUTA_CLIENTE", "VENDA_BRUTA_GERAL", "var:vVendaBrutaSintCli", "VENDA_BRUTA",
     "sum:VENDA_BRUTA", "sum:VENDA_BRUTA", "VENDA_BRUTA_GERAL"},
    {"FRETE", "FRETE_CLIENTE", "FRETE_GERAL", "var:vValorFreteSintCli", "FRETE", "sum:FRETE", "sum:FRETE",
     "FRETE_GERAL"},
    {"COMISSAO", "COMISSAO_CLIENTE", "COMISSAO_GERAL", "var:vComissaoSintCli", "COMISSAO", "sum:COMISSAO",
     "sum:COMISSAO", "COMISSAO_GERAL"},
    {"ICMS", "ICMS_CLIENTE", "ICMS_GERAL", "var:vIcmsSintCli", "ICMS", "sum:ICMS", "sum:ICMS", "ICMS_GERAL"},
    {"PIS_COFINS", "PIS_COFINS_CLIENTE", "PIS_COFINS_GERAL", "var:vPisCofinsSintCli", "PIS_COFINS",
     "sum:PIS_COFINS", "sum:PIS_COFINS", "PIS_COFINS_GERAL"},
    {"STIPI", "STIPI_CLIENTE", "STIPI_GERAL", "var:vSTIPISintCli", "STIPI", "sum:STIPI", "sum:STIPI",
     "STIPI_GERAL"},
    {"DESCONTO|#,0.00;-#,0.00", "DESCONTO_CLIENTE|#,0.00;-#,0.00", "DESCONTO_GERAL|#,0.00;-#,0.00",
     "var:vBonificacaoSintCli|#,0.00;-#,0.00", "", "", "", ""},
    {"DESPESAS_ACESSORIAS|#,0.00;-#,0.00", "DESPESAS_ACESSORIAS_CLIENTE|#,0.00;-#,0.00",
     "DESPESAS_ACESSORIAS_GERAL|#,0.00;-#,0.00", "var:vDespAcessoriasSintCli|#,0.00;-#,0.00",
     "DESPESAS_ACESSORIAS", "sum:DESPESAS_ACESSORIAS", "sum:DESPESAS_ACESSORIAS",
     "DESPESAS_ACESSORIAS_GERAL"},
    {"TOTAL_VENDA_LIQUIDA", "TOTAL_VENDA_LIQUIDA_CLIENTE", "TOTAL_VENDA_LIQUIDA_GERAL",
     "var:vVendaLiqSintCli", "TOTAL_VENDA_LIQUIDA", "sum:VENDA_LIQUIDA", "sum:VENDA_LIQUIDA",
     "TOTAL_VENDA_LIQUIDA_GERAL"},
    {"VENDA_LIQUIDA1", "VENDA_LIQUIDA_UNIT_CLIENTE", "VENDA_LIQUIDA_UNIT_GERAL",
     "var:vVendaLinquidaUniSintCli", "VENDA_LIQUIDA1", "VENDA_LIQUIDA_UNIT_TIPO",
     "VENDA_LIQUIDA_UNIT_CLIENTE", "VENDA_LIQUIDA_UNIT_GERAL"},
    {"CUSTO", "CUSTO_CLIENTE", "CUSTO_GERAL", "var:vCustoUniSintCli", "CUSTO", "CUSTO_TOTAL_DESC_TIPO",
     "CUSTO_TOTAL_CLIENTE", "CUSTO_TOTAL_GERAL1"},
    {"APURACAO_UNITARIO", "APURACAO_UNITARIO_CLIENTE", "APURACAO_UNITARIO_GERAL", "var:vCustoSintCli",
     "APURACAO_UNITARIO", "APURACAO_UNITARIO_DESC_TIPO", "APURACAO_UNITARIO_CLIENTE",
     "APURACAO_UNITARIO_GERAL"},
    {"APURACAO", "APURACAO_CLIENTE\nPERC_MARGEM_CLIENTE|0.00 %", "APURACAO_GERAL\nPERC_MARGEM|0.00 %",
     "var:vMargemContribSintCli\nvar:vPercMargemContribSintCli|0.00 %", "APURACAO", "APURACAO_DESC_TIPO",
     "APURACAO_CLIENTE", "APURACAO_GERAL"},
    {"PERCENTUAL_LUCRO", "PERCENTUAL_LUCRO_CLIENTE", "PERCENTUAL_LUCRO_GERAL", "var:vPercLucro",
     "PERCENTUAL_LUCRO", "PERCENTUAL_LUCRO_TIPO", "PERCENTUAL_LUCRO_CLIENTE", "PERCENTUAL_LUCRO_GERAL"},
};

// N follows the table's number of rows, but the 18 columns are fixed in the signature: adding a
// column to just one table stops the calls from compiling. row(kSintetico, sGeral) collects the
// second string of each entry: "QUANTIDADE_GERAL", "PESO_GERAL" and so on.
template <size_t N>
std::vector<QString> row(const char* const (&table)[18][N], size_t which) {
  std::vector<QString> cells;
  for (const auto& column : table) cells.push_back(QString::fromUtf8(column[which]));
  return cells;
}

// The variables of the "Total Líquido:" row, by layout.
struct NetVariables {
  // The names must equal the "var:" cells in the net row of the same layout's table. Nothing but
  // the text ties them together, so a mismatch doesn't show up when compiling.
  const char* qtde;
  const char* peso;
  const char* bruta;
  const char* frete;
  const char* comissao;
  const char* icms;
  const char* pisCofins;
  const char* stipi;
  const char* bonificacao;
  const char* despesas;
  const char* liquida;
  const char* liquidaUnitaria;
  const char* custoUnitario;
  // Receives the net unit value minus the unit cost. Both layouts bind it to a variable with Custo
  // in its name, vCustoSint and vCustoSintCli, so go by the field and not by the name.
  const char* lucroUnitario;
  const char* margem;
  // Gets the same number as percentualLucro; the margin cell and the last column each read a
  // variable of their own.
  const char* percentualMargem;
  const char* percentualLucro;
  const char* salesDespesas;  // the sales query's column of accessory expenses
};

// Filled by position, and each field has the same type, so two names swapped here would compile
// and print under each other's column.
const NetVariables kSinteticoNet = {"vQtdeSint",          "vPesoSint",
                                    "vVendaBrutaSint",    "vValorFreteLiquidoSint",
                                    "vComissaoSint",      "vIcmsSint",
                                    "vPisCofinsSint",     "vSTIPISint",
                                    "vBonificacaoSint",   "vDespesasAcessoriasSint",
                                    "vVendaLiqSint",      "vVendaLiquidaUniSint",
                                    "vCustoUniSint",      "vCustoSint",
                                    "vMargemContribSint", "vPercMargemContribSint",
                                    "vPercentualLucro",   "DESP_ACESSORIAS_GERAL"};

// The spelling vVendaLinquidaUniSintCli is also the one used in kCliente; correcting it in one
// place alone would break the link. The last entry differs from the other layout's because the two
// sales queries name that column differently.
const NetVariables kClienteNet = {"vQtdeSintCli",
                                  "vPesoSintCli",
                                  "vVendaBrutaSintCli",
                                  "vValorFreteSintCli",
                                  "vComissaoSintCli",
                                  "vIcmsSintCli",
                                  "vPisCofinsSintCli",
                                  "vSTIPISintCli",
                                  "vBonificacaoSintCli",
                                  "vDespAcessoriasSintCli",
                                  "vVendaLiqSintCli",
                                  "vVendaLinquidaUniSintCli",
                                  "vCustoUniSintCli",
                                  "vCustoSintCli",
                                  "vMargemContribSintCli",
                                  "vPercMargemContribSintCli",
                                  "vPercLucro",
                                  "DESPESAS_ACESSORIAS_GERAL"};

// Sales of the period minus its returns, before the summary.
void netOfReturnsOfPeriod(SalesRun& run, data::Query& sales, data::Query& returns, const NetVariables& v) {
  // Every returns row carries the grand totals (the first is read: the section printed before
  // leaves the query at its end); no returns read as 0.
  returns.first();
  // Takes the grand totals from the row the sales query stands on; unlike r below, it makes no
  // check for an empty query.
  auto s = [&](const char* column) { return sales.asFloat(QString::fromLatin1(column)); };
  auto r = [&](const char* column) {
    return returns.isEmpty() ? 0.0 : returns.asFloat(QString::fromLatin1(column));
  };
  // Kept in a variable because it is also the divisor of both unit values below.
  const double peso = s("PESO_GERAL") - r("PESO_GERAL");
  const double bruta = s("VENDA_BRUTA_GERAL") - r("VENDA_BRUTA_GERAL");
  const double comissao = s("COMISSAO_GERAL") - r("COMISSAO_GERAL");
  const double icms = s("ICMS_GERAL") - r("ICMS_GERAL");
  const double pisCofins = s("PIS_COFINS_GERAL") - r("PIS_COFINS_GERAL");
  const double stipi = s("STIPI_GERAL") - r("STIPI_GERAL");
  const double frete = s("FRETE_GERAL");  // the returns' freight stays in
  // Like the freight, taken from the sales without subtracting returns.
  const double bonificacao = s("DESCONTO_GERAL");
  const double despesas = s(v.salesDespesas) - r("DESPESAS_ACESSORIAS_GERAL");
  // Per kilogram; with as much weight returned as sold there is no unit value: 0.
  const double liquidaUnitaria =
      quotient(s("TOTAL_VENDA_LIQUIDA_GERAL") - r("TOTAL_VENDA_LIQUIDA_GERAL"), peso);
  // With a cost of 1200 sold and 200 returned over a net weight of 200, the unit cost is 1000 /
  // 200 = 5. If the net unit value is 8, lucroUnitario becomes 3.
  const double custoUnitario = quotient(s("CUSTO_TOTAL_GERAL") - r("CUSTO_TOTAL_GERAL"), peso);
  // Comes from the queries' own APURACAO_GERAL totals, whereas the analytic layout works out its
  // margin as net sale minus cost.
  const double margem = s("APURACAO_GERAL") - r("APURACAO_GERAL");
  // A margin or gross of 0 gives 0, which also keeps the division from a zero divisor. A margin of
  // 200 on a gross of 1000 gives 20, and a margin of -50 gives -5.
  const double percentual = margem != 0 && bruta != 0 ? margem / bruta * 100 : 0;
  report::Report& rep = run.report();
  // The names come from v, so one function serves both layouts. The last value set, liquida, is
  // the net gross less seven deductions: a gross of 1000 with deductions adding up to 200 leaves
  // 800.
  auto set = [&](const char* name, double value) { rep.setVariable(QString::fromLatin1(name), value); };
  set(v.qtde, s("QUANTIDADE_GERAL") - r("QUANTIDADE_GERAL"));
  set(v.peso, peso);
  set(v.bruta, bruta);
  set(v.comissao, comissao);
  set(v.icms, icms);
  set(v.pisCofins, pisCofins);
  set(v.stipi, stipi);
  set(v.frete, frete);
  set(v.liquidaUnitaria, liquidaUnitaria);
  set(v.custoUnitario, custoUnitario);
  set(v.lucroUnitario, liquidaUnitaria - custoUnitario);
  set(v.bonificacao, bonificacao);
  set(v.despesas, despesas);
  set(v.margem, margem);
  set(v.percentualMargem, percentual);
  set(v.percentualLucro, percentual);
  set(v.liquida, bruta - (comissao + frete + icms + pisCofins + stipi + despesas + bonificacao));
}

// Header "Cliente:" and the customer of the dataset's current row.
void addCustomerHeader(report::Band& header, double width) {
  // The gap of 0.5 plus the text's 3.5. Callers may rely on the header being complete, as they set
  // no height of their own.
  header.height = 4;
  header.add(Element::label({0, 0.5, 14, 3.5}, QStringLiteral("Cliente:")).withFont(totalFont()));
  header.add(
      Element::field({14, 0.5, width - 14, 3.5}, QStringLiteral("DESCRICAO_CLIENTE")).withFont(totalFont()));
}

// What sets the two synthetic layouts apart; build does the rest for both. The queries are member
// pointers, so a kind can be written down without a window and is applied to the run's statement
// later.
struct SyntheticKind {
  data::Query Window::*sales;
  data::Query Window::*returns;
  // Points at one of the constants above, which outlive the kind itself; the summary's callback
  // keeps this pointer after build has returned.
  const NetVariables* net;
  // Selects the cell table and adds the customer groups. It has to agree with net, since the net
  // row of each table names the variables of its own layout.
  bool porCliente;
};

// Sets up the body, the grand total, the returns sub-report and the net row, then opens the
// returns query. The net values are worked out only when the summary is about to print, through
// its beforePrint callback.
void build(SalesRun& run, const SyntheticKind& kind) {
  auto& w = run.statement();
  report::Report& r = run.report();
  const ColumnTable table =
      ColumnTable::fitted(salesColumns(Headings::Sintetico), run.report().page.printableWidth());
  const ColumnTable returnsTable =
      ColumnTable::fitted(salesColumns(Headings::Devolucoes), run.report().page.printableWidth());
  const double width = table.width();
  constexpr double kLine = ColumnTable::kLineHeight;
  // With one run of rows and no break headers, the headings go into the page header and so repeat
  // on each page.
  run.addPageBands(&table);
  data::Query& sales = w.*kind.sales;
  data::Query& returnsQuery = w.*kind.returns;

  // Takes the row in both numberings because the enums give it different indexes; only the one
  // that fits the layout is used.
  auto rowOf = [&](SinteticoRow s, ClienteRow c) {
    return kind.porCliente ? row(kCliente, c) : row(kSintetico, s);
  };

  report::Section& body = r.body;
  body.dataSet = run.dataSet(sales);
  body.detail.height = kLine;
  table.addProduct(body.detail, 0);
  table.addRow(body.detail, 0, {}, rowOf(sDetail, cDetail), numberFont());
  // The customer group exists only in this layout; the other prints its products without any
  // group.
  if (kind.porCliente) {
    report::Group& cliente = body.addGroup(QStringLiteral("Cliente"), QStringLiteral("DESCRICAO_CLIENTE"));
    addCustomerHeader(cliente.header, width);
    // Two lines, because the customer's margin cell has its percentage below it.
    cliente.footer.height = 2 * kLine + 0.5;
    table.addRow(cliente.footer, 0.5, QStringLiteral("Total Cliente:"), row(kCliente, cCliente), totalFont());
  }

  report::Band& summary = body.summary;
  summary.name = kind.porCliente ? QStringLiteral("ppSummaryBand4") : QStringLiteral("ppSummaryBand3");
  table.addRow(summary, 1, QStringLiteral("Total Geral:"), rowOf(sGeral, cGeral), totalFont());
  report::DataSet* returns = run.dataSet(returnsQuery);
  // Below the "Total Geral:" row, which starts at 1 and gets two lines for the stacked percentage
  // of the by-customer table. The other layout keeps the same spacing.
  const double sectionTop = 1 + 2 * kLine + 0.5;
  report::Section& section =
      *summary.addSubReport(QStringLiteral("ppSubReportDevolucoes"), 0, sectionTop, 0.5).section;
  section.dataSet = returns;
  section.title.add(common::captionBar(0.5, width, common::kDevolucoesBonificacoes));
  // The headings stand once at the top of the returns section, below the caption bar; the analytic
  // layout repeats them for each kind instead.
  section.title.height = 5.5 + returnsTable.addHeadings(section.title, 5.5, {kPrazoMedio, kDesconto});
  report::Group& tipo = section.addGroup(QStringLiteral("Tipo"), QStringLiteral("DESCRICAO_TIPO"));
  tipo.header.height = 4;
  tipo.header.add(
      Element::field({0, 0.5, width, 3.5}, QStringLiteral("DESCRICAO_TIPO")).withFont(totalFont()));
  tipo.footer.height = kLine + 0.5;
  // Finishes with the tipo reference before the customer group is added to the same section, so it
  // isn't used once the section's groups have changed.
  addKindFooter(returnsTable, tipo.footer, 0, rowOf(sDevTipo, cDevTipo), returns, tipo.name);
  if (kind.porCliente) {
    // Added after Tipo and therefore nested inside it: a customer with two kinds of returns
    // appears under each, with a total for each.
    report::Group& cliente =
        section.addGroup(QStringLiteral("ClienteDevolucao"), QStringLiteral("DESCRICAO_CLIENTE"));
    addCustomerHeader(cliente.header, width);
    cliente.footer.height = kLine + 0.5;
    // The group's name limits the "sum:" cells to one customer; the kind's footer uses the same
    // cell texts for a wider range. The null data set leaves the row on the section's own.
    returnsTable.addRow(cliente.footer, 0, QStringLiteral("Total Cliente:"), row(kCliente, cDevCliente),
                        totalFont(), nullptr, cliente.name);
  }
  section.detail.height = kLine;
  returnsTable.addProduct(section.detail, 0);
  returnsTable.addRow(section.detail, 0, {}, rowOf(sDevDetail, cDevDetail), numberFont());
  section.summary.height = kLine + 1;
  returnsTable.addRow(section.summary, 0.5, QStringLiteral("Total Devoluções/Bonificações:"),
                      rowOf(sDevTotal, cDevTotal), totalFont());
  // Starts 0.5 below the nominal end of the sub-report, sectionTop + 0.5, so that it comes after
  // the returns.
  table.addRow(summary, sectionTop + 1, QStringLiteral("Total Líquido:"), rowOf(sLiquido, cLiquido),
               totalFont());
  // Again two lines for the net row, whose margin cell carries the percentage in both layouts.
  summary.height = sectionTop + 1 + 2 * kLine + 0.5;
  // Refers to the run and to two queries owned by its statement, so both must last until
  // generation ends. The tables and kind are gone by then and must not be captured by reference.
  summary.beforePrint = [&run, &sales, &returnsQuery, net = kind.net](report::Band&) {
    netOfReturnsOfPeriod(run, sales, returnsQuery, *net);
  };
  // The period's returns for the summary, opened once per print before generation.
  w.PreparaConsulta(returnsQuery, run.request());
}

}  // namespace

// Pairs the plain queries with kSinteticoNet; false leaves out the customer groups and selects
// kSintetico.
void buildResultadoVendaSintetico(SalesRun& run) {
  build(run, {&Window::Q_RelatorioSintetico, &Window::Q_DevolucaoSintetico, &kSinteticoNet, false});
}

// Pairs the by-customer queries with kClienteNet; true selects kCliente, whose net cells use
// exactly those names.
void buildResultadoVendaSinteticoCliente(SalesRun& run) {
  build(run,
        {&Window::Q_RelatorioSinteticoCliente, &Window::Q_DevolucaoSinteticoCliente, &kClienteNet, true});
}

}  // namespace statements::sales::layouts

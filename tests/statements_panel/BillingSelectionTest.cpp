/*
 * Drives the billing statement window through its own fields and buttons and checks what reaches
 * the database, the message seam and the print step. Requests mostly go through one route: fields
 * are filled, B_Visualiza or B_Imprime is clicked, and the test reads the recorded messages, the
 * IN-clause rows, the queries and the recorded layouts. Tests about binding swap the statements
 * for an echo of their parameters, while tests about data insert invoices and run the real
 * statements. The records of messages and prints keep growing, so a test clears them before it
 * counts. The last suite runs both windows of the statement with just the preview call replaced.
 */
#include "PanelDb.h"
#include "RecordingLookups.h"
#include "data/Formats.h"
#include "data/Helpers.h"
#include "forms/TNumEdit.h"
#include "statements/billing/BillingQueries.h"
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamento.h"
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamentoTessal.h"
#include "statements/billing/layouts/BillingRun.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"
#include "support/NamedChild.h"
#include "support/ScriptedInteraction.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using statements::billing::BillingEdition;
using statements::billing::BillingQuery;
using statements::panel::FieldId;
using W = TF_RDemonstrativoResultadoVendaFaturamento;
using Layout = W::Layout;
using Output = W::Output;

// The billing statement window with its printing recorded instead of done.
class BillingWindow : public W {
 public:
  struct Printed {
    Layout layout;
    Output output;
  };
  // Grows by one entry per request that gets as far as printing, so its size tells a request that
  // went through from one that was stopped. Nothing here empties it; a loop that counts entries
  // has to clear it between requests.
  std::vector<Printed> printed;

  // Runs after the checks and queries have chosen a layout, which is what makes the recorded pair
  // worth asserting. Returning null hands the window no run to print.
  std::unique_ptr<statements::billing::layouts::BillingRun> PreparaImpressao(Layout layout,
                                                                             Output output) override {
    printed.push_back({layout, output});
    return nullptr;
  }
};

// Every parameter the window binds, read back from the database.
const char* const kEcho =
    "SELECT :p_codigo_representante AGENTE, :codigo_cliente CLIENTE, :sequencial_pedido PEDIDO, "
    ":codigo_produto PRODUTO, :p_data_inicial DI, :p_data_final DF, :cliente_matriz MATRIZ, "
    ":utiliza_quebra_motivo QUEBRA, :sequencial_linha LINHA, :codigo_almoxarifado ALMOX, "
    ":sequencial_regiao_venda REGIAO, :categoria_saida CATEGORIA, :sequencial_tipo_cliente TIPO, "
    ":VENDAS VENDAS, :TRANSFERENCIA TRANSF, :Empresa EMPRESA, :TabelaPreco TABELA, :FILTRA_MOEDA FILTRA, "
    ":CODIGO_MOEDA MOEDA, :DATA_COTACAO DATA_COTACAO, :VALOR_COTACAO VALOR_COTACAO, "
    ":LISTA_TABELA_PRECO LISTA FROM DUAL";

// Two invoices of company 5 on day 46001: one in reais (R$ 100) and one in dollars (US$ 10).
const char* const kInvoices = R"sql(
INSERT INTO NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,
  SITUACAO_NOTA, DATA_FATURAMENTO, DATA_MOVIMENTO, ESTADO_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE,
  CODIGO_REPRESENTANTE, CODIGO_INDICE) VALUES
  (1, 5, 1, '1', 'F', 46001, 46001, 'SP', 1, 100, 10, 1), (2, 5, 2, '1', 'F', 46001, 46001, 'SP', 1, 100, 10, 2);
INSERT INTO ITEM_NOTA (ID_ITEM_NOTA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, CFOP, CODIGO_UNIDADE_MEDIDA,
  QUANTIDADE_UNITARIA, QUANTIDADE_PESO, VALOR_UNITARIO, VALOR_PRODUTO_ITEM) VALUES
  (1, 1, 1, 5102, 'UN', 1, 1, 100, 100), (2, 2, 1, 5102, 'UN', 1, 1, 10, 10);
)sql";
// Has to equal the day written into the SQL of kInvoices and kInvoicesInThreeCurrencies. Change
// one without the others and the period no longer covers the invoices.
constexpr double kInvoiceDay = 46001;

// Members are built in the order declared and destroyed in reverse, so the scripted interaction,
// the database and the lookups exist before the window and outlive it. Keep the window after them.
class BillingSelection : public ::testing::Test {
 protected:
  test::ScriptedInteraction seam;
  test::PanelDb db;
  test::RecordingLookups lookups;
  BillingWindow window;
  double today = 0;

  // Waits for the window to be active because Qt reports hasFocus as true only inside an active
  // window, and several tests check where the focus went. Warehouse 1 is set so that a request
  // passes its first check unless a test breaks it, and messages raised during the setup are
  // dropped.
  void SetUp() override {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The server's time carries the time of day as a fraction, such as 46001.75; the floor leaves
    // the whole day 46001, which is what the date fields bind.
    today = std::floor(data::DataServidor());
    test::child<forms::TNumEdit>(window, "dbeAlmoxarifado")->setValue(1);
    seam.messages.clear();
  }

  // The queries that receive the echo. Q_Total is not among them, so it keeps its own statement
  // even after echoEverywhere. The pointers lead to members of the window and live as long as it
  // does.
  std::vector<data::Query*> statementQueries() {
    return {&window.Q_Relatorio,         &window.Q_RelatorioSintetico,    &window.Q_RelatorioSinteticoCliente,
            &window.Q_Devolucoes,        &window.Q_DevolucaoSintetico,    &window.Q_DevolucaoSinteticoCliente,
            &window.Q_ResumoFaturamento, &window.Q_RelatorioSomenteResumo};
  }

  // Gives each listed query exactly one row, so a request finds sales and returns without any
  // invoice in the database.
  void echoEverywhere() {
    for (data::Query* query : statementQueries()) setRows(*query, true);
  }

  // The echo stands in for the statement, so rows the query would work out itself are off too.
  static void setRows(data::Query& query, bool rows) {
    // Closes the query before its text changes, so active() afterwards shows whether the request
    // opened it again. With rows false the added WHERE 1 = 0 keeps the same columns but returns
    // nothing, which lets a query be open and empty, as when a period has no sales.
    query.close();
    query.setRowSource(nullptr);
    query.setSql({QString::fromLatin1(kEcho) + (rows ? "" : " WHERE 1 = 0")});
  }

  // Both ends get the same day, so the period covers that single day.
  void period(double day) {
    window.cxDataInicial->setDate(day);
    window.cxDataFinal->setDate(day);
  }

  // Clicks as a user would, then handles the events still queued, so focus changes and delayed
  // reactions have happened before the caller asserts.
  void visualiza() {
    window.B_Visualiza->click();
    QApplication::processEvents();
  }

  // Index 1 of rgMoeda is convert mode, and fonte picks where the quote comes from: 0 for the
  // quote of a date, 1 for a typed value. Events are processed so that the fields have followed
  // the switch before a test fills them.
  void converter(int fonte) {
    window.rgMoeda->setItemIndex(1);
    window.rgConverterPara->setItemIndex(fonte);
    QApplication::processEvents();
  }
};

// The order of the checks shows because a case also carries later faults: the first has a bad
// warehouse, empty dates and currency 0, yet a single message about the warehouse is expected.
TEST_F(BillingSelection, FiltersAreCheckedInOrderBeforeAnyListIsWritten) {
  echoEverywhere();
  // Dates are kept as text, not as day numbers, so that an empty field and a day that doesn't
  // exist, such as 31/02/2026, can be typed.
  struct Case {
    const char* name;
    double almoxarifado;
    const char* inicial;
    const char* final;
    double moeda;
    const char* message;
    ui::Icon icon;
  };
  const Case cases[] = {
      {"warehouse first", 9, "", "", 0, "Almoxarifado de Custo Inválido!", ui::Icon::Warning},
      {"an empty date", 1, "", "01/01/2000", 0, "É necessário informar um período válido!",
       ui::Icon::Information},
      {"final before initial, before the currency", 1, "02/01/2026", "01/01/2026", 0,
       "Data Inicial não pode ser maior que Data Final!", ui::Icon::Information},
      {"no such day", 1, "31/02/2026", "01/03/2026", 0, "Período não informado corretamente!",
       ui::Icon::Information},
      {"no currency", 1, "01/03/2026", "01/03/2026", 0, "ATENÇÃO! Moeda não informado corretamente!",
       ui::Icon::Information},
  };
  // A valid company is listed so that key 2 would gain a row if the lists were written before the
  // checks. With an empty memo the later check for no rows would prove nothing.
  test::child<QPlainTextEdit>(window, "dbeEmpresa")->setPlainText("5");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows left under key 2 by anything earlier would fail the emptiness check for the wrong
    // reason.
    data::LimpaClausulaIn(2);
    seam.messages.clear();
    test::child<forms::TNumEdit>(window, "dbeAlmoxarifado")->setValue(c.almoxarifado);
    window.cxDataInicial->setText(QString::fromLatin1(c.inicial));
    window.cxDataFinal->setText(QString::fromLatin1(c.final));
    test::child<forms::TNumEdit>(window, "edtFiltrarMoeda")->setValue(c.moeda);
    visualiza();
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(seam.messages[0].icon, c.icon);
    EXPECT_TRUE(db.clausulaIn(2, "NUMERO").isEmpty());
    EXPECT_TRUE(window.printed.empty());
    EXPECT_FALSE(window.botaoClicado());
  }
  // In convert mode the target currency is the one checked.
  converter(0);
  // The last case left edtFiltrarMoeda at 0 and it stays there. The request is refused while
  // edtConverterPara is 0 and passes once it is 1, so in convert mode the filter currency plays no
  // part.
  test::child<forms::TNumEdit>(window, "edtConverterPara")->setValue(0);
  seam.messages.clear();
  visualiza();
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_EQ(seam.messages[0].text, QStringLiteral("ATENÇÃO! Moeda não informado corretamente!"));
  test::child<forms::TNumEdit>(window, "edtConverterPara")->setValue(1);
  seam.messages.clear();
  visualiza();
  EXPECT_TRUE(seam.messages.empty());
  EXPECT_EQ(window.printed.size(), 1u);
}

// Each list becomes rows of its IN-clause key, a 0/1 switch and a header text.
TEST_F(BillingSelection, ListsFillTheirKeysSwitchesAndHeaders) {
  echoEverywhere();
  // For each of the three lists, the memo text is followed by the expected switch, header text and
  // rows of its key: 2 for companies, 5 for product lines and 4 for price tables.
  struct Case {
    const char* name;
    const char* empresas;
    const char* linhas;
    const char* tabelas;
    int empresa;
    const char* empresasCabecalho;
    QStringList chave2;
    int linha;
    const char* linhasCabecalho;
    QStringList chave5;
    int tabela;
    const char* tabelasCabecalho;
    QStringList chave4;
  };
  const Case cases[] = {
      {"nothing listed", " \n", "0", "0", 0, "<Todas>", {}, 0, "<Todos>", {}, 0, "<Todas>", {}},
      {"empty memos", "", "", "", 0, "<Todas>", {}, 0, "<Todos>", {}, 0, "<Todas>", {}},
      {"one of each", "5", "15", "11", 1, "( 05) ALFA LTDA", {"5"}, 1, "15", {"2"}, 1, "11", {"2"}},
      {"several, blank lines skipped",
       "5\n\n7",
       "12\n 20\n",
       "10\n11",
       1,
       "5 - 7",
       {"5", "7"},
       1,
       "12,  20",
       {"1", "3"},
       1,
       "10 - 11",
       {"1", "2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::child<QPlainTextEdit>(window, "dbeEmpresa")->setPlainText(QString::fromLatin1(c.empresas));
    test::child<QPlainTextEdit>(window, "dbeMemoLinhaProdutos")->setPlainText(QString::fromLatin1(c.linhas));
    test::child<QPlainTextEdit>(window, "dbeTabelaPreco")->setPlainText(QString::fromLatin1(c.tabelas));
    seam.messages.clear();
    visualiza();
    // The text after << is evaluated only when the assertion fails, so reading messages[0] is
    // never reached with an empty list.
    ASSERT_TRUE(seam.messages.empty()) << seam.messages[0].text.toStdString();
    EXPECT_EQ(window.requisicao().selecao.empresa, c.empresa);
    EXPECT_EQ(window.requisicao().selecao.empresas, QString::fromUtf8(c.empresasCabecalho));
    // The loop doesn't clear the keys, so an exact match also shows that a request replaces the
    // rows of the one before: {5} becomes {5, 7}, not {5, 5, 7}.
    EXPECT_EQ(db.clausulaIn(2, "NUMERO"), c.chave2);
    EXPECT_EQ(window.requisicao().selecao.linha, c.linha);
    EXPECT_EQ(window.requisicao().selecao.linhas, QString::fromUtf8(c.linhasCabecalho));
    EXPECT_EQ(db.clausulaIn(5, "NUMERO"), c.chave5);
    EXPECT_EQ(window.requisicao().selecao.tabelaPreco, c.tabela);
    EXPECT_EQ(window.requisicao().selecao.tabelasPreco, QString::fromUtf8(c.tabelasCabecalho));
    EXPECT_EQ(db.clausulaIn(4, "NUMERO"), c.chave4);
    // What the queries see.
    const data::Query& q = window.Q_RelatorioSintetico;
    // Reads the switches back through the echo, so it covers the step from the request's fields to
    // the bound parameters as well.
    EXPECT_EQ(q.asInteger("EMPRESA"), c.empresa);
    EXPECT_EQ(q.asInteger("LINHA"), c.linha);
    EXPECT_EQ(q.asInteger("TABELA"), c.tabela);
  }
}

// An unknown company or price table raises an error, takes the focus and ends the request. An
// unknown product line raises one warning per bad entry and the request goes on with the rest.
TEST_F(BillingSelection, AnUnknownCompanyOrPriceTableStopsAnUnknownLineOnlyWarns) {
  echoEverywhere();
  struct Case {
    const char* name;
    const char* empresas;
    const char* linhas;
    const char* tabelas;
    std::vector<std::pair<ui::Icon, const char*>> messages;
    const char* focus;  // the list's object name
    bool printed;
    int chave;
    QStringList kept;  // rows inserted before an unknown code stay
  };
  const Case cases[] = {
      {"company outside the permitted set",
       "5\n9",
       "0",
       "0",
       {{ui::Icon::Error, "Empresa (9) não cadastrada!"}},
       "dbeEmpresa",
       false,
       2,
       {"5"}},
      {"cancelled price table",
       "",
       "0",
       "10\n12",
       {{ui::Icon::Error, "Tabela de Preço ( 12 ) não cadastrada!"}},
       "dbeTabelaPreco",
       false,
       4,
       {"1"}},
      {"unknown and non-numeric lines are skipped",
       "",
       "99\n15\nabc",
       "0",
       {{ui::Icon::Warning, "Campo Inválido: 99"}, {ui::Icon::Warning, "Campo Inválido: abc"}},
       nullptr,
       true,
       5,
       {"2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::child<QPlainTextEdit>(window, "dbeEmpresa")->setPlainText(QString::fromLatin1(c.empresas));
    test::child<QPlainTextEdit>(window, "dbeMemoLinhaProdutos")->setPlainText(QString::fromLatin1(c.linhas));
    test::child<QPlainTextEdit>(window, "dbeTabelaPreco")->setPlainText(QString::fromLatin1(c.tabelas));
    // Parks the focus on a field that is none of the lists, so finding it on the offending list
    // afterwards means the request moved it there.
    window.cxDataInicial->setFocus();
    seam.messages.clear();
    window.printed.clear();
    visualiza();
    ASSERT_EQ(seam.messages.size(), c.messages.size());
    for (size_t i = 0; i < c.messages.size(); ++i) {
      EXPECT_EQ(seam.messages[i].icon, c.messages[i].first);
      EXPECT_EQ(seam.messages[i].text, QString::fromUtf8(c.messages[i].second));
    }
    if (c.focus != nullptr) {
      EXPECT_TRUE(test::child<QPlainTextEdit>(window, c.focus)->hasFocus());
    }
    EXPECT_EQ(window.printed.size(), c.printed ? 1u : 0u);
    EXPECT_EQ(db.clausulaIn(c.chave, "NUMERO"), c.kept);
  }
  // The last case ran with 99, 15 and abc, so this shows that skipped entries are left out of the
  // header text too.
  EXPECT_EQ(window.requisicao().selecao.linhas, "15");
}

TEST_F(BillingSelection, PreparaConsultaBindsFiltersCurrencyModeAndHeadOffice) {
  echoEverywhere();
  test::child<forms::TNumEdit>(window, "dbeAgente")->setValue(10);
  test::child<forms::TNumEdit>(window, "dbeCliente")->setValue(100);
  test::child<forms::TNumEdit>(window, "dbePedido")->setValue(50);
  test::child<forms::TNumEdit>(window, "dbeProduto")->setValue(100);
  test::child<forms::TNumEdit>(window, "edtRegiaoVendas")->setValue(2);
  test::child<forms::TNumEdit>(window, "edtCategoriaPedido")->setValue(1);
  test::child<forms::TNumEdit>(window, "edtTipoCliente")->setValue(3);
  // What is typed isn't what is bound for these two fields: type 3 arrives in the statement as 8
  // and head office 100 as "11". The test calls leave for each field after typing, as happens when
  // a user moves on.
  window.leave(FieldId::TipoCliente);
  test::child<forms::TNumEdit>(window, "edtMatriz")->setValue(100);
  window.leave(FieldId::Matriz);
  window.ckbQuebraMotivoDevolucao->setChecked(true);
  window.CkBExibiTabelaPreco->setChecked(true);
  // The third choice covers both kinds of movement, so both parameters carry a letter: V for
  // VENDAS and R for TRANSFERENCIA.
  window.rdjVendas->setItemIndex(2);
  visualiza();
  const data::Query& q = window.Q_RelatorioSintetico;
  ASSERT_TRUE(q.active());
  EXPECT_EQ(q.asFloat("AGENTE"), 10);
  EXPECT_EQ(q.asFloat("CLIENTE"), 100);
  EXPECT_EQ(q.asFloat("PEDIDO"), 50);
  EXPECT_EQ(q.asFloat("PRODUTO"), 100);
  // The test never fills the dates, so the window's own default period, today to today, is what
  // gets bound.
  EXPECT_EQ(q.asFloat("DI"), today);
  EXPECT_EQ(q.asFloat("DF"), today);
  EXPECT_EQ(q.asString("MATRIZ"), "11");
  EXPECT_EQ(q.asFloat("QUEBRA"), 1);
  EXPECT_EQ(q.asFloat("ALMOX"), 1);
  EXPECT_EQ(q.asFloat("REGIAO"), 2);
  EXPECT_EQ(q.asFloat("CATEGORIA"), 1);
  EXPECT_EQ(q.asFloat("TIPO"), 8);
  EXPECT_EQ(q.asString("VENDAS"), "V");
  EXPECT_EQ(q.asString("TRANSF"), "R");
  EXPECT_EQ(q.asFloat("LISTA"), 1);
  // The echo would return a day number for either type, so the parameters themselves are asked:
  // dates have to go out as dates and codes as doubles.
  EXPECT_EQ(q.paramValue("p_data_inicial").type(), data::Variant::Type::Date);
  EXPECT_EQ(q.paramValue("codigo_cliente").type(), data::Variant::Type::Double);

  // The currency mode decides the currency, the switch and which quote is given.
  struct Mode {
    const char* name;
    int moeda;
    int fonte;
    double filtra;
    bool data;
    bool valor;
  };
  // Empties the head office and leaves the field again, so the value found earlier doesn't carry
  // over into the modes below, which expect a null.
  test::child<forms::TNumEdit>(window, "edtMatriz")->clear();
  window.leave(FieldId::Matriz);
  for (const Mode& m :
       {Mode{"filter", 0, 0, 1, false, false}, Mode{"convert, day's quote", 1, 0, 0, true, false},
        Mode{"convert, typed quote", 1, 1, 0, false, true}}) {
    SCOPED_TRACE(m.name);
    window.rgMoeda->setItemIndex(m.moeda);
    window.rgConverterPara->setItemIndex(m.fonte);
    QApplication::processEvents();
    (m.moeda == 0 ? test::child<forms::TNumEdit>(window, "edtFiltrarMoeda")
                  : test::child<forms::TNumEdit>(window, "edtConverterPara"))
        ->setValue(2);
    // Both quote fields are filled in all three modes. A null in the echo therefore comes from the
    // mode's choice and not from an empty field: filtering sends neither quote, and converting
    // sends the date or the value.
    window.edtDataCotacao->setDate(today - 3);
    window.edtValorCotacao->setValue(5.5);
    seam.messages.clear();
    visualiza();
    ASSERT_TRUE(seam.messages.empty()) << seam.messages[0].text.toStdString();
    EXPECT_EQ(q.asFloat("FILTRA"), m.filtra);
    EXPECT_EQ(q.asFloat("MOEDA"), 2);
    EXPECT_TRUE(q.field("MATRIZ").isNull()) << "no head office binds a null";
    EXPECT_EQ(q.field("DATA_COTACAO").isNull(), !m.data);
    if (m.data) {
      EXPECT_EQ(q.asFloat("DATA_COTACAO"), today - 3);
    }
    EXPECT_EQ(q.field("VALOR_COTACAO").isNull(), !m.valor);
    if (m.valor) {
      EXPECT_EQ(q.asFloat("VALOR_COTACAO"), 5.5);
    }
  }
}

// Every parameter of every statement gets a value, so none reaches the database unbound; the same
// for the customer edition's statements, which take no price-table parameters.
TEST_F(BillingSelection, PreparaConsultaBindsEveryParameterOfEveryStatement) {
  // Pointers to members let one table serve both windows. Unlike the echo list it includes
  // Q_Total, and no echo is installed here, so the parameters belong to the real statements.
  const std::pair<BillingQuery, data::Query W::*> queries[] = {
      {BillingQuery::Q_Relatorio, &W::Q_Relatorio},
      {BillingQuery::Q_RelatorioSintetico, &W::Q_RelatorioSintetico},
      {BillingQuery::Q_RelatorioSinteticoCliente, &W::Q_RelatorioSinteticoCliente},
      {BillingQuery::Q_Devolucoes, &W::Q_Devolucoes},
      {BillingQuery::Q_DevolucaoSintetico, &W::Q_DevolucaoSintetico},
      {BillingQuery::Q_DevolucaoSinteticoCliente, &W::Q_DevolucaoSinteticoCliente},
      {BillingQuery::Q_Total, &W::Q_Total},
      {BillingQuery::Q_ResumoFaturamento, &W::Q_ResumoFaturamento},
      {BillingQuery::Q_RelatorioSomenteResumo, &W::Q_RelatorioSomenteResumo},
  };
  TF_RDemonstrativoResultadoVendaFaturamentoTessal edition;
  for (W* statement : {static_cast<W*>(&window), static_cast<W*>(&edition)}) {
    const BillingEdition which = statement->edition();
    for (const auto& [query, member] : queries) {
      // The summary-only statement is checked for the billing edition alone; the customer
      // edition's window offers three report kinds and not that fourth one.
      if (which == BillingEdition::Tessal && query == BillingQuery::Q_RelatorioSomenteResumo) continue;
      SCOPED_TRACE(statements::billing::billingQueryName(query).toStdString() +
                   (which == BillingEdition::Tessal ? " (customer edition)" : ""));
      // Calls the two steps directly instead of clicking: montaRequisicao collects the request
      // from the fields, and PreparaConsulta binds it and hands back the opened query.
      data::Query& opened = statement->PreparaConsulta(statement->*member, statement->montaRequisicao());
      EXPECT_TRUE(opened.active());
      const QStringList parameters = statements::billing::billingStatementParameters(query, which);
      EXPECT_EQ(parameters.contains("TABELAPRECO"), which == BillingEdition::Faturamento);
      for (const QString& name : parameters) {
        // Asks for isEmpty and not isNull because a null is a proper value to bind, as for a
        // request without a head office. What must not happen is a parameter that was given
        // nothing.
        EXPECT_FALSE(opened.paramValue(name).isEmpty()) << name.toStdString();
      }
    }
  }
}

// The report kind picks the queries it opens and the layout; no sales means the returns alone.
TEST_F(BillingSelection, ReportKindChoosesQueriesAndLayout) {
  struct Case {
    int tipo;
    bool sales;
    data::Query W::*salesQuery;
    data::Query W::*returnsQuery;
    bool returnsOpened;
    Layout layout;
  };
  // Kind 0 opens its returns query in either case, since its layout with sales needs it too. Kinds
  // 1 and 2 open theirs only when the sales query came back empty, and then switch to the
  // returns-only layout. Kind 3 has no returns query to fall back on.
  const Case cases[] = {
      {0, true, &W::Q_Relatorio, &W::Q_Devolucoes, true, Layout::PPR_ResultadoVenda},
      {0, false, &W::Q_Relatorio, &W::Q_Devolucoes, true, Layout::ppReportDevAnalitico},
      {1, true, &W::Q_RelatorioSintetico, &W::Q_DevolucaoSintetico, false,
       Layout::PPR_ResultadoVendaSintetico},
      {1, false, &W::Q_RelatorioSintetico, &W::Q_DevolucaoSintetico, true, Layout::ppReportDevSintetico},
      {2, true, &W::Q_RelatorioSinteticoCliente, &W::Q_DevolucaoSinteticoCliente, false,
       Layout::PPR_ResultadoVendaSinteticoCliente},
      {2, false, &W::Q_RelatorioSinteticoCliente, &W::Q_DevolucaoSinteticoCliente, true,
       Layout::ppReportDevSinteticoCliente},
      {3, true, &W::Q_RelatorioSomenteResumo, nullptr, false, Layout::PPR_ResultadoVendaResumo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tipo) + (c.sales ? " with sales" : " without sales"));
    // Closes the listed queries again on each pass; otherwise one opened for the previous kind
    // would still be active and spoil the checks below.
    echoEverywhere();
    setRows(window.*c.salesQuery, c.sales);
    // Leaves a filter switched on, as an earlier use of the query might, so that the analytic kind
    // has to turn it off to pass.
    window.Q_Devolucoes.setFilter("VENDAS = 'V'");
    window.Q_Devolucoes.setFiltered(true);
    window.rdgTipoRel->setItemIndex(c.tipo);
    window.printed.clear();
    window.B_Imprime->click();
    ASSERT_EQ(window.printed.size(), 1u);
    EXPECT_EQ(window.printed[0].layout, c.layout);
    EXPECT_EQ(window.printed[0].output, Output::Printer);
    EXPECT_TRUE((window.*c.salesQuery).active());
    if (c.returnsQuery != nullptr) {
      EXPECT_EQ((window.*c.returnsQuery).active(), c.returnsOpened);
    }
    EXPECT_EQ(window.Q_ResumoFaturamento.active(), c.tipo == 1) << "the synthetic kind's billing summary";
    if (c.tipo == 0) {
      EXPECT_FALSE(window.Q_Devolucoes.filtered()) << "the analytic returns are read unfiltered";
    }
  }
  // Repeats the last request through the other button: B_Imprime recorded the printer as output,
  // and B_Visualiza has to record the preview.
  window.printed.clear();
  visualiza();
  ASSERT_EQ(window.printed.size(), 1u);
  EXPECT_EQ(window.printed[0].output, Output::Preview);
}

// With the real statements: an empty period stops every kind with the message.
TEST_F(BillingSelection, NoSalesAndNoReturnsStopsWithTheNoDataMessage) {
  db.exec(kInvoices);
  for (int tipo = 0; tipo < 4; ++tipo) {
    SCOPED_TRACE(tipo);
    window.rdgTipoRel->setItemIndex(tipo);
    // Day 46002 lies just after the invoices, so sales and returns are both empty. The same kind
    // is then run on day 46001, which shows that the period caused the stop and not the kind.
    period(kInvoiceDay + 1);
    seam.messages.clear();
    visualiza();
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, QStringLiteral("Não há dados para a Impressão do Relatório!"));
    EXPECT_EQ(seam.messages[0].icon, ui::Icon::Information);
    EXPECT_TRUE(window.printed.empty());
    period(kInvoiceDay);
    seam.messages.clear();
    visualiza();
    EXPECT_TRUE(seam.messages.empty());
    ASSERT_EQ(window.printed.size(), 1u) << "the invoices of the day are there";
    window.printed.clear();
  }
}

// Converting needs a quote for every currency billed in the period; without one the items of that
// currency would silently drop out of the totals, so the request stops.
TEST_F(BillingSelection, AMissingQuoteStopsTheConversion) {
  db.exec(kInvoices);
  period(kInvoiceDay);
  window.rdgTipoRel->setItemIndex(1);
  // Converts into currency 1 with a typed quote that is left at 0, which counts as no quote. The
  // reais invoice needs none, but the dollar invoice does, so the message has to name US$ - DOLAR.
  converter(1);
  test::child<forms::TNumEdit>(window, "edtConverterPara")->setValue(1);
  window.edtValorCotacao->setValue(0);
  window.edtDataCotacao->setDate(0);
  visualiza();
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_EQ(seam.messages[0].icon, ui::Icon::Warning);
  EXPECT_TRUE(seam.messages[0].text.contains("US$ - DOLAR")) << seam.messages[0].text.toStdString();
  EXPECT_TRUE(window.edtValorCotacao->hasFocus());
  EXPECT_TRUE(window.printed.empty());
  // The quote check comes before the sales statement is opened, so a refused request leaves the
  // query closed.
  EXPECT_FALSE(window.Q_RelatorioSintetico.active());

  struct Case {
    const char* name;
    int fonte;
    double valor;
    double dia;
  };
  // Either source is enough by itself: a typed quote of 5 with no date, or the date 46001 with no
  // typed value, for which the dollar's stored quote is used.
  for (const Case& c : {Case{"a typed quote", 1, 5, 0}, Case{"the quote of the day", 0, 0, kInvoiceDay}}) {
    SCOPED_TRACE(c.name);
    converter(c.fonte);
    window.edtValorCotacao->setValue(c.valor);
    window.edtDataCotacao->setDate(c.dia);
    seam.messages.clear();
    window.printed.clear();
    visualiza();
    EXPECT_TRUE(seam.messages.empty());
    EXPECT_EQ(window.printed.size(), 1u);
  }
  // A day without dollar invoices needs no dollar quote.
  db.exec("DELETE FROM ITEM_NOTA WHERE SEQUENCIAL_NOTA_SAIDA = 2");
  // Back to the settings that were refused at the start, a typed quote of 0. The header of invoice
  // 2 is still there and just its item is gone, so the check goes by items and not by invoices.
  converter(1);
  window.edtValorCotacao->setValue(0);
  seam.messages.clear();
  window.printed.clear();
  visualiza();
  EXPECT_TRUE(seam.messages.empty());
  EXPECT_EQ(window.printed.size(), 1u);
}

// Three invoices of company 5 on day 46001: reais (customer 100, agent 10, product 100), dollars
// (customer 100, agent 10, product 300) and euros, a currency without any quote (customer 101,
// agent 11, product 200).
const char* const kInvoicesInThreeCurrencies = R"sql(
INSERT INTO INDICE VALUES (3, 'EUR', 'EURO');
INSERT INTO NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,
  SITUACAO_NOTA, DATA_FATURAMENTO, DATA_MOVIMENTO, ESTADO_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE,
  CODIGO_REPRESENTANTE, CODIGO_INDICE) VALUES
  (1, 5, 1, '1', 'F', 46001, 46001, 'SP', 1, 100, 10, 1), (2, 5, 2, '1', 'F', 46001, 46001, 'SP', 1, 100, 10, 2),
  (3, 5, 3, '1', 'F', 46001, 46001, 'SP', 1, 101, 11, 3);
INSERT INTO ITEM_NOTA (ID_ITEM_NOTA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, CFOP, CODIGO_UNIDADE_MEDIDA,
  QUANTIDADE_UNITARIA, QUANTIDADE_PESO, VALOR_UNITARIO, VALOR_PRODUTO_ITEM) VALUES
  (1, 1, 1, 5102, 'UN', 1, 1, 100, 100), (2, 2, 3, 5102, 'UN', 1, 1, 10, 10), (3, 3, 2, 5102, 'UN', 1, 1, 10, 10);
)sql";

// The quote check reads the items the statements would read: a currency without a quote stops the
// request only when an item of it passes every filter. The average costs are kept in reais, so
// converting dollar items into dollars needs a quote for reais too.
TEST_F(BillingSelection, TheQuoteCheckLooksOnlyAtTheItemsOfTheRequest) {
  db.exec(kInvoicesInThreeCurrencies);
  period(kInvoiceDay);
  window.rdgTipoRel->setItemIndex(1);
  converter(1);
  struct Case {
    const char* name;
    std::function<void()> filter;
    double moeda;         // converted into at a typed quote of 1 (reais) or 0 (dollars: none)
    const char* missing;  // the currencies the message names; nullptr: the statement runs
  };
  // In the first case the typed quote of 1 serves the dollar item but not the euro one, so EUR -
  // EURO is the currency named. Customer 100, agent 10 and product 100 each leave the euro item
  // out. The cancelled invoice has to stay last because its UPDATE remains in the database for
  // whatever follows.
  const Case cases[] = {
      {"every item", [] {}, 1, "EUR - EURO"},
      {"customer 100", [this] { test::child<forms::TNumEdit>(window, "dbeCliente")->setValue(100); }, 1,
       nullptr},
      {"agent 10", [this] { test::child<forms::TNumEdit>(window, "dbeAgente")->setValue(10); }, 1, nullptr},
      {"product 100", [this] { test::child<forms::TNumEdit>(window, "dbeProduto")->setValue(100); }, 1,
       nullptr},
      {"the dollar item into dollars",
       [this] { test::child<forms::TNumEdit>(window, "dbeProduto")->setValue(300); }, 2, "R$ - REAL"},
      {"the euro invoice cancelled",
       [this] { db.exec("UPDATE NOTA_SAIDA SET SITUACAO_NOTA = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 3"); }, 1,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A 0 in these fields means no filter, so each case starts from all items before it sets its
    // own.
    for (forms::TNumEdit* edit : {test::child<forms::TNumEdit>(window, "dbeCliente"),
                                  test::child<forms::TNumEdit>(window, "dbeAgente"),
                                  test::child<forms::TNumEdit>(window, "dbeProduto")})
      edit->setValue(0);
    c.filter();
    test::child<forms::TNumEdit>(window, "edtConverterPara")->setValue(c.moeda);
    // The quote is typed after leaving the currency, whose leave fills in that currency's quote.
    window.leave(statements::panel::FieldId::ConverterPara);
    window.edtValorCotacao->setValue(c.moeda == 1 ? 1 : 0);
    seam.messages.clear();
    window.printed.clear();
    visualiza();
    if (c.missing == nullptr) {
      EXPECT_TRUE(seam.messages.empty());
      EXPECT_EQ(window.printed.size(), 1u);
    } else {
      ASSERT_EQ(seam.messages.size(), 1u);
      EXPECT_TRUE(seam.messages[0].text.contains(QStringLiteral("moeda %1 para").arg(c.missing)))
          << seam.messages[0].text.toStdString();
      EXPECT_TRUE(window.printed.empty());
    }
  }
}

// The window as shipped, with only the preview window itself recorded.
template <typename Window>
class Previewed : public Window {
 public:
  int previews = 0;
  // Takes the place of the last step only, so the checks, the statements and the building of the
  // report all run for real before the count goes up.
  void Preview(QObject*, report::Report&) override { ++previews; }
};

// Both windows of the statement, the billing one and its customer edition.
template <typename Window>
class BillingOutput : public ::testing::Test {};
using BillingWindows = ::testing::Types<W, TF_RDemonstrativoResultadoVendaFaturamentoTessal>;
// Runs the typed test below once per window type, so a change to either window is held to the same
// behaviour of the buttons.
TYPED_TEST_SUITE(BillingOutput, BillingWindows);

TYPED_TEST(BillingOutput, VisualizaPreviewsImprimeAsksForThePrinter) {
  test::ScriptedInteraction seam;
  test::PanelDb db;
  db.exec(kInvoices);
  Previewed<TypeParam> window;
  window.show();
  test::child<forms::TNumEdit>(window, "dbeAlmoxarifado")->setValue(1);
  window.cxDataInicial->setDate(kInvoiceDay);
  window.cxDataFinal->setDate(kInvoiceDay);
  seam.messages.clear();
  window.B_Visualiza->click();
  EXPECT_TRUE(seam.messages.empty());
  EXPECT_EQ(window.previews, 1);
  EXPECT_EQ(seam.printDialogs, 0);
  // Queues a refusal for the next print dialog. It has to be in place before the click, because
  // the dialog is answered while the click is being handled.
  seam.printAnswers.push_back(false);
  window.B_Imprime->click();
  EXPECT_EQ(seam.printDialogs, 1);
  EXPECT_EQ(window.previews, 1) << "a refused print dialog prints nothing and previews nothing";
}

}  // namespace

#include "PanelDb.h"
#include "RecordingLookups.h"
#include "data/Formats.h"
#include "data/Helpers.h"
#include "forms/TNumEdit.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"
#include "statements/sales/TF_RDemonstrativoResultadoVendaNovo.h"
#include "statements/sales/layouts/SalesRun.h"
#include "support/NamedChild.h"
#include "support/ScriptedInteraction.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Layout = TF_RDemonstrativoResultadoVendaNovo::Layout;
using Output = TF_RDemonstrativoResultadoVendaNovo::Output;

// The sales statement window with its printing recorded instead of done.
class SalesWindow : public TF_RDemonstrativoResultadoVendaNovo {
 public:
  struct Printed {
    Layout layout;
    Output output;
  };
  std::vector<Printed> printed;

 protected:
  std::unique_ptr<statements::sales::layouts::SalesRun> PreparaImpressao(Layout layout,
                                                                         Output output) override {
    printed.push_back({layout, output});
    // No run is built, so the window's click handling has to accept a null pointer here.
    return nullptr;
  }
};

// Every parameter the window binds, read back from the database.
const char* const kEcho =
    "SELECT :p_codigo_representante AGENTE, :codigo_cliente CLIENTE, :sequencial_pedido PEDIDO, "
    ":codigo_produto PRODUTO, :p_data_inicial DI, :p_data_final DF, :cfop CFOP, :uf_cliente UF, "
    ":agrupar_faturamento AGRUPAR, :codigo_almoxarifado ALMOX, :VENDAS VENDAS, :TRANSFERENCIA TRANSF, "
    ":EMPRESA EMPRESA, :CATEGORIA_SAIDA CSAIDA, :CATEGORIA_ENTRADA CENTRADA, :LINHA LINHA, "
    ":OPCAO_VALOR OPCAO, :QUEBRA QUEBRA, :APURAR_ICMS ICMS FROM DUAL";

class SalesSelection : public ::testing::Test {
 protected:
  // The order of these members matters: the interaction seam, the database and the lookups are
  // constructed before the window and destroyed after it, so they are in place for its whole life.
  test::ScriptedInteraction seam;
  test::PanelDb db;
  test::RecordingLookups lookups;
  SalesWindow window;
  double today = 0;

  void SetUp() override {
    window.show();
    QApplication::setActiveWindow(&window);
    // A widget reports hasFocus() only in the active window, so the focus checks would fail
    // without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The floor drops the time of day, which leaves the plain date that the period parameters are
    // compared with.
    today = std::floor(data::DataServidor());
    // Warehouse 1 passes the window's check, while 0 and 9 are refused; with a refused one no test
    // would get as far as its queries.
    test::child<forms::TNumEdit>(window, "dbeAlmoxarifado")->setValue(1);
    for (data::Query* query : salesAndReturns()) setRows(*query, true);
    // Anything reported during the set-up is dropped, so each test counts messages from zero.
    seam.messages.clear();
  }

  std::vector<data::Query*> salesAndReturns() {
    return {&window.Q_Relatorio,  &window.Q_RelatorioSintetico, &window.Q_RelatorioSinteticoCliente,
            &window.Q_Devolucoes, &window.Q_DevolucaoSintetico, &window.Q_DevolucaoSinteticoCliente};
  }

  // The echo stands in for the statement, so rows the query would work out itself are off too.
  static void setRows(data::Query& query, bool rows) {
    query.close();
    query.setRowSource(nullptr);
    // The echo gives exactly one row. With WHERE 1 = 0 the columns and parameters stay but no row
    // comes back, which is how a test makes a period without sales.
    query.setSql({QString::fromLatin1(kEcho) + (rows ? "" : " WHERE 1 = 0")});
  }

  void visualiza() {
    window.B_Visualiza->click();
    // Lets events queued by the click run before the caller checks the result.
    QApplication::processEvents();
  }
};

// Each case must end in exactly one message, with nothing stored and nothing printed. The first
// case breaks two rules at once, warehouse 0 and an empty initial date, and expects only the
// warehouse message, which pins the order of the checks.
TEST_F(SalesSelection, FiltersAreCheckedInOrderBeforeAnyListIsWritten) {
  struct Case {
    const char* name;
    double almoxarifado;
    const char* inicial;
    const char* final;
    const char* message;
    ui::Icon icon;
    const char* title;
  };
  const QString hoje = data::Formats::formatDate(today);
  const Case cases[] = {
      {"warehouse 0 comes first", 0, "", "01/01/2000", "Almoxarifado de Custo Inválido!", ui::Icon::Warning,
       "Atenção"},
      {"unknown warehouse", 9, "", "", "Almoxarifado de Custo Inválido!", ui::Icon::Warning, "Atenção"},
      {"an empty date", 1, "", "01/01/2000", "É necessário informar um período válido!",
       ui::Icon::Information, "Demonstrativo de Resultado de Vendas"},
      {"final before initial", 1, "02/01/2026", "01/01/2026",
       "Data Inicial não pode ser maior que Data Final!", ui::Icon::Information,
       "Demonstrativo de Resultado de Vendas"},
      {"no such day", 1, "31/02/2026", "01/03/2026", "Período não informado corretamente!",
       ui::Icon::Information, "Demonstrativo de Resultado de Vendas"},
      {"half a date", 1, "01/03/2026", "01/03/20", "Período não informado corretamente!",
       ui::Icon::Information, "Demonstrativo de Resultado de Vendas"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Key 2 holds the company list. It is emptied here so that the check for no rows below can
    // only fail on rows written by this click.
    data::LimpaClausulaIn(2);
    seam.messages.clear();
    test::child<forms::TNumEdit>(window, "dbeAlmoxarifado")->setValue(c.almoxarifado);
    window.cxDataInicial->setText(QString::fromLatin1(c.inicial));
    window.cxDataFinal->setText(QString::fromLatin1(c.final));
    test::child<QPlainTextEdit>(window, "dbeEmpresa")->setFocus();
    visualiza();
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(seam.messages[0].icon, c.icon);
    EXPECT_EQ(seam.messages[0].title, QString::fromUtf8(c.title));
    EXPECT_TRUE(db.clausulaIn(2, "NUMERO").isEmpty());
    // This list is not cleared inside the loop, so one print from a refused case would also break
    // the count of 1 after it.
    EXPECT_TRUE(window.printed.empty());
    EXPECT_FALSE(window.botaoClicado()) << "the buttons work again";
  }
  // The last case left warehouse 1 in place, so only the two dates have to be made valid.
  window.cxDataInicial->setText(hoje);
  window.cxDataFinal->setText(hoje);
  seam.messages.clear();
  visualiza();
  EXPECT_TRUE(seam.messages.empty());
  EXPECT_EQ(window.printed.size(), 1u) << "equal dates are a valid period";
}

// Each memo becomes rows of its IN-clause key, a 0/1 flag and a header text.
TEST_F(SalesSelection, MultiValueFiltersFillTheirKeysFlagsAndHeaders) {
  struct Case {
    const char* name;
    const char* memo;  // the list's object name
    int chave;
    const char* lines;
    int flag;
    const char* header;
    QStringList stored;
  };
  // A header depends on how many codes remain once blank lines are dropped: none gives <Todas>,
  // one gives its description, with the code in front except for product lines, and several give
  // the codes joined by " - ". Product lines are stored by sequence, not by the code typed: 15 is
  // stored as 2, and 12 and 20 as 1 and 3.
  const Case cases[] = {
      {"no company", "dbeEmpresa", 2, "", 0, "<Todas>", {}},
      {"blank company lines", "dbeEmpresa", 2, "  \n ", 0, "<Todas>", {}},
      {"one company", "dbeEmpresa", 2, "5", 1, "( 05) ALFA LTDA", {"5"}},
      {"two companies", "dbeEmpresa", 2, "5\n7", 1, "5 - 7", {"5", "7"}},
      {"blank lines skipped", "dbeEmpresa", 2, "5\n\n   \n7\n", 1, "5 - 7", {"5", "7"}},
      {"one exit category", "mmCatSaida", 3, "1", 1, "1 - VENDA", {"1"}},
      {"two entry categories", "mmCatEntrada", 4, "1\n2", 1, "1 - 2", {"1", "2"}},
      {"one line: its description, its sequence stored", "mmLinha", 25, "15", 1, "LINHA QUINZE", {"2"}},
      {"two lines: their codes", "mmLinha", 25, "12\n20", 1, "12 - 20", {"1", "3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All four memos are emptied so that the case's own memo is the only list filter set.
    for (QPlainTextEdit* memo : {test::child<QPlainTextEdit>(window, "dbeEmpresa"),
                                 test::child<QPlainTextEdit>(window, "mmCatSaida"),
                                 test::child<QPlainTextEdit>(window, "mmCatEntrada"),
                                 test::child<QPlainTextEdit>(window, "mmLinha")}) {
      memo->clear();
    }
    test::child<QPlainTextEdit>(window, c.memo)->setPlainText(QString::fromLatin1(c.lines));
    visualiza();
    // The streamed text is evaluated only when the assertion fails, that is, when there is a
    // message, so messages[0] is not read from an empty list.
    ASSERT_TRUE(seam.messages.empty()) << seam.messages[0].text.toStdString();
    const auto& headers = window.requisicao().selecao;
    // Picks the flag and header that belong to the case's key; key 25, the product lines, is the
    // last branch.
    const std::pair<int, QString> got =
        c.chave == 2   ? std::pair{headers.empresa, headers.empresas}
        : c.chave == 3 ? std::pair{headers.categoriaSaida, headers.categoriasSaida}
        : c.chave == 4 ? std::pair{headers.categoriaEntrada, headers.categoriasEntrada}
                       : std::pair{headers.linha, headers.linhas};
    EXPECT_EQ(got.first, c.flag);
    EXPECT_EQ(got.second, QString::fromUtf8(c.header));
    EXPECT_EQ(db.clausulaIn(c.chave, "NUMERO"), c.stored);
    // What the queries see.
    EXPECT_EQ(window.Q_RelatorioSintetico.asInteger(c.chave == 2   ? "EMPRESA"
                                                    : c.chave == 3 ? "CSAIDA"
                                                    : c.chave == 4 ? "CENTRADA"
                                                                   : "LINHA"),
              c.flag);
  }
}

// Codes are stored one by one up to the first unknown one: "5\n999" stores 5 and then stops with
// the message for 999. The second case expects no rows under key 2 right after the first left 5
// there, so a click has to empty the key before filling it.
TEST_F(SalesSelection, AnUnregisteredCodeStopsWithItsMessageAndTheFocusInTheMemo) {
  struct Case {
    const char* memo;  // the list's object name
    int chave;
    const char* lines;
    const char* message;
    QStringList kept;
  };
  const Case cases[] = {
      {"dbeEmpresa", 2, "5\n999", "Empresa (999) não cadastrada!", {"5"}},
      {"dbeEmpresa", 2, "9", "Empresa (9) não cadastrada!", {}},
      {"mmCatSaida", 3, "7", "Categoria de Saída (7) não cadastrada!", {}},
      {"mmCatEntrada", 4, "1\n8", "Categoria de Entrada (8) não cadastrada!", {"1"}},
      {"mmLinha", 25, "99", "Linha (99) não cadastrada!", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    seam.messages.clear();
    for (QPlainTextEdit* memo : {test::child<QPlainTextEdit>(window, "dbeEmpresa"),
                                 test::child<QPlainTextEdit>(window, "mmCatSaida"),
                                 test::child<QPlainTextEdit>(window, "mmCatEntrada"),
                                 test::child<QPlainTextEdit>(window, "mmLinha")}) {
      memo->clear();
    }
    test::child<QPlainTextEdit>(window, c.memo)->setPlainText(QString::fromLatin1(c.lines));
    // The focus starts outside the memos, so finding it in the memo afterwards shows that the
    // window moved it there.
    window.cxDataInicial->setFocus();
    visualiza();
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(seam.messages[0].icon, ui::Icon::Error);
    EXPECT_TRUE(test::child<QPlainTextEdit>(window, c.memo)->hasFocus());
    EXPECT_EQ(db.clausulaIn(c.chave, "NUMERO"), c.kept) << "rows already inserted stay";
    EXPECT_TRUE(window.printed.empty());
  }
}

TEST_F(SalesSelection, PreparaConsultaBindsEveryParameterByName) {
  test::child<forms::TNumEdit>(window, "dbeAgente")->setValue(10);
  test::child<forms::TNumEdit>(window, "dbeCliente")->setValue(100);
  test::child<forms::TNumEdit>(window, "dbePedido")->setValue(50);
  test::child<forms::TNumEdit>(window, "dbeProduto")->setValue(100);
  test::child<forms::TNumEdit>(window, "edtCFOP")->setValue(5102);
  test::child<QLineEdit>(window, "edtUF")->setText("SP");
  window.cbAgruparDataFaturramento->setChecked(true);
  window.rdgOpcaoValor->setItemIndex(1);
  window.rdgFormatoQuebra->setItemIndex(3);
  // Item 0 is the analytic type, which opens Q_Relatorio, the query read below.
  window.rdgTipoRel->setItemIndex(0);
  visualiza();
  data::Query& q = window.Q_Relatorio;
  ASSERT_TRUE(q.active());
  EXPECT_EQ(q.asFloat("AGENTE"), 10);
  EXPECT_EQ(q.asFloat("CLIENTE"), 100);
  EXPECT_EQ(q.asFloat("PEDIDO"), 50);
  EXPECT_EQ(q.asFloat("PRODUTO"), 100);
  // The test leaves both dates alone, so this also checks that the period defaults to today.
  EXPECT_EQ(q.asFloat("DI"), today);
  EXPECT_EQ(q.asFloat("DF"), today);
  EXPECT_EQ(q.asFloat("CFOP"), 5102);
  EXPECT_EQ(q.asString("UF"), "SP");
  EXPECT_EQ(q.asFloat("AGRUPAR"), 1);
  EXPECT_EQ(q.asFloat("ALMOX"), 1);
  EXPECT_EQ(q.asFloat("OPCAO"), 1);
  EXPECT_EQ(q.asFloat("QUEBRA"), 3);
  EXPECT_EQ(q.asFloat("ICMS"), 0);
  // The bound types are checked on the parameters themselves, because asFloat on the echoed
  // columns would not tell a date from a number.
  EXPECT_EQ(q.paramValue("p_data_inicial").type(), data::Variant::Type::Date);
  EXPECT_EQ(q.paramValue("p_codigo_representante").type(), data::Variant::Type::Double);
  EXPECT_EQ(q.paramValue("EMPRESA").type(), data::Variant::Type::Double);

  // QUEBRA only for the analytic type; an empty state is a NULL.
  test::child<QLineEdit>(window, "edtUF")->clear();
  window.rdgTipoRel->setItemIndex(1);
  window.CHK_RecuperaICMS->setChecked(true);
  visualiza();
  // A reference, so the checks after each later click read the rows of the query as reopened by
  // that click.
  data::Query& s = window.Q_RelatorioSintetico;
  // The break format still stands at item 3 from above, so the NULL comes from the report type and
  // not from an empty choice.
  EXPECT_TRUE(s.field("QUEBRA").isNull());
  EXPECT_TRUE(s.field("UF").isNull());
  EXPECT_EQ(s.asFloat("ICMS"), 1);

  struct Kinds {
    int item;
    const char* vendas;
    const char* transferencia;
  };
  // Item 0 asks for sales, 1 for transfers and 2 for both. The kind left out is bound as a single
  // blank, not as NULL: item 1 gives VENDAS " " and TRANSFERENCIA "R".
  for (const Kinds& k : {Kinds{0, "V", " "}, Kinds{1, " ", "R"}, Kinds{2, "V", "R"}}) {
    window.rdjVendas->setItemIndex(k.item);
    visualiza();
    EXPECT_EQ(s.asString("VENDAS"), k.vendas);
    EXPECT_EQ(s.asString("TRANSF"), k.transferencia);
  }
}

// The report type picks the queries it opens and the layout; no sales means the returns alone.
TEST_F(SalesSelection, ReportTypeChoosesQueriesAndLayout) {
  struct Case {
    int tipo;
    bool sales;
    // Pointers to members let the table name the queries of a window that exists only inside each
    // test; they are applied with window.*.
    data::Query TF_RDemonstrativoResultadoVendaNovo::*salesQuery;
    data::Query TF_RDemonstrativoResultadoVendaNovo::*returnsQuery;
    bool returnsOpened;
    Layout layout;
  };
  using W = TF_RDemonstrativoResultadoVendaNovo;
  // The analytic type opens its returns query with or without sales. The two synthetic types open
  // theirs only when the sales query is empty: type 1 with a row prints
  // PPR_ResultadoVendaSintetico and leaves Q_DevolucaoSintetico closed, and without rows it opens
  // that query and prints ppReportDevSintetico.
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tipo) + (c.sales ? " with sales" : " without sales"));
    // setRows also closes each query, so active() below tells only what this click opened. The
    // case's own sales query is then set again, with or without its row.
    for (data::Query* query : salesAndReturns()) setRows(*query, true);
    setRows(window.*c.salesQuery, c.sales);
    // A filter is switched on beforehand so that the analytic case can show that the window takes
    // it off.
    window.Q_Devolucoes.setFilter("VENDAS = 'V'");
    window.Q_Devolucoes.setFiltered(true);
    window.rdgTipoRel->setItemIndex(c.tipo);
    window.printed.clear();
    window.B_Imprime->click();
    ASSERT_EQ(window.printed.size(), 1u);
    EXPECT_EQ(window.printed[0].layout, c.layout);
    EXPECT_EQ(window.printed[0].output, Output::Printer);
    EXPECT_TRUE((window.*c.salesQuery).active());
    EXPECT_EQ((window.*c.returnsQuery).active(), c.returnsOpened);
    if (c.tipo == 0) {
      EXPECT_FALSE(window.Q_Devolucoes.filtered()) << "the analytic returns are read unfiltered";
    }
  }
  // The loop used the print button; the preview button must differ in the output, whatever report
  // type the last case left selected.
  window.printed.clear();
  visualiza();
  ASSERT_EQ(window.printed.size(), 1u);
  EXPECT_EQ(window.printed[0].output, Output::Preview);
}

TEST_F(SalesSelection, BreakFormatShowsOnlyForTheAnalyticType) {
  window.rdgTipoRel->setItemIndex(0);
  QApplication::processEvents();
  EXPECT_TRUE(window.rdgFormatoQuebra->isVisible());
  // The window is 50 taller with the break format group, 740 against 690, so a change to the
  // group's space has to keep both heights in step.
  EXPECT_EQ(window.height(), 740);
  window.rdgTipoRel->setItemIndex(2);
  QApplication::processEvents();
  EXPECT_FALSE(window.rdgFormatoQuebra->isVisible());
  EXPECT_EQ(window.height(), 690);
}

}  // namespace

// The customer edition's request through its window: the companies with a blank line standing for
// every company, the purchase costs under key 22, the one product line, the report kinds without
// the "no data" stop, and the billing statement's refusals.
#include "PanelDb.h"
#include "data/Helpers.h"
#include "forms/TNumEdit.h"
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamentoTessal.h"
#include "statements/billing/layouts/BillingRun.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"
#include "support/NamedChild.h"
#include "support/ScriptedInteraction.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using W = TF_RDemonstrativoResultadoVendaFaturamentoTessal;
using Layout = W::Layout;

// Keeps the layout and ignores the output, since the tests here go through B_Visualiza alone. The
// null return means that no report is run.
class EditionWindow : public W {
 public:
  std::vector<Layout> printed;
  std::unique_ptr<statements::billing::layouts::BillingRun> PreparaImpressao(Layout layout, Output) override {
    printed.push_back(layout);
    return nullptr;
  }
};

// Day 46001: company 5 bills product 100 (R$ 100), company 7 product 300 (R$ 30). The panel's
// orders of day 46000 hold 100 and 200 (company 5) and 300 (company 7); on day 46001 company 5
// bought 10 of product 100 for 50 and company 7 2 of product 300 for 30. Product 200 was never
// bought.
const char* const kSalesAndPurchases = R"sql(
INSERT INTO NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,
  SITUACAO_NOTA, DATA_FATURAMENTO, DATA_MOVIMENTO, ESTADO_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE,
  CODIGO_REPRESENTANTE, CODIGO_INDICE) VALUES
  (1, 5, 1, '1', 'F', 46001, 46001, 'SP', 1, 100, 10, 1), (2, 7, 2, '1', 'F', 46001, 46001, 'SP', 1, 101, 11, 1);
INSERT INTO ITEM_NOTA (ID_ITEM_NOTA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, CFOP, CODIGO_UNIDADE_MEDIDA,
  QUANTIDADE_UNITARIA, QUANTIDADE_PESO, VALOR_UNITARIO, VALOR_PRODUTO_ITEM) VALUES
  (1, 1, 1, 5102, 'UN', 1, 1, 100, 100), (2, 2, 3, 5102, 'UN', 1, 1, 30, 30);
INSERT INTO NOTA_ENTRADA VALUES (1, 5, 501, 46001, 'F', 1), (2, 7, 701, 46001, 'F', 1);
INSERT INTO ITEM_ENTRADA VALUES (1, 1, 1, 10, 5, 50), (2, 2, 3, 2, 15, 30);
)sql";
// The day written into the SQL above for the invoices and purchases; the two have to change
// together. The day after it, 46002, serves as a period without sales.
constexpr double kDay = 46001;

class EditionSelection : public ::testing::Test {
 protected:
  test::ScriptedInteraction seam;
  test::PanelDb db;
  EditionWindow window;

  // The invoices and purchases go in before the window is shown, and the period is narrowed to
  // their day. The focus is put on the initial date so that a later check of focus on another
  // field shows that the request moved it.
  void SetUp() override {
    db.exec(kSalesAndPurchases);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    period(kDay);
    window.cxDataInicial->setFocus();
    seam.messages.clear();
  }

  void period(double day) {
    window.cxDataInicial->setDate(day);
    window.cxDataFinal->setDate(day);
  }

  void empresas(const char* memo) {
    test::child<QPlainTextEdit>(window, "dbeEmpresa")->setPlainText(QString::fromLatin1(memo));
  }

  // Clears both records before the click, so the assertions that follow see the outcome of this
  // request alone.
  void visualiza() {
    window.printed.clear();
    seam.messages.clear();
    window.B_Visualiza->click();
    QApplication::processEvents();
  }

  // Key 22 as "product=cost" texts.
  QStringList custos() {
    // The product sits in CARACTER and its cost in NUMERO, read by two calls and paired by
    // position, so both have to return the rows in the same order. Sorting the finished texts
    // frees the expected lists from the order of insertion.
    QStringList rows;
    const QStringList produtos = db.clausulaIn(22, "CARACTER");
    const QStringList valores = db.clausulaIn(22, "NUMERO");
    for (qsizetype i = 0; i < produtos.size(); ++i) rows << produtos[i] + "=" + valores[i];
    rows.sort();
    return rows;
  }
};

TEST_F(EditionSelection, ABlankCompanyLineStandsForEveryCompanyInThePurchaseCosts) {
  struct Case {
    const char* name;
    const char* memo;
    QStringList chave2;
    const char* cabecalho;
    QStringList custos;
  };
  // A cost is the amount paid divided by the quantity: 50 / 10 = 5 for product 100 and 30 / 2 = 15
  // for product 300. A blank line is stored as 0 in key 2, where the billing window would skip it,
  // and it stays out of the header. Company 5's purchase then counts even when just 7 is typed
  // below the blank line.
  const Case cases[] = {
      {"one company", "5", {"5"}, "( 05) ALFA LTDA", {"100=5"}},
      {"a line break after the last line adds no line", "5\n", {"5"}, "( 05) ALFA LTDA", {"100=5"}},
      {"a blank line among the codes", "5\n \n7", {"5", "0", "7"}, "5 - 7", {"100=5", "300=15"}},
      {"a blank first line", "\n7", {"0", "7"}, "( 07) BETA SA", {"100=5", "300=15"}},
      {"an empty memo lists no company, so no purchase", "", {}, "<Todas>", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A request's costs replace the last request's.
    db.exec("INSERT INTO CLAUSULA_IN (CHAVE, NUMERO, CARACTER) VALUES (22, 99, '999')");
    empresas(c.memo);
    visualiza();
    ASSERT_TRUE(seam.messages.empty()) << seam.messages[0].text.toStdString();
    EXPECT_EQ(db.clausulaIn(2, "NUMERO"), c.chave2);
    EXPECT_EQ(window.requisicao().selecao.empresas, QString::fromUtf8(c.cabecalho));
    // The planted product 999 has to be gone in every case, including the empty memo, so key 22 is
    // emptied even when no new cost is written.
    EXPECT_EQ(custos(), c.custos);
    ASSERT_EQ(window.printed.size(), 1u);
  }
}

TEST_F(EditionSelection, TheOneProductLineIsBoundByItsSequenceNumber) {
  empresas("");
  struct Case {
    // The code typed by the user; the sequence number beside it is what the request must carry.
    double codigo;
    int sequencial;
    size_t produtos;  // rows of the per-product statement
  };
  // Lines 12, 15 and 20 are sequences 1, 2 and 3; product 100 is of line 12, 300 of line 20.
  for (const Case& c : {Case{0, 0, 2}, Case{12, 1, 1}, Case{15, 2, 0}, Case{20, 3, 1}}) {
    SCOPED_TRACE(c.codigo);
    test::child<forms::TNumEdit>(window, "dbeLinhaProduto")->setValue(c.codigo);
    visualiza();
    ASSERT_TRUE(seam.messages.empty()) << seam.messages[0].text.toStdString();
    EXPECT_EQ(window.requisicao().selecao.linha, c.sequencial);
    EXPECT_EQ(window.Q_RelatorioSintetico.recordCount(), static_cast<int>(c.produtos));
  }
  // An unknown line, typed without leaving the field, stops the request with the field's message.
  test::child<forms::TNumEdit>(window, "dbeLinhaProduto")->setValue(99);
  data::LimpaClausulaIn(22);
  visualiza();
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_EQ(seam.messages[0].text, QStringLiteral("A linha informada não foi encontrada!"));
  EXPECT_EQ(seam.messages[0].icon, ui::Icon::Information);
  EXPECT_TRUE(test::child<forms::TNumEdit>(window, "dbeLinhaProduto")->hasFocus());
  EXPECT_TRUE(window.printed.empty());
}

// Without sales the kind's returns-only layout prints, even with no returns either: the edition
// never stops for want of data.
TEST_F(EditionSelection, NothingToPrintPrintsTheEmptyReturnsOnlyLayout) {
  struct Case {
    int tipo;
    double day;
    Layout layout;
  };
  const Case cases[] = {
      {0, kDay, Layout::PPR_ResultadoVenda},
      {0, kDay + 1, Layout::ppReportDevAnalitico},
      {1, kDay, Layout::PPR_ResultadoVendaSintetico},
      {1, kDay + 1, Layout::ppReportDevSintetico},
      {2, kDay, Layout::PPR_ResultadoVendaSinteticoCliente},
      {2, kDay + 1, Layout::ppReportDevSinteticoCliente},
  };
  // The edition has three report kinds, where the billing window's tests go through four, so the
  // cases below cover each of them with and without sales.
  ASSERT_EQ(window.rdgTipoRel->count(), 3);
  EXPECT_EQ(window.rdgTipoRel->itemIndex(), 1) << "Sintético by default";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tipo) + " on " + std::to_string(c.day));
    window.rdgTipoRel->setItemIndex(c.tipo);
    period(c.day);
    // A filter on a date that none of the rows carry would hide everything, so the analytic kind
    // has to switch it off before it reads the returns.
    window.Q_Devolucoes.setFilter("DATA_FATURAMENTO = '01/01/2000'");
    window.Q_Devolucoes.setFiltered(true);
    visualiza();
    EXPECT_TRUE(seam.messages.empty());
    ASSERT_EQ(window.printed.size(), 1u);
    EXPECT_EQ(window.printed[0], c.layout);
    if (c.tipo == 0) {
      EXPECT_TRUE(window.Q_Devolucoes.active());
      EXPECT_FALSE(window.Q_Devolucoes.filtered()) << "the analytic returns are read unfiltered";
    }
  }
}

TEST_F(EditionSelection, RefusesWhatTheBillingStatementRefusesWithItsMessages) {
  struct Case {
    const char* name;
    // Introduces the one fault of the case into a request that is otherwise valid.
    std::function<void()> set;
    const char* message;
  };
  auto numero = [this](const char* edit, double value) {
    test::child<forms::TNumEdit>(window, edit)->setValue(value);
  };
  // The lambdas refer to the fixture and to numero instead of copying them, so they may be called
  // only while this test is running.
  const Case cases[] = {
      {"unknown warehouse", [&] { numero("dbeAlmoxarifado", 9); }, "Almoxarifado de Custo Inválido!"},
      {"an empty date", [&] { window.cxDataFinal->setText(""); }, "É necessário informar um período válido!"},
      {"final before initial", [&] { window.cxDataFinal->setDate(kDay - 1); },
       "Data Inicial não pode ser maior que Data Final!"},
      {"no currency", [&] { numero("edtFiltrarMoeda", 0); }, "ATENÇÃO! Moeda não informado corretamente!"},
      {"a company outside the permitted set", [&] { empresas("5\n9"); }, "Empresa (9) não cadastrada!"},
      {"no dollar quote to convert into dollars",
       [&] {
         // The order matters: the mode and source come first, then the currency, then leave, which
         // fills in that currency's quote. Setting the value to 0 any earlier would be undone by
         // leave, and the request would go through.
         window.rgMoeda->setItemIndex(1);
         window.rgConverterPara->setItemIndex(1);
         QApplication::processEvents();
         numero("edtConverterPara", 2);
         window.leave(statements::panel::FieldId::ConverterPara);  // fills in the dollar's quote
         window.edtValorCotacao->setValue(0);
       },
       "Não há cotação para converter a moeda R$ - REAL para a moeda escolhida! Informe outra data de "
       "cotação ou o valor da cotação."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts back everything an earlier case may have broken. Without this, the warehouse 9 of the
    // first case would be refused first in all the others and hide their own messages.
    window.rgMoeda->setItemIndex(0);
    QApplication::processEvents();
    numero("dbeAlmoxarifado", 1);
    numero("edtFiltrarMoeda", 1);
    period(kDay);
    empresas("");
    c.set();
    window.cxDataInicial->setFocus();
    visualiza();
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text, QString::fromUtf8(c.message));
    EXPECT_TRUE(window.printed.empty());
  }
}

}  // namespace

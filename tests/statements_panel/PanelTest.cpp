/*
 * Drives the filter window of the three forms as a user would and reads back its labels, messages,
 * focus and lookup statements. A test opens a window over the fixture database, sets or types a
 * value, then triggers the field's leave handling, its button or a key. Messages land in a
 * scripted seam and lookups in a recorder that answers from a queue, where an empty queue means a
 * cancelled lookup. Opening a window discards earlier messages but not recorded lookups, so tests
 * that open several windows must clear those themselves.
 */
#include "PanelDb.h"
#include "RecordingLookups.h"
#include "data/Formats.h"
#include "data/Helpers.h"
#include "forms/SilentAbort.h"
#include "forms/TNumEdit.h"
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamento.h"
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamentoTessal.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"
#include "statements/sales/TF_RDemonstrativoResultadoVendaNovo.h"
#include "support/NamedChild.h"
#include "support/ScriptedInteraction.h"
#include "support/UserKeys.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using statements::panel::FieldId;
using statements::panel::Form;
using statements::panel::TF_StatementWindow;

// There is no default case: a value outside the three forms gives nullptr, which open() does not
// test for. A new form needs its own case here.
std::unique_ptr<TF_StatementWindow> makeWindow(Form form) {
  switch (form) {
    case statements::panel::Novo:
      return std::make_unique<TF_RDemonstrativoResultadoVendaNovo>();
    case statements::panel::Faturamento:
      return std::make_unique<TF_RDemonstrativoResultadoVendaFaturamento>();
    case statements::panel::Tessal:
      return std::make_unique<TF_RDemonstrativoResultadoVendaFaturamentoTessal>();
  }
  return nullptr;
}

// Used only for trace texts; a value that is neither N nor F is shown as T.
const char* nameOf(Form form) {
  return form == statements::panel::Novo ? "N" : form == statements::panel::Faturamento ? "F" : "T";
}

// Members are destroyed in reverse order of declaration. The window is declared last so that it
// goes first, while the database, the lookup recorder and the message seam still exist.
class Panel : public ::testing::Test {
 protected:
  test::ScriptedInteraction seam;
  test::PanelDb db;
  test::RecordingLookups lookups;

  // A window shown and active, so focus moves as it does for the user.
  TF_StatementWindow& open(Form form) {
    // The new window is built before the assignment destroys the previous one. A reference
    // returned by an earlier open() is dangling from here on.
    window = makeWindow(form);
    window->show();
    QApplication::setActiveWindow(window.get());
    // An EXPECT does not end the test, so a window that never becomes active is reported here and
    // may cause further focus failures below.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Drops whatever was reported during opening, so that tests count messages from zero.
    seam.messages.clear();
    return *window;
  }

  // Meant for fields whose edit is numeric, since the pointer is dereferenced without a check.
  forms::TNumEdit& code(FieldId id) { return *window->field(id).numEdit(); }
  QPlainTextEdit& list(FieldId id) { return *window->field(id).memo(); }

  // Runs the field's leave handling; true when the leave was refused.
  bool refusedLeave(FieldId id) {
    // A refusal is signalled by SilentAbort. Any other exception passes through and fails the test
    // instead of being counted as a refusal. Calling leave() directly runs the handling without
    // moving the focus.
    try {
      window->leave(id);
      return false;
    } catch (const forms::SilentAbort&) {
      return true;
    }
  }

  std::unique_ptr<TF_StatementWindow> window;
};

TEST_F(Panel, ShowSetsTheDefaultsOfEachWindow) {
  // The date fields are compared as whole days, so any fraction of the server's date is cut off
  // first.
  const double today = std::floor(data::DataServidor());
  for (Form form : {statements::panel::Novo, statements::panel::Faturamento, statements::panel::Tessal}) {
    SCOPED_TRACE(nameOf(form));
    TF_StatementWindow& w = open(form);
    // Company 5 is the one the fixture's last statement passes to PKG_NALVO_SET_EMPRESA; the other
    // permitted company, 7, is not preselected.
    EXPECT_EQ(test::child<QPlainTextEdit>(w, "dbeEmpresa")->toPlainText(), "5");
    EXPECT_EQ(test::child<QLabel>(w, "lblEmpresa")->text(), "")
        << "the company names are resolved when the statement runs";
    EXPECT_EQ(*w.cxDataInicial->date(), today);
    EXPECT_EQ(*w.cxDataFinal->date(), today);
    EXPECT_EQ(test::child<QLabel>(w, "lblAgente")->text(), "<Todos>");
    EXPECT_EQ(w.rdjVendas->itemIndex(), 0);
    EXPECT_EQ(w.rdgTipoRel->itemIndex(), 1);
    EXPECT_EQ(w.rdgTipoRel->count(), form == statements::panel::Faturamento ? 4 : 3);
    // Only T starts with a warehouse code. Its label is still empty at this point, like F's, while
    // N opens with the text for all.
    EXPECT_EQ(test::child<forms::TNumEdit>(w, "dbeAlmoxarifado")->value(),
              form == statements::panel::Tessal ? 1 : 0);
    EXPECT_EQ(test::child<QLabel>(w, "lblAlmoxarifado")->text(),
              form == statements::panel::Novo ? "<Todos>" : "");
    if (form == statements::panel::Novo) {
      EXPECT_EQ(test::child<QLabel>(w, "lblLinha")->text(), "<Todas>");
      EXPECT_TRUE(w.rdgFormatoQuebra->isVisible()) << "first shown at its design size";
      EXPECT_EQ(test::child<forms::TNumEdit>(w, "dbeLinhaProduto")->value(), 0);
      EXPECT_FALSE(test::child<forms::TNumEdit>(w, "dbeLinhaProduto")->isVisible());
      // N has no currency choice, so the pointer is null and the loop moves on before the currency
      // checks that the other two forms share.
      EXPECT_EQ(w.rgMoeda, nullptr);
      continue;
    }
    EXPECT_EQ(w.nomenclaturaRegistroExterior(), "CNPJ");
    EXPECT_EQ(test::child<forms::TNumEdit>(w, "edtFiltrarMoeda")->value(), 1) << "the national currency";
    EXPECT_EQ(test::child<QLabel>(w, "txtFiltrarMoeda")->text(), "REAL");
    EXPECT_TRUE(test::child<forms::TNumEdit>(w, "edtConverterPara")->isReadOnly());
    EXPECT_FALSE(test::child<QToolButton>(w, "btnConverterPara")->isEnabled());
    EXPECT_FALSE(w.panel_2B->isVisible());
    EXPECT_TRUE(w.ckbQuebraMotivoDevolucao->isChecked());
    if (form == statements::panel::Faturamento) {
      EXPECT_EQ(test::child<QPlainTextEdit>(w, "dbeMemoLinhaProdutos")->toPlainText(), "0");
      EXPECT_EQ(test::child<QLabel>(w, "lblLinha")->text(), "<Todos>");
      EXPECT_EQ(test::child<QPlainTextEdit>(w, "dbeTabelaPreco")->toPlainText(), "0");
      EXPECT_EQ(test::child<QLabel>(w, "Lbl_TabelaPreco")->text(), "<Todas>");
    } else {
      // This is T's height while filtering by currency. The conversion test expects 637, which is
      // 46 more, once the rate panel is shown.
      EXPECT_EQ(w.height(), 591);
    }
  }
}

// Leaving a field with a value: the label, the message and whether the leave is refused.
TEST_F(Panel, LeavingAFieldDescribesItsCodeOrRefusesIt) {
  struct Case {
    Form form;
    FieldId field;
    double value;
    const char* label;
    const char* message;  // "" for none
    ui::Icon icon;
    bool refused;
  };
  using ui::Icon;
  constexpr Form N = statements::panel::Novo, F = statements::panel::Faturamento,
                 T = statements::panel::Tessal;
  // The same unknown code is treated differently by form: agent 99 is accepted in N with an empty
  // label and no message, while F refuses it. Warehouse 0 is refused in all three forms, but N
  // still shows the text for all.
  const Case cases[] = {
      {N, FieldId::Agente, 10, "ZECA REPRESENTACOES", "", Icon::None, false},
      {N, FieldId::Agente, 99, "", "", Icon::None, false},
      {F, FieldId::Agente, 99, "", "O agente informado não foi encontrado!", Icon::Information, true},
      {T, FieldId::Agente, 0, "<Todos>", "", Icon::None, false},
      {N, FieldId::Cliente, 101, "FILIAL", "", Icon::None, false},
      {T, FieldId::Cliente, 99, "", "O cliente informado não foi encontrado!", Icon::Information, true},
      {N, FieldId::Pedido, 99, "", "", Icon::None, false},
      {F, FieldId::Pedido, 50, "50", "", Icon::None, false},
      {F, FieldId::Pedido, 99, "", "O pedido informado não foi encontrado!", Icon::Information, true},
      {T, FieldId::LinhaProduto, 15, "LINHA QUINZE", "", Icon::None, false},
      {T, FieldId::LinhaProduto, 99, "", "A linha informada não foi encontrada!", Icon::Information, true},
      {N, FieldId::Produto, 999, "", "", Icon::None, false},
      {F, FieldId::Produto, 100, "PRODUTO CEM", "", Icon::None, false},
      {F, FieldId::Produto, 999, "", "O produto informado não foi encontrado!", Icon::Information, true},
      {N, FieldId::Cfop, 5102, "VENDA DE MERCADORIA", "", Icon::None, false},
      {N, FieldId::Cfop, 1, "", "", Icon::None, false},
      {N, FieldId::Almoxarifado, 2, "DESATIVADO", "", Icon::None, false},
      {N, FieldId::Almoxarifado, 9, "<Todos>", "", Icon::None, false},
      {F, FieldId::Almoxarifado, 9, "", "O almoxarifrado de custo informado não foi encontrado!",
       Icon::Information, true},
      {N, FieldId::Almoxarifado, 0, "<Todos>", "Informe o Almoxarifado de Custo!", Icon::Warning, true},
      {T, FieldId::Almoxarifado, 0, "", "Informe o Almoxarifado de Custo!", Icon::Warning, true},
      {F, FieldId::RegiaoVendas, 1, "SUL", "", Icon::None, false},
      {F, FieldId::RegiaoVendas, 9, "<Todas>", "Região de Venda não Encontrada!", Icon::Warning, true},
      {T, FieldId::CategoriaPedido, 2, "TRANSFERENCIA ANTIGA", "", Icon::None, false},
      {T, FieldId::CategoriaPedido, 9, "<Todas>", "Categoria Pedido não Encontrada!", Icon::Warning, true},
      {F, FieldId::TipoCliente, 9, "<Todos>", "Tipo de Cliente não Encontrado!", Icon::Warning, true},
      {F, FieldId::FiltrarMoeda, 2, "DOLAR", "", Icon::None, false},
      {T, FieldId::FiltrarMoeda, 0, "", "", Icon::None, false},
      {T, FieldId::FiltrarMoeda, 9, "", "ATENÇÃO! Moeda não localizada. Por favor verifique.", Icon::Warning,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(nameOf(c.form)) + " field " + std::to_string(static_cast<int>(c.field)) +
                 " value " + std::to_string(c.value));
    // Each row gets a new window, so a value or label left by a refused row cannot affect the next
    // one.
    open(c.form);
    // Setting the value does not move the focus, so the leave handling runs once, through the
    // explicit call below.
    code(c.field).setValue(c.value);
    const bool refused = refusedLeave(c.field);
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(window->field(c.field).label()->text(), c.label);
    // Rows without a message end here; the value left in the field is not compared for them.
    if (*c.message == '\0') {
      EXPECT_TRUE(seam.messages.empty());
      continue;
    }
    // The checks below index the first message, so a wrong count has to stop the test. It also
    // skips the remaining rows.
    ASSERT_EQ(seam.messages.size(), 1u);
    EXPECT_EQ(seam.messages[0].text.toStdString(), c.message);
    EXPECT_EQ(seam.messages[0].icon, c.icon);
    // Titles are compared for two groups only: information messages carry the statement's name,
    // and the missing warehouse has a title of its own. The titles of the other warnings are left
    // unchecked.
    const bool warehouseZero = c.field == FieldId::Almoxarifado && c.value == 0;
    if (c.icon == Icon::Information || warehouseZero) {
      EXPECT_EQ(seam.messages[0].title, warehouseZero ? "Atenção" : "Demonstrativo de Resultado de Vendas");
    }
    // A refused region 9 becomes 0, whereas a refused agent 99 stays in the field for the user to
    // correct.
    const bool resets = c.field == FieldId::RegiaoVendas || c.field == FieldId::CategoriaPedido ||
                        c.field == FieldId::TipoCliente;
    EXPECT_EQ(code(c.field).value(), resets ? 0 : c.value)
        << "refused region, category and type go back to 0";
  }
}

TEST_F(Panel, ARefusedLeaveKeepsTheFocusInTheField) {
  open(statements::panel::Faturamento);
  test::child<forms::TNumEdit>(*window, "dbeAgente")->setFocus();
  QTest::keyClicks(test::child<forms::TNumEdit>(*window, "dbeAgente"), "99");
  // Here the leave handling is started by the focus change itself, not by a direct call as in the
  // table above.
  test::child<forms::TNumEdit>(*window, "dbeCliente")->setFocus();
  // The macro keeps processing events until the focus is back or its timeout expires, so the focus
  // may return after setFocus() has ended.
  QTRY_VERIFY(test::child<forms::TNumEdit>(*window, "dbeAgente")->hasFocus());
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_EQ(seam.messages[0].text, "O agente informado não foi encontrado!");
  EXPECT_EQ(test::child<forms::TNumEdit>(*window, "dbeAgente")->value(), 99) << "the code stays";
}

// A user's desktop: message boxes take the focus and the window manager gives it back late.
class PanelOnADesktop : public Panel {
 protected:
  // SetUp runs after the fixture's members are built and before the test body, so the flag is
  // already set when the first window opens.
  void SetUp() override { seam.messagesTakeFocus = true; }

  void typeIn(const char* field, const char* text) { test::typeIn(*window, field, text); }
  void tab() { test::tab(*window); }
};

// Every Tab out of a refused value repeats its check and keeps the focus, however the message box
// gave the focus back.
TEST_F(PanelOnADesktop, ARefusedValueIsRefusedOnEveryTab) {
  struct Case {
    Form form;
    const char* field;
    // An empty text stands for a cleared field. In T this has to remove the default warehouse 1,
    // or there would be nothing to refuse.
    const char* typed;
    const char* message;
  };
  constexpr Form F = statements::panel::Faturamento, T = statements::panel::Tessal;
  const Case cases[] = {
      {F, "dbeAgente", "999", "O agente informado não foi encontrado!"},
      {T, "dbeAgente", "999", "O agente informado não foi encontrado!"},
      {F, "dbeAlmoxarifado", "", "Informe o Almoxarifado de Custo!"},
      {T, "dbeAlmoxarifado", "", "Informe o Almoxarifado de Custo!"},
      {T, "dbeLinhaProduto", "77", "A linha informada não foi encontrada!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(nameOf(c.form)) + " " + c.field);
    open(c.form);
    typeIn(c.field, c.typed);
    // Typing moves the focus into the field, and messages raised on the way do not belong to the
    // count below.
    seam.messages.clear();
    // The counter is also the expected number of messages: after the second Tab there must be
    // exactly two. A check that ran only once, or twice for one Tab, would fail here.
    for (size_t leave = 1; leave <= 3; ++leave) {
      tab();
      ASSERT_EQ(seam.messages.size(), leave) << "Tab number " << leave;
      EXPECT_EQ(seam.messages.back().text.toStdString(), c.message);
      EXPECT_EQ(test::focused(), c.field);
      // The conversion turns an empty text into 0, so the warehouse rows expect 0 and the others
      // the number typed.
      EXPECT_EQ(test::child<forms::TNumEdit>(*window, c.field)->value(),
                QString::fromLatin1(c.typed).toDouble());
    }
  }
}

// After a refusal the next leaves describe what is typed, in that field and in the next.
TEST_F(PanelOnADesktop, AfterARefusalTheNextLeavesDescribeTheirValues) {
  open(statements::panel::Faturamento);
  typeIn("dbeAgente", "999");
  tab();
  ASSERT_EQ(seam.messages.size(), 1u);
  // The new text replaces 999. The refusal must leave nothing behind that would skip the check of
  // this second value.
  typeIn("dbeAgente", "10");
  tab();
  EXPECT_EQ(test::child<QLabel>(*window, "lblAgente")->text(), "ZECA REPRESENTACOES");
  EXPECT_NE(test::focused(), "dbeAgente");
  typeIn("dbeCliente", "101");
  tab();
  EXPECT_EQ(test::child<QLabel>(*window, "lblCliente")->text(), "FILIAL");
  // The count is still the one from the first refusal, so neither accepted leave raised a message
  // and the old one was not repeated.
  EXPECT_EQ(seam.messages.size(), 1u);
}

// The field shows the type's code, but the window also keeps the row's sequence number. In the
// fixture, code 3 belongs to sequence number 8.
TEST_F(Panel, CustomerTypeKeepsItsSequenceNumber) {
  open(statements::panel::Tessal);
  code(FieldId::TipoCliente).setValue(3);
  window->leave(FieldId::TipoCliente);
  EXPECT_EQ(test::child<QLabel>(*window, "lblTipoCliente")->text(), "VAREJO");
  EXPECT_EQ(window->vSequencialTipoCliente(), 8);
  // The fixture has no type 4. The refusal must also drop the 8 kept before, or the window would
  // go on holding the number of a type no longer chosen.
  code(FieldId::TipoCliente).setValue(4);
  EXPECT_TRUE(refusedLeave(FieldId::TipoCliente));
  EXPECT_EQ(window->vSequencialTipoCliente(), 0);
}

TEST_F(Panel, HeadOfficeSetsTheRegistrationNumberThatRestrictsTheCustomers) {
  open(statements::panel::Faturamento);
  // A customer is chosen first so that the emptying done by the head-office button can be seen.
  test::child<forms::TNumEdit>(*window, "dbeCliente")->setValue(102);
  window->leave(FieldId::Cliente);
  // The answer has to be queued before the click, because the lookup takes it while the click is
  // being handled.
  lookups.answers.push_back(data::Variant::int32(100));
  test::child<QToolButton>(*window, "btnMatriz")->click();
  EXPECT_EQ(test::child<forms::TNumEdit>(*window, "dbeCliente")->text(), "")
      << "the head-office button empties the customer first";
  EXPECT_EQ(test::child<QLabel>(*window, "lblCliente")->text(), "< Todos >");
  EXPECT_EQ(test::child<forms::TNumEdit>(*window, "edtMatriz")->value(), 100);
  // Customer 100 carries 11 both as its own number and as its head office's, which makes it a head
  // office. Its leave handling stores that number.
  EXPECT_EQ(window->cnpjMatriz(), "11");
  EXPECT_EQ(test::child<QLabel>(*window, "txtMatriz")->text(), "MATRIZ ALFA COMERCIO");

  // No answer is queued, so this lookup counts as cancelled; only its statement matters here.
  test::child<QToolButton>(*window, "B_Cliente")->click();
  ASSERT_EQ(lookups.calls.size(), 2u);
  EXPECT_TRUE(lookups.calls[1].sql.contains("CLI.CGC_MATRIZ = '11'"));

  // Customer 101 has number 12 under head office 11, so it is a branch and must be refused. The
  // refusal also clears the stored 11, which would otherwise go on restricting the customers.
  test::child<forms::TNumEdit>(*window, "edtMatriz")->setValue(101);
  EXPECT_TRUE(refusedLeave(FieldId::Matriz));
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_EQ(seam.messages[0].text, "Este \"CNPJ\" não pertence a uma matriz!");
  EXPECT_EQ(seam.messages[0].icon, ui::Icon::Warning);
  EXPECT_EQ(test::child<forms::TNumEdit>(*window, "edtMatriz")->text(), "");
  EXPECT_EQ(window->cnpjMatriz(), "");
  EXPECT_EQ(test::child<QLabel>(*window, "txtMatriz")->text(), "");

  // The field is empty now, and leaving it empty is accepted. That puts the text for all in the
  // label, which the refusal had left blank.
  window->leave(FieldId::Matriz);
  EXPECT_EQ(test::child<QLabel>(*window, "txtMatriz")->text(), "<Todos>");
  test::child<QToolButton>(*window, "B_Cliente")->click();
  EXPECT_FALSE(lookups.calls.back().sql.contains("CGC_MATRIZ =")) << "no head-office filter remains";
}

TEST_F(Panel, ConvertingSwapsTheCurrencyFieldsAndFetchesTheRate) {
  for (Form form : {statements::panel::Faturamento, statements::panel::Tessal}) {
    SCOPED_TRACE(nameOf(form));
    TF_StatementWindow& w = open(form);
    // Taken before the switch, as the base for F's growth and as the height both forms must return
    // to.
    const int filtering = w.height();
    w.rgMoeda->setItemIndex(1);
    // Lets pending events run, so that visibility and height are read after the window has been
    // laid out again.
    QApplication::processEvents();
    EXPECT_TRUE(w.panel_2B->isVisible());
    EXPECT_EQ(w.height(),
              form == statements::panel::Tessal ? 637 : filtering + w.panel_2B->sizeHint().height());
    // The two currency fields change roles: the one that was editable becomes read-only, empty and
    // without its button, and the other one opens with currency 1.
    EXPECT_TRUE(test::child<forms::TNumEdit>(w, "edtFiltrarMoeda")->isReadOnly());
    EXPECT_EQ(test::child<forms::TNumEdit>(w, "edtFiltrarMoeda")->text(), "");
    EXPECT_EQ(test::child<QLabel>(w, "txtFiltrarMoeda")->text(), "");
    EXPECT_FALSE(test::child<QToolButton>(w, "btnFiltrarMoeda")->isEnabled());
    EXPECT_FALSE(test::child<forms::TNumEdit>(w, "edtConverterPara")->isReadOnly());
    EXPECT_TRUE(test::child<QToolButton>(w, "btnConverterPara")->isEnabled());
    EXPECT_EQ(test::child<forms::TNumEdit>(w, "edtConverterPara")->value(), 1);
    EXPECT_EQ(test::child<QLabel>(w, "txtConverterPara")->text(), "REAL");
    EXPECT_EQ(w.edtValorCotacao->value(), 1) << "the national currency's rate";
    EXPECT_EQ(*w.edtDataCotacao->date(), std::floor(data::DataServidor()));

    test::child<forms::TNumEdit>(w, "edtConverterPara")->setValue(2);
    w.leave(FieldId::ConverterPara);
    EXPECT_EQ(test::child<QLabel>(w, "txtConverterPara")->text(), "DOLAR");
    // The fixture's quote for currency 2. The value is exactly representable in binary, so
    // comparing for equality is sound.
    EXPECT_EQ(w.edtValorCotacao->value(), 5.25);

    // F3 in the read-only field does nothing.
    test::child<forms::TNumEdit>(w, "edtFiltrarMoeda")->setFocus();
    QTest::keyClick(test::child<forms::TNumEdit>(w, "edtFiltrarMoeda"), Qt::Key_F3);
    // Holds in both passes of the loop, since nothing in this test makes a lookup.
    EXPECT_TRUE(lookups.calls.empty());

    // Switching back must undo everything: the height, the emptied conversion field and the
    // default currency with its name.
    w.rgMoeda->setItemIndex(0);
    QApplication::processEvents();
    EXPECT_FALSE(w.panel_2B->isVisible());
    EXPECT_EQ(w.height(), filtering);
    EXPECT_EQ(test::child<forms::TNumEdit>(w, "edtConverterPara")->text(), "");
    EXPECT_EQ(test::child<forms::TNumEdit>(w, "edtFiltrarMoeda")->value(), 1);
    EXPECT_EQ(test::child<QLabel>(w, "txtFiltrarMoeda")->text(), "REAL");
  }
}

// A lookup's answer lands in the field as text, a new line or a value; its leave handling runs.
TEST_F(Panel, LookupResultsGoIntoTheFieldAndItsLeaveHandlingRuns) {
  struct Case {
    Form form;
    FieldId field;
    data::Variant answer;
    const char* text;  // the field's text afterwards
    const char* label;
    // Compared only for lookups that are not reports. Price tables take result field 2 because
    // their statement returns the name first and the code second.
    int resultField, defaultField, defaultOperator;
    bool report;
  };
  constexpr Form N = statements::panel::Novo, F = statements::panel::Faturamento,
                 T = statements::panel::Tessal;
  using data::Variant;
  // How an answer lands depends on the field. Company 7 is added below the default 5 as a new
  // line, while in F's lists the first answer takes the place of the lone "0". The other fields
  // simply take the value.
  const Case cases[] = {
      {N, FieldId::Empresa, Variant::int32(7), "5\n7", "", 1, 1, 1, false},
      {T, FieldId::Agente, Variant::int32(11), "11", "ANA VENDAS", 1, 1, 1, false},
      {N, FieldId::Cliente, Variant::int32(0), "0", "<Todos>", 1, 1, 1, false},
      {F, FieldId::Cliente, Variant::int32(100), "100", "MATRIZ", 1, 2, 3, false},
      {N, FieldId::Linhas, Variant::int32(12), "12", "", 1, 1, 1, false},
      {T, FieldId::LinhaProduto, Variant::int32(20), "20", "LINHA VINTE", 1, 1, 1, false},
      {N, FieldId::Almoxarifado, Variant::text("1"), "1", "CENTRAL", 0, 0, 0, true},
      {N, FieldId::Cfop, Variant::real(6102), "6102", "VENDA FORA DO ESTADO", 1, 2, 3, false},
      {N, FieldId::Uf, Variant::text("RJ"), "RJ", "RIO DE JANEIRO", 1, 1, 1, false},
      {N, FieldId::CategoriaSaida, Variant::int32(1), "1", "", 1, 2, 3, false},
      {N, FieldId::CategoriaEntrada, Variant::int32(2), "2", "", 1, 2, 3, false},
      {F, FieldId::RegiaoVendas, Variant::int32(2), "2", "NORTE", 1, 2, 3, false},
      {T, FieldId::TipoCliente, Variant::int32(3), "3", "VAREJO", 1, 2, 3, false},
      {F, FieldId::TabelaPreco, Variant::int32(11), "11", "", 2, 1, 1, false},
      {F, FieldId::LinhasProdutos, Variant::int32(15), "15", "", 1, 1, 1, false},
      {T, FieldId::FiltrarMoeda, Variant::int32(2), "2", "DOLAR", 1, 1, 1, false},
  };
  for (const Case& c : cases) {
    open(c.form);
    // The trace reads the button's name from the window, so it can only be set once the window is
    // open.
    SCOPED_TRACE(window->field(c.field).button()->objectName().toStdString() + " in " + nameOf(c.form));
    // Opening a window does not clear the recorder, so the previous row's call would still be
    // counted.
    lookups.calls.clear();
    // Assigning replaces the queue, so an answer the previous row did not use cannot reach this
    // one.
    lookups.answers = {c.answer};
    window->field(c.field).button()->click();
    ASSERT_EQ(lookups.calls.size(), 1u);
    const test::RecordingLookups::Call& call = lookups.calls[0];
    EXPECT_EQ(call.report, c.report);
    if (!c.report) {
      EXPECT_EQ(call.resultField, c.resultField);
      EXPECT_EQ(call.defaultField, c.defaultField);
      EXPECT_EQ(call.defaultOperator, c.defaultOperator);
    }
    QWidget* field = window->field(c.field).edit();
    // A list field is a plain text edit; any other edit is taken to be a line edit, so a field
    // with a third kind of widget would need a branch here.
    const QString text = qobject_cast<QPlainTextEdit*>(field) != nullptr
                             ? static_cast<QPlainTextEdit*>(field)->toPlainText()
                             : static_cast<QLineEdit*>(field)->text();
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(window->field(c.field).label()->text(), c.label);
    EXPECT_TRUE(field->hasFocus());
  }
}

TEST_F(Panel, F3DoesWhatTheButtonDoesAndACancelledLookupChangesNothing) {
  open(statements::panel::Novo);
  test::child<forms::TNumEdit>(*window, "dbeAgente")->setFocus();
  lookups.answers = {data::Variant::int32(10)};
  QTest::keyClick(test::child<forms::TNumEdit>(*window, "dbeAgente"), Qt::Key_F3);
  EXPECT_EQ(test::child<forms::TNumEdit>(*window, "dbeAgente")->text(), "10");
  EXPECT_EQ(test::child<QLabel>(*window, "lblAgente")->text(), "ZECA REPRESENTACOES");

  // The F3 lookup used up the only queued answer, so this one returns nothing and the 10 must
  // stay.
  test::child<QToolButton>(*window, "B_Agente")->click();  // cancelled
  EXPECT_EQ(test::child<forms::TNumEdit>(*window, "dbeAgente")->text(), "10");

  test::child<QToolButton>(*window, "btnUF")
      ->click();  // cancelled, but the state's leave handling still runs
  // The state is still empty, and its leave handling describes that with the text for all.
  EXPECT_EQ(test::child<QLabel>(*window, "txtUF")->text(), "<Todas>");
}

TEST_F(Panel, StateFieldUpperCasesWhatIsTyped) {
  open(statements::panel::Novo);
  test::child<QLineEdit>(*window, "edtUF")->setFocus();
  // Real key clicks are needed here, because the test is about input as it is typed.
  QTest::keyClicks(test::child<QLineEdit>(*window, "edtUF"), "sp");
  EXPECT_EQ(test::child<QLineEdit>(*window, "edtUF")->text(), "SP");
  // The fixture stores its state codes in upper case, so "SP" finds its name.
  window->leave(FieldId::Uf);
  EXPECT_EQ(test::child<QLabel>(*window, "txtUF")->text(), "SAO PAULO");
}

TEST_F(Panel, ListsOfFKeepTheZeroPlaceholderAndExcludeListedCodes) {
  open(statements::panel::Faturamento);
  // A lookup on the lone "0" replaces it.
  lookups.answers = {data::Variant::int32(12)};
  test::child<QToolButton>(*window, "B_Linha")->click();
  EXPECT_EQ(test::child<QPlainTextEdit>(*window, "dbeMemoLinhaProdutos")->toPlainText(), "12");
  EXPECT_EQ(window->vLinhaProdutos(), "12");

  // Blank lines and surrounding spaces are dropped when the list is read: two codes are stored,
  // yet the text in the memo stays exactly as it was typed.
  test::child<QPlainTextEdit>(*window, "dbeMemoLinhaProdutos")->setPlainText("12\n\n 15 ");
  test::child<QToolButton>(*window, "B_Linha")->click();  // cancelled
  EXPECT_EQ(db.clausulaIn(5, "CARACTER"), (QStringList{"12", "15"}));
  EXPECT_EQ(test::child<QPlainTextEdit>(*window, "dbeMemoLinhaProdutos")->toPlainText(), "12\n\n 15 ");
  window->leave(FieldId::LinhasProdutos);
  // The leave handling joins the same trimmed codes with a comma and a space.
  EXPECT_EQ(window->vLinhaProdutos(), "12, 15");

  // The product lookup offers only the products of the listed lines.
  test::child<QToolButton>(*window, "B_Produto")->click();
  data::Query products;
  products.sql() << lookups.calls.back().sql;
  products.open();
  QStringList codes;
  for (products.first(); !products.eof(); products.next()) codes << products.asString("Código");
  EXPECT_EQ(codes, (QStringList{"100", "200"}));

  // Emptying the list puts the placeholder back.
  test::child<QPlainTextEdit>(*window, "dbeMemoLinhaProdutos")->setPlainText("  ");
  window->leave(FieldId::LinhasProdutos);
  // A text of blanks only counts as empty, so label, memo and stored value go back to meaning all
  // lines together.
  EXPECT_EQ(test::child<QPlainTextEdit>(*window, "dbeMemoLinhaProdutos")->toPlainText(), "0");
  EXPECT_EQ(test::child<QLabel>(*window, "lblLinha")->text(), "<Todas>");
  EXPECT_EQ(window->vLinhaProdutos(), "0");
  test::child<QToolButton>(*window, "B_Produto")->click();
  EXPECT_FALSE(lookups.calls.back().sql.contains("CLAUSULA_IN")) << "\"0\" means every line";

  // The price-table lookup lists its tables under key 3; a cancelled lookup on "0" leaves it empty.
  test::child<QToolButton>(*window, "Btn_TabelaPreco")->click();
  EXPECT_EQ(db.clausulaIn(3, "CARACTER"), QStringList());
  // The placeholder is taken out before the lookup and not put back when it is cancelled. Only the
  // leave handling below restores the "0".
  EXPECT_EQ(test::child<QPlainTextEdit>(*window, "dbeTabelaPreco")->toPlainText(), "");
  window->leave(FieldId::TabelaPreco);
  EXPECT_EQ(test::child<QPlainTextEdit>(*window, "dbeTabelaPreco")->toPlainText(), "0");
}

TEST_F(Panel, ProductLinesOfNReachTheLookupAsValuesNeverAsStatementText) {
  open(statements::panel::Novo);
  // Pasted into a list in parentheses, this text would close it and add a condition that is true
  // for each product.
  const QString hostile = QStringLiteral("1) OR (1=1");
  test::child<QPlainTextEdit>(*window, "mmLinha")->setPlainText("12\n\n   \n" + hostile);
  test::child<QToolButton>(*window, "B_Produto")->click();
  ASSERT_EQ(lookups.calls.size(), 1u);
  const QString sql = lookups.calls[0].sql;
  EXPECT_FALSE(sql.contains(hostile));
  // Blank lines are dropped, but the odd text is stored whole, as one value beside the 12.
  EXPECT_EQ(db.clausulaIn(25, "CARACTER"), (QStringList{"12", hostile}));
  data::Query products;
  products.sql() << sql;
  products.open();
  ASSERT_EQ(products.recordCount(), 1);
  EXPECT_EQ(products.asString("Código"), "100");
}

}  // namespace

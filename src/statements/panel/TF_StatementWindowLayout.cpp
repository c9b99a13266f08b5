/*
 * Builds the filter panel's widgets in code, once, from the constructor. The field table drives a
 * four-column grid (caption, edit, lookup button, description), and the period and currency rows
 * are slotted in beside the fields they belong to; the option groups follow below the grid. The
 * form decides which controls exist, and those it lacks keep their null pointers. Once everything
 * is in place, the starting values are marked as described and the window height is taken from the
 * finished layout.
 */
#include "data/Formats.h"
#include "forms/Guarded.h"
#include "forms/TNumEdit.h"
#include "forms/TopToolbar.h"
#include "statements/common/RequisicaoInicial.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"
#include "statements/panel/TF_StatementWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace statements::panel {

namespace {

QLabel* caption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

}  // namespace

TF_StatementWindow::TF_StatementWindow(Form form, const QString& objectName, QWidget* parent)
    : TF_Print_Form5(parent), form_(form) {
  setObjectName(objectName);
  setWindowTitle(common::kTituloDemonstrativo);
  buildPanel();
  // Set before takeDefaultsAsDescribed(), so this preset warehouse counts as already described and
  // verificaCampos() has no change to check.
  if (form_ == Tessal) field(FieldId::Almoxarifado).numEdit()->setValue(1);
  takeDefaultsAsDescribed();
  // The toolbar is added here because setWindowHeight() takes it off again: a layout of 500 and a
  // toolbar of 40 store 540 and fix the client area at 500.
  setWindowHeight(clientArea()->layout()->sizeHint().height() + Panel_ToolBar->sizeHint().height());
}

void TF_StatementWindow::buildPanel() {
  QWidget* client = clientArea();
  auto* outer = new QVBoxLayout(client);
  outer->setContentsMargins(8, 6, 8, 6);
  outer->setSpacing(4);
  auto* grid = new QGridLayout();
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  // Keeps the description column at its width while the labels are empty, so the panel does not
  // shift when a description appears.
  grid->setColumnMinimumWidth(3, FilterField::kLabelWidth);
  outer->addLayout(grid);

  int row = 0;
  for (const FieldDefinition& definition : filterFields()) {
    // definition.forms is a bit mask; a row is used when it holds this window's form bit.
    if ((definition.forms & form_) == 0) continue;
    // Must run before the ConverterPara row is reached, because it creates the panel_2B placed
    // there; the table therefore has to list FiltrarMoeda ahead of ConverterPara. It takes row by
    // reference and moves it past the mode selector, so the field itself lands on the next row.
    if (definition.id == FieldId::FiltrarMoeda) addCurrency(*grid, row);
    addField(*grid, row++, definition);
    if (definition.id == FieldId::Empresa) addPeriod(*grid, row++);
    if (definition.id == FieldId::ConverterPara) grid->addWidget(panel_2B, row++, 0, 1, 4);
  }
  addOptions(*outer);
  outer->addStretch(1);
}

// Creates the field inside the map, where its address stays fixed, and then places its widgets. A
// field that is not shown is still stored, so field() finds it, but it gets no widgets in the grid
// and no exit handler; its row number is used up all the same.
void TF_StatementWindow::addField(QGridLayout& grid, int row, const FieldDefinition& definition) {
  QWidget* client = clientArea();
  const FieldId id = definition.id;
  const FilterField& field = fields_.try_emplace(id, definition, *this, client).first->second;
  if (!field.shown()) return;
  const bool list = definition.kind == FieldKind::List;
  QLabel* title = caption(QString::fromUtf8(definition.caption), client);
  if (list) title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  grid.addWidget(title, row, 0);
  grid.addWidget(field.edit(), row, 1, Qt::AlignLeft);
  grid.addWidget(field.button(), row, 2, list ? Qt::AlignTop : Qt::AlignVCenter);
  grid.addWidget(field.label(), row, 3, list ? Qt::AlignTop : Qt::AlignVCenter);
  // Captures the id by value, since the handler runs long after this call's references are gone.
  setExitHandler(field.edit(), [this, id] { leave(id); });
}

void TF_StatementWindow::addPeriod(QGridLayout& grid, int row) {
  QWidget* client = clientArea();
  cxDataInicial = new DateEdit(QStringLiteral("cxDataInicial"), client);
  cxDataFinal = new DateEdit(QStringLiteral("cxDataFinal"), client);
  auto* dates = new QHBoxLayout();
  dates->setSpacing(6);
  dates->addWidget(cxDataInicial);
  // Faturamento has one caption for the whole period, with "a" between the dates; the other forms
  // caption each date.
  if (form_ == Faturamento) {
    grid.addWidget(caption(QStringLiteral("Data Faturamento"), client), row, 0);
    dates->addWidget(new QLabel(QStringLiteral("a"), client));
  } else {
    grid.addWidget(caption(QStringLiteral("Data Inicial"), client), row, 0);
    dates->addSpacing(12);
    dates->addWidget(caption(QStringLiteral("Data Final"), client));
  }
  dates->addWidget(cxDataFinal);
  dates->addStretch(1);
  // Spans columns 1 to 3, so the two dates do not widen the edit column.
  grid.addLayout(dates, row, 1, 1, 3);
}

void TF_StatementWindow::addCurrency(QGridLayout& grid, int& row) {
  QWidget* client = clientArea();
  grid.addWidget(caption(QStringLiteral("Moeda"), client), row, 0);
  rgMoeda = new RadioGroup(QStringLiteral("rgMoeda"), QString(),
                           {QStringLiteral("Filtrar Moeda"), QStringLiteral("Converter Para")}, 2, 0, client);
  rgMoeda->setFlat(true);
  grid.addWidget(rgMoeda, row++, 1, 1, 3, Qt::AlignLeft);
  // Connected after the group has its first choice, so building the panel does not run the
  // handler; setDefaults() calls it directly later. The guard is there because the handler's leave
  // check can throw SilentAbort, and exceptions must not pass through Qt's signal delivery.
  connect(rgMoeda, &RadioGroup::propertiesChange, this,
          [this] { forms::runGuarded([this] { rgMoedaPropertiesChange(); }); });

  // Only created here; buildPanel() puts it in the grid under ConverterPara, and
  // rgMoedaPropertiesChange() shows or hides it.
  panel_2B = new QWidget(client);
  panel_2B->setObjectName(QStringLiteral("panel_2B"));
  auto* quote = new QHBoxLayout(panel_2B);
  quote->setContentsMargins(0, 0, 0, 0);
  rgConverterPara = new RadioGroup(
      QStringLiteral("rgConverterPara"), QString(),
      {QStringLiteral("Cotação do dia"), QStringLiteral("Utilizar Cotação no valor")}, 1, 0, panel_2B);
  quote->addWidget(rgConverterPara);
  edtDataCotacao = new DateEdit(QStringLiteral("edtDataCotacao"), panel_2B);
  quote->addWidget(edtDataCotacao, 0, Qt::AlignTop);
  auto* clear = new QToolButton(panel_2B);
  clear->setObjectName(QStringLiteral("edtDataCotacaoLimpa"));
  clear->setText(QStringLiteral("x"));
  clear->setToolTip(QStringLiteral("Limpar"));
  // Without focus of its own, a click on the button does not pull the focus out of the field being
  // edited, so it triggers no leave check.
  clear->setFocusPolicy(Qt::NoFocus);
  connect(clear, &QToolButton::clicked, edtDataCotacao, &DateEdit::clearDate);
  quote->addWidget(clear, 0, Qt::AlignTop);
  auto* today = new QToolButton(panel_2B);
  today->setObjectName(QStringLiteral("edtDataCotacaoHoje"));
  today->setText(QStringLiteral("Hoje"));
  today->setFocusPolicy(Qt::NoFocus);
  connect(today, &QToolButton::clicked, edtDataCotacao,
          [this] { edtDataCotacao->setDate(data::Formats::now()); });
  quote->addWidget(today, 0, Qt::AlignTop);
  edtValorCotacao = new forms::TNumEdit(panel_2B);
  edtValorCotacao->setObjectName(QStringLiteral("edtValorCotacao"));
  edtValorCotacao->setDecimals(2);
  edtValorCotacao->setAlignment(Qt::AlignRight);
  edtValorCotacao->setFixedWidth(FilterField::kEditWidth);
  quote->addWidget(edtValorCotacao, 0, Qt::AlignTop);
  quote->addStretch(1);
}

void TF_StatementWindow::addOptions(QVBoxLayout& column) {
  QWidget* client = clientArea();
  auto* row = new QHBoxLayout();
  row->setSpacing(6);
  column.addLayout(row);
  rdjVendas = new RadioGroup(QStringLiteral("rdjVendas"), QStringLiteral("Categoria"),
                             {QStringLiteral("Somente Vendas"), QStringLiteral("Transferências"),
                              QStringLiteral("Vendas e Transferências")},
                             1, 0, client);
  row->addWidget(rdjVendas, 0, Qt::AlignTop);
  auto* right = new QVBoxLayout();
  right->setSpacing(4);
  row->addLayout(right, 1);

  QStringList tipos = {QStringLiteral("Analítico"), QStringLiteral("Sintético"),
                       QStringLiteral("Sintético por Cliente")};
  // Appended last, so indexes 0 to 2 mean the same report type in every form.
  if (form_ == Faturamento) tipos << QStringLiteral("Somente Resumo");
  // Four types make two columns of two rows, three types a single row. Index 1, Sintético, is the
  // starting choice.
  rdgTipoRel = new RadioGroup(QStringLiteral("rdgTipoRel"), QStringLiteral("Opção"), tipos,
                              tipos.size() == 4 ? 2 : 3, 1, client);
  right->addWidget(rdgTipoRel);

  // Adds the box to the right-hand column at once, so the order of the calls is the order on
  // screen. The text goes through fromUtf8 because captions carry accents.
  auto check = [&](const char* name, const char* text, bool checked) {
    auto* box = new QCheckBox(QString::fromUtf8(text), client);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    right->addWidget(box);
    return box;
  };
  if (form_ == Novo) {
    rdgOpcaoValor = new RadioGroup(QStringLiteral("rdgOpcaoValor"), QStringLiteral("Opção Valor"),
                                   {QStringLiteral("Gerencial"), QStringLiteral("Comercial")}, 2, 0, client);
    right->addWidget(rdgOpcaoValor);
    rdgFormatoQuebra = new RadioGroup(QStringLiteral("rdgFormatoQuebra"), QStringLiteral("Formato Quebra"),
                                      {QStringLiteral("Clientes"), QStringLiteral("UF"),
                                       QStringLiteral("CFOP"), QStringLiteral("Agente Venda")},
                                      4, 0, client);
    right->addWidget(rdgFormatoQuebra);
    cbAgruparDataFaturramento = check("cbAgruparDataFaturramento", "Agrupar por Data Faturamento", false);
    CHK_RecuperaICMS = check("CHK_RecuperaICMS", "Recupera ICMS", false);
  } else {
    // The one check box here that starts ticked.
    ckbQuebraMotivoDevolucao =
        check("ckbQuebraMotivoDevolucao", "Utiliza Quebra por Motivo nas Devoluções", true);
    if (form_ == Faturamento)
      CkBExibiTabelaPreco = check("CkBExibiTabelaPreco", "Exibir Tabela de Preço", false);
  }
}

// Takes the height of the whole window, toolbar included, and fixes the client area to the
// remainder. The stored figure is what rgMoedaPropertiesChange() adds to or subtracts from, so
// height changes should go through here.
void TF_StatementWindow::setWindowHeight(int height) {
  windowHeight_ = height;
  clientArea()->setFixedHeight(height - Panel_ToolBar->sizeHint().height());
}

}  // namespace statements::panel

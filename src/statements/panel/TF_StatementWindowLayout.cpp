#include "data/Formats.h"
#include "forms/Guarded.h"
#include "forms/TNumEdit.h"
#include "forms/TopToolbar.h"
#include "statements/common/RequisicaoInicial.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"
#include "statements/panel/TF_StatementWindow.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

namespace statements::panel {

namespace {

constexpr int kCodeWidth = 80;
constexpr int kListHeight = 46;
constexpr int kLabelWidth = 280;

// Upper-cases what is typed, so the state code is always stored as the database has it.
class UpperCaseValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

// F3 in a filter field does what the field's lookup button does.
class LookupKey : public QObject {
 public:
  LookupKey(QObject* parent, std::function<void()> lookup) : QObject(parent), lookup_(std::move(lookup)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F3)
      return false;
    lookup_();
    return true;
  }

 private:
  std::function<void()> lookup_;
};

QWidget* makeEdit(const FieldDefinition& definition, QWidget* parent) {
  switch (definition.kind) {
    case FieldKind::Code: {
      auto* edit = new forms::TNumEdit(parent);
      edit->setDecimals(0);
      edit->setShowSeparator(true);
      edit->setAlignment(Qt::AlignRight);
      edit->setFixedWidth(kCodeWidth);
      return edit;
    }
    case FieldKind::List: {
      auto* memo = new QPlainTextEdit(parent);
      memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
      memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      memo->setTabChangesFocus(true);
      memo->setFixedSize(kCodeWidth, kListHeight);
      return memo;
    }
    case FieldKind::Text: {
      auto* edit = new QLineEdit(parent);
      edit->setValidator(new UpperCaseValidator(edit));
      edit->setMaxLength(2);
      edit->setFixedWidth(kCodeWidth);
      return edit;
    }
  }
  return nullptr;
}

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
  bindControls();
  if (form_ == Tessal) dbeAlmoxarifado->setValue(1);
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
  grid->setColumnMinimumWidth(3, kLabelWidth);
  outer->addLayout(grid);

  int row = 0;
  for (const FieldDefinition& definition : filterFields()) {
    if ((definition.forms & form_) == 0) continue;
    if (definition.id == FieldId::FiltrarMoeda) addCurrency(*grid, row);
    addField(*grid, row++, definition);
    if (definition.id == FieldId::Empresa) addPeriod(*grid, row++);
    if (definition.id == FieldId::ConverterPara) grid->addWidget(panel_2B, row++, 0, 1, 4);
  }
  addOptions(*outer);
  outer->addStretch(1);
}

void TF_StatementWindow::addField(QGridLayout& grid, int row, const FieldDefinition& definition) {
  QWidget* client = clientArea();
  Field field{&definition};
  field.edit = makeEdit(definition, client);
  field.edit->setObjectName(QString::fromLatin1(definition.edit));
  const FieldId id = definition.id;
  if ((definition.hiddenIn & form_) != 0) {
    // Kept only so its value stays 0.
    field.edit->hide();
    fields_[id] = field;
    return;
  }
  QLabel* title = caption(QString::fromUtf8(definition.caption), client);
  grid.addWidget(title, row, 0);
  grid.addWidget(field.edit, row, 1, Qt::AlignLeft);

  field.button = new QToolButton(client);
  field.button->setObjectName(QString::fromLatin1(definition.button));
  field.button->setText(QStringLiteral("..."));
  field.button->setAutoRaise(true);
  field.button->setFocusPolicy(Qt::NoFocus);
  field.button->setFixedSize(22, 22);
  grid.addWidget(field.button, row, 2, definition.kind == FieldKind::List ? Qt::AlignTop : Qt::AlignVCenter);

  const char* initial = form_ != Novo && definition.initialLabelBilling != nullptr
                            ? definition.initialLabelBilling
                            : definition.initialLabel;
  field.label = new QLabel(QString::fromUtf8(initial != nullptr ? initial : ""), client);
  field.label->setObjectName(QString::fromLatin1(definition.label));
  field.label->setMinimumWidth(kLabelWidth);
  grid.addWidget(field.label, row, 3, definition.kind == FieldKind::List ? Qt::AlignTop : Qt::AlignVCenter);
  if (definition.kind == FieldKind::List) title->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  connect(field.button, &QToolButton::clicked, this,
          [this, id] { forms::runGuarded([this, id] { lookupClick(id); }); });
  QToolButton* button = field.button;
  field.edit->installEventFilter(new LookupKey(field.edit, [this, id, button] {
    // A disabled button (a read-only currency field) means no lookup.
    if (button->isEnabled()) forms::runGuarded([this, id] { lookupClick(id); });
  }));
  setExitHandler(field.edit, [this, id] { leave(id); });
  fields_[id] = field;
}

void TF_StatementWindow::addPeriod(QGridLayout& grid, int row) {
  QWidget* client = clientArea();
  cxDataInicial = new DateEdit(QStringLiteral("cxDataInicial"), client);
  cxDataFinal = new DateEdit(QStringLiteral("cxDataFinal"), client);
  auto* dates = new QHBoxLayout();
  dates->setSpacing(6);
  dates->addWidget(cxDataInicial);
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
  grid.addLayout(dates, row, 1, 1, 3);
}

void TF_StatementWindow::addCurrency(QGridLayout& grid, int& row) {
  QWidget* client = clientArea();
  grid.addWidget(caption(QStringLiteral("Moeda"), client), row, 0);
  rgMoeda = new RadioGroup(QStringLiteral("rgMoeda"), QString(),
                           {QStringLiteral("Filtrar Moeda"), QStringLiteral("Converter Para")}, 2, 0, client);
  rgMoeda->setFlat(true);
  grid.addWidget(rgMoeda, row++, 1, 1, 3, Qt::AlignLeft);
  connect(rgMoeda, &RadioGroup::propertiesChange, this,
          [this] { forms::runGuarded([this] { rgMoedaPropertiesChange(); }); });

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
  edtValorCotacao->setFixedWidth(kCodeWidth);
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
  if (form_ == Faturamento) tipos << QStringLiteral("Somente Resumo");
  rdgTipoRel = new RadioGroup(QStringLiteral("rdgTipoRel"), QStringLiteral("Opção"), tipos,
                              tipos.size() == 4 ? 2 : 3, 1, client);
  right->addWidget(rdgTipoRel);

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
    ckbQuebraMotivoDevolucao =
        check("ckbQuebraMotivoDevolucao", "Utiliza Quebra por Motivo nas Devoluções", true);
    if (form_ == Faturamento)
      CkBExibiTabelaPreco = check("CkBExibiTabelaPreco", "Exibir Tabela de Preço", false);
  }
}

void TF_StatementWindow::bindControls() {
  auto edit = [this]<typename W>(FieldId id, W*& member) {
    if (auto found = fields_.find(id); found != fields_.end()) member = static_cast<W*>(found->second.edit);
  };
  auto parts = [this](FieldId id, QToolButton*& button, QLabel*& label) {
    if (auto found = fields_.find(id); found != fields_.end() && found->second.button != nullptr) {
      button = found->second.button;
      label = found->second.label;
    }
  };
  edit(FieldId::Empresa, dbeEmpresa);
  parts(FieldId::Empresa, B_Empresa, lblEmpresa);
  edit(FieldId::Agente, dbeAgente);
  parts(FieldId::Agente, B_Agente, lblAgente);
  edit(FieldId::Cliente, dbeCliente);
  parts(FieldId::Cliente, B_Cliente, lblCliente);
  edit(FieldId::Matriz, edtMatriz);
  parts(FieldId::Matriz, btnMatriz, txtMatriz);
  edit(FieldId::Pedido, dbePedido);
  parts(FieldId::Pedido, B_Pedido, Label13);
  edit(FieldId::Linhas, mmLinha);
  parts(FieldId::Linhas, B_Linha, lblLinha);
  edit(FieldId::LinhasProdutos, dbeMemoLinhaProdutos);
  parts(FieldId::LinhasProdutos, B_Linha, lblLinha);
  edit(FieldId::LinhaProduto, dbeLinhaProduto);
  parts(FieldId::LinhaProduto, B_Linha, lblLinha);
  edit(FieldId::Produto, dbeProduto);
  parts(FieldId::Produto, B_Produto, lblProduto);
  edit(FieldId::Almoxarifado, dbeAlmoxarifado);
  parts(FieldId::Almoxarifado, B_Almoxarifado, lblAlmoxarifado);
  edit(FieldId::Cfop, edtCFOP);
  parts(FieldId::Cfop, btnCfop, lblDescCfop);
  edit(FieldId::Uf, edtUF);
  parts(FieldId::Uf, btnUF, txtUF);
  edit(FieldId::CategoriaSaida, mmCatSaida);
  parts(FieldId::CategoriaSaida, btnCatSaida, lblCatSaida);
  edit(FieldId::CategoriaEntrada, mmCatEntrada);
  parts(FieldId::CategoriaEntrada, btnCatEntrada, lblCatEntrada);
  edit(FieldId::RegiaoVendas, edtRegiaoVendas);
  parts(FieldId::RegiaoVendas, B_RegiaoVendas, lblRegiaoVendas);
  edit(FieldId::CategoriaPedido, edtCategoriaPedido);
  parts(FieldId::CategoriaPedido, b_CategoriaPedido, lblCategoriaPedido);
  edit(FieldId::TipoCliente, edtTipoCliente);
  parts(FieldId::TipoCliente, b_TipoPedido, lblTipoCliente);
  edit(FieldId::TabelaPreco, dbeTabelaPreco);
  parts(FieldId::TabelaPreco, Btn_TabelaPreco, Lbl_TabelaPreco);
  edit(FieldId::FiltrarMoeda, edtFiltrarMoeda);
  parts(FieldId::FiltrarMoeda, btnFiltrarMoeda, txtFiltrarMoeda);
  edit(FieldId::ConverterPara, edtConverterPara);
  parts(FieldId::ConverterPara, btnConverterPara, txtConverterPara);
}

void TF_StatementWindow::setWindowHeight(int height) {
  windowHeight_ = height;
  clientArea()->setFixedHeight(height - Panel_ToolBar->sizeHint().height());
}

}  // namespace statements::panel

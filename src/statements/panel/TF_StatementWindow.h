#pragma once

#include "forms/TF_Print_Form5.h"
#include "statements/common/StatementRequest.h"
#include "statements/panel/FilterFields.h"

#include <QImage>
#include <QString>

#include <map>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QVBoxLayout;

namespace report {
class Report;
}

namespace forms {
class TNumEdit;
}

namespace statements::panel {

class DateEdit;
class RadioGroup;

// The filter panel shared by the three sales result statement windows: the filter fields with
// their lookups and description labels, the period, the options, the currency inputs (F and T)
// and the values set when the window is shown. Which fields a window has is data (FilterFields);
// controls a window lacks stay null.
class TF_StatementWindow : public forms::TF_Print_Form5 {
  Q_OBJECT
 public:
  enum class Output { Preview, Printer };

  ~TF_StatementWindow() override;

  Form form() const { return form_; }

  // Filter fields, lookup buttons and description labels.
  QPlainTextEdit* dbeEmpresa = nullptr;
  QToolButton* B_Empresa = nullptr;
  QLabel* lblEmpresa = nullptr;
  forms::TNumEdit* dbeAgente = nullptr;
  QToolButton* B_Agente = nullptr;
  QLabel* lblAgente = nullptr;
  forms::TNumEdit* dbeCliente = nullptr;
  QToolButton* B_Cliente = nullptr;
  QLabel* lblCliente = nullptr;
  forms::TNumEdit* edtMatriz = nullptr;
  QToolButton* btnMatriz = nullptr;
  QLabel* txtMatriz = nullptr;
  forms::TNumEdit* dbePedido = nullptr;
  QToolButton* B_Pedido = nullptr;
  QLabel* Label13 = nullptr;
  QPlainTextEdit* mmLinha = nullptr;
  QPlainTextEdit* dbeMemoLinhaProdutos = nullptr;
  forms::TNumEdit* dbeLinhaProduto = nullptr;
  QToolButton* B_Linha = nullptr;
  QLabel* lblLinha = nullptr;
  forms::TNumEdit* dbeProduto = nullptr;
  QToolButton* B_Produto = nullptr;
  QLabel* lblProduto = nullptr;
  forms::TNumEdit* dbeAlmoxarifado = nullptr;
  QToolButton* B_Almoxarifado = nullptr;
  QLabel* lblAlmoxarifado = nullptr;
  forms::TNumEdit* edtCFOP = nullptr;
  QToolButton* btnCfop = nullptr;
  QLabel* lblDescCfop = nullptr;
  QLineEdit* edtUF = nullptr;
  QToolButton* btnUF = nullptr;
  QLabel* txtUF = nullptr;
  QPlainTextEdit* mmCatSaida = nullptr;
  QToolButton* btnCatSaida = nullptr;
  QLabel* lblCatSaida = nullptr;
  QPlainTextEdit* mmCatEntrada = nullptr;
  QToolButton* btnCatEntrada = nullptr;
  QLabel* lblCatEntrada = nullptr;
  forms::TNumEdit* edtRegiaoVendas = nullptr;
  QToolButton* B_RegiaoVendas = nullptr;
  QLabel* lblRegiaoVendas = nullptr;
  forms::TNumEdit* edtCategoriaPedido = nullptr;
  QToolButton* b_CategoriaPedido = nullptr;
  QLabel* lblCategoriaPedido = nullptr;
  forms::TNumEdit* edtTipoCliente = nullptr;
  QToolButton* b_TipoPedido = nullptr;
  QLabel* lblTipoCliente = nullptr;
  QPlainTextEdit* dbeTabelaPreco = nullptr;
  QToolButton* Btn_TabelaPreco = nullptr;
  QLabel* Lbl_TabelaPreco = nullptr;
  forms::TNumEdit* edtFiltrarMoeda = nullptr;
  QToolButton* btnFiltrarMoeda = nullptr;
  QLabel* txtFiltrarMoeda = nullptr;
  forms::TNumEdit* edtConverterPara = nullptr;
  QToolButton* btnConverterPara = nullptr;
  QLabel* txtConverterPara = nullptr;

  // Period.
  DateEdit* cxDataInicial = nullptr;
  DateEdit* cxDataFinal = nullptr;

  // Options.
  RadioGroup* rdjVendas = nullptr;
  RadioGroup* rdgTipoRel = nullptr;
  RadioGroup* rdgOpcaoValor = nullptr;             // N
  RadioGroup* rdgFormatoQuebra = nullptr;          // N
  QCheckBox* cbAgruparDataFaturramento = nullptr;  // N
  QCheckBox* CHK_RecuperaICMS = nullptr;           // N
  QCheckBox* ckbQuebraMotivoDevolucao = nullptr;   // F T
  QCheckBox* CkBExibiTabelaPreco = nullptr;        // F

  // Currency (F T).
  RadioGroup* rgMoeda = nullptr;
  QWidget* panel_2B = nullptr;
  RadioGroup* rgConverterPara = nullptr;
  DateEdit* edtDataCotacao = nullptr;
  forms::TNumEdit* edtValorCotacao = nullptr;

  // Generic access by field (null where the window lacks the control).
  QWidget* field(FieldId id) const;
  QToolButton* button(FieldId id) const;
  QLabel* label(FieldId id) const;
  // A code field's value (0 when empty or absent).
  double codeValue(FieldId id) const;

  // What the field's lookup button does (F3 in the field does the same).
  void lookupClick(FieldId id);
  // What leaving the field does; throws SilentAbort when the leave is refused.
  void leave(FieldId id);

  const QString& cnpjMatriz() const { return cnpjMatriz_; }
  double vSequencialTipoCliente() const { return vSequencialTipoCliente_; }
  const QString& vLinhaProdutos() const { return vLinhaProdutos_; }
  const QString& nomenclaturaRegistroExterior() const { return nomenclaturaRegistroExterior_; }

  // The currency mode changed (F T): swaps the roles of the two currency fields.
  void rgMoedaPropertiesChange();

  // The window's height as the panel last set it.
  int windowHeight() const { return windowHeight_; }

  // The current company's logo for the report headers, fetched once per window; empty when it
  // cannot be had.
  const QImage& logotipo();

  // The request as the panel shows it now: every filter, option and header piece of the window.
  common::StatementRequest montaRequisicao();
  // The request of the last Visualiza or Imprime, as its checks completed it.
  const common::StatementRequest& requisicao() const { return requisicao_; }

  // Where Visualiza sends the layout: the preview window, or this PDF file when a path is set.
  // Imprime always goes to the printer.
  void setPdfOutput(const QString& path) { pdfOutput_ = path; }

 protected:
  TF_StatementWindow(Form form, const QString& objectName, QWidget* parent);

  void FormShow() override;
  void setWindowHeight(int height);

  // The messages of a request's checks in boxes over this window, the focus on the control at
  // fault (TF_StatementWindowRequest.cpp).
  common::Notify notificacao();
  // Sends a generated layout to the printer, the PDF file or the preview.
  void imprime(report::Report& report, Output output);
  // Imprime prints; Visualiza previews.
  Output saida(const QObject* sender) const;

  common::StatementRequest requisicao_;

 private:
  struct Field {
    const FieldDefinition* definition = nullptr;
    QWidget* edit = nullptr;
    QToolButton* button = nullptr;
    QLabel* label = nullptr;
  };

  // Construction (TF_StatementWindowLayout.cpp).
  void buildPanel();
  void addField(QGridLayout& grid, int row, const FieldDefinition& definition);
  void addPeriod(QGridLayout& grid, int row);
  void addOptions(QVBoxLayout& column);
  void addCurrency(QGridLayout& grid, int& row);
  void bindControls();

  // Lookups (TF_StatementWindowLookups.cpp).
  QString lookupSql(const Field& field);
  void excludeListed(const Field& field);
  int restrictProductLines();
  void store(const Field& field, const QString& result);

  // Leave handling (TF_StatementWindowLeave.cpp).
  void leaveList(const Field& field, bool trimmed);
  void leaveZeroList(const Field& field);
  void leaveCode(const Field& field);
  void leaveWarehouse(const Field& field);
  void leaveRefusing(const Field& field);
  void leaveHeadOffice(const Field& field);
  void leaveState(const Field& field);
  void leaveCurrency(const Field& field);
  void refuse(const Field& field, const QString& message);
  QString windowCaption() const;

  // Currency (TF_StatementWindowCurrency.cpp).
  void setCurrencyRole(FieldId id, bool active, double moedaNacional);

  const Field& fieldOf(FieldId id) const;

  Form form_;
  std::map<FieldId, Field> fields_;
  int windowHeight_ = 0;
  QString cnpjMatriz_;
  double vSequencialTipoCliente_ = 0;
  QString vLinhaProdutos_;
  QString nomenclaturaRegistroExterior_;
  bool logoMarcado_ = false;
  QImage logo_;
  QString pdfOutput_;
};

}  // namespace statements::panel

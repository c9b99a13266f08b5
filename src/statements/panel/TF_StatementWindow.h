#pragma once

#include "forms/TF_Print_Form5.h"
#include "statements/common/StatementRequest.h"
#include "statements/common/StatementRun.h"
#include "statements/panel/FilterField.h"
#include "statements/panel/FilterFields.h"

#include <QImage>
#include <QString>

#include <map>

class QCheckBox;
class QGridLayout;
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

// The filter panel shared by the three sales result statement windows: the filter fields (one
// FilterField per row of the field table the window's form appears in, each with its edit, lookup
// button, description label, leave check and lookup), the period, the options, the currency
// inputs (F and T) and the values set when the window is shown. The filter widgets are reached
// through field(); their object names are the table's. Period, option and currency controls a
// window lacks stay null.
class TF_StatementWindow : public forms::TF_Print_Form5 {
  Q_OBJECT
 public:
  enum class Output { Preview, Printer };

  ~TF_StatementWindow() override;

  Form form() const { return form_; }

  // The filter fields this window has, one per row of the field table its form appears in.
  // field() throws std::logic_error for a field the window lacks; findField() gives null.
  FilterField& field(FieldId id);
  const FilterField& field(FieldId id) const;
  FilterField* findField(FieldId id);
  const FilterField* findField(FieldId id) const;
  // A code field's value (0 when empty or absent).
  double codeValue(FieldId id) const;
  // What leaving the field does (field(id).leave()); throws SilentAbort when the leave is refused.
  void leave(FieldId id);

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

  const QString& cnpjMatriz() const { return cnpjMatriz_; }
  double vSequencialTipoCliente() const { return vSequencialTipoCliente_; }
  const QString& vLinhaProdutos() const { return vLinhaProdutos_; }
  const QString& nomenclaturaRegistroExterior() const { return nomenclaturaRegistroExterior_; }

  // The currency mode changed (F T): swaps the roles of the two currency fields.
  void rgMoedaPropertiesChange();

  // The window's height as the panel last set it.
  int windowHeight() const { return windowHeight_; }

  // The current company's logo for the report headers, fetched once per window (a query: run with
  // the statement's); empty when it cannot be had.
  const QImage& logotipo();

  // The request as the panel shows it now: every filter, option and header piece of the window but
  // the logo (logotipo()). A field changed since its leave check last passed is checked again
  // first, so the request reads only checked values; a refusal throws SilentAbort with the focus in
  // that field.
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
  // fault (TF_StatementWindowRequest.cpp); from any thread.
  common::Notify notificacao();
  // Sends a layout to the printer, the PDF file or the preview, on the window's thread once the
  // queries have run.
  virtual void imprime(report::Report& report, Output output);
  // Imprime prints; Visualiza previews.
  Output saida(const QObject* sender) const;
  // Visualiza and Imprime of `statement` (this window): the request, then the statement's queries
  // and `prepare`'s run of the chosen layout off the window's thread in one snapshot (a year of a
  // large company takes a while), then the layout printed here.
  template <typename Statement, typename Prepare>
  void executaImpressao(Statement& statement, QObject* sender, Prepare prepare);

  common::StatementRequest requisicao_;

 private:
  // The fields read and set the state their checks keep (head office, customer type, lines).
  friend class FilterField;

  // Construction (TF_StatementWindowLayout.cpp).
  void buildPanel();
  void addField(QGridLayout& grid, int row, const FieldDefinition& definition);
  void addPeriod(QGridLayout& grid, int row);
  void addOptions(QVBoxLayout& column);
  void addCurrency(QGridLayout& grid, int& row);

  // The values the window sets when shown (Empresa, period, currency, placeholders).
  void setDefaults();
  // What the fields hold now stands as described: the window's own defaults.
  void takeDefaultsAsDescribed();
  // Runs again the leave check of every field whose value changed since that check last passed.
  void verificaCampos();

  // Currency (TF_StatementWindowCurrency.cpp).
  void setCurrencyRole(FieldId id, bool active, double moedaNacional);

  Form form_;
  std::map<FieldId, FilterField> fields_;  // node-based: the fields' addresses stay put
  int windowHeight_ = 0;
  QString cnpjMatriz_;
  double vSequencialTipoCliente_ = 0;
  QString vLinhaProdutos_;
  QString nomenclaturaRegistroExterior_;
  bool logoMarcado_ = false;
  QImage logo_;
  QString pdfOutput_;
};

template <typename Statement, typename Prepare>
void TF_StatementWindow::executaImpressao(Statement& statement, QObject* sender, Prepare prepare) {
  requisicao_ = montaRequisicao();
  const Output output = saida(sender);
  using Layout = typename Statement::Layout;
  decltype(prepare(Layout{}, output)) run;
  executaConsultas([&] {
    requisicao_.logotipo = logotipo();
    run = common::abreExecucao(statement, requisicao_, notificacao(),
                               [&](Layout layout) { return prepare(layout, output); });
  });
  // The preview shows the generation's progress itself.
  if (run) imprime(run->report(), output);
}

}  // namespace statements::panel

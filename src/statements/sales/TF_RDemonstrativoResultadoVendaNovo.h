#pragma once

#include "data/Query.h"
#include "statements/panel/TF_StatementWindow.h"

#include <QString>

// The sales result statement window: the filter panel, the check of the filters, the IN-clause
// lists, the query parameters and the choice of queries and layout for the report type.
class TF_RDemonstrativoResultadoVendaNovo : public statements::panel::TF_StatementWindow {
  Q_OBJECT
 public:
  // The printable layouts; the second of each pair prints the returns alone when there are no sales.
  enum class Layout {
    PPR_ResultadoVenda,
    ppReportDevAnalitico,
    PPR_ResultadoVendaSintetico,
    ppReportDevSintetico,
    PPR_ResultadoVendaSinteticoCliente,
    ppReportDevSinteticoCliente,
  };
  enum class Output { Preview, Printer };

  // Texts for the filter lines of the layouts' headers, rebuilt at every run.
  struct Cabecalhos {
    QString empresas;
    QString categoriasSaida;
    QString categoriasEntrada;
    QString linhas;
  };

  explicit TF_RDemonstrativoResultadoVendaNovo(QWidget* parent = nullptr);

  data::Query Q_Relatorio;
  data::Query Q_RelatorioSintetico;
  data::Query Q_RelatorioSinteticoCliente;
  data::Query Q_Devolucoes;
  data::Query Q_DevolucaoSintetico;
  data::Query Q_DevolucaoSinteticoCliente;
  data::Query Q_Total;
  data::Query Q_ResumoProduto;
  data::Query Q_Empresa;
  data::Query qryCatSaida;
  data::Query qryCatEntrada;
  data::Query qryLinha;

  // Closes `query`, binds every filter parameter, opens it and returns it.
  data::Query& PreparaConsulta(data::Query& query, double dataInicial, double dataFinal);

  const Cabecalhos& cabecalhos() const { return cabecalhos_; }
  int Empresa() const { return Empresa_; }
  int CategoriaSaida() const { return CategoriaSaida_; }
  int CategoriaEntrada() const { return CategoriaEntrada_; }
  int Linha() const { return Linha_; }

  // Shows rdgFormatoQuebra only for "Analítico" and sizes the window for it.
  void rdgTipoRelPropertiesChange();

  // Where Visualiza sends the layout: the preview window, or this PDF file when a path is set
  // (the command line renders without a screen). Imprime always goes to the printer.
  void setPdfOutput(const QString& path) { pdfOutput_ = path; }

 protected:
  // Both toolbar buttons; `sender` tells Imprime from Visualiza.
  void B_VisualizaClick(QObject* sender) override;
  void B_ImprimeClick(QObject* sender) override { B_VisualizaClick(sender); }

  // Prints or previews the chosen layout; its queries are open. The layouts hook in here.
  virtual void ImprimeRelatorio(Layout layout, Output output);

 private:
  void preparaListas();
  Layout abreConsultas();

  Cabecalhos cabecalhos_;
  int Empresa_ = 0;
  int CategoriaSaida_ = 0;
  int CategoriaEntrada_ = 0;
  int Linha_ = 0;
  QString pdfOutput_;
};

// The most recently created window of this statement (the module-wide variable).
extern TF_RDemonstrativoResultadoVendaNovo* F_RDemonstrativoResultadoVendaNovo;

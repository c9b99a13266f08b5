#pragma once

#include "data/Query.h"
#include "statements/panel/TF_StatementWindow.h"

#include <QString>

// The billing-based sales result statement window: the filter panel with its currency inputs,
// head office, price tables and product-line list; the check of the filters, the IN-clause lists,
// the query parameters and the choice of queries and layout for the report kind.
class TF_RDemonstrativoResultadoVendaFaturamento : public statements::panel::TF_StatementWindow {
  Q_OBJECT
 public:
  // The printable layouts; the ppReportDev ones print the returns alone when there are no sales.
  enum class Layout {
    PPR_ResultadoVenda,
    PPR_ResultadoVendaSintetico,
    PPR_ResultadoVendaSinteticoCliente,
    PPR_ResultadoVendaResumo,
    ppReportDevAnalitico,
    ppReportDevSintetico,
    ppReportDevSinteticoCliente,
  };
  enum class Output { Preview, Printer };

  explicit TF_RDemonstrativoResultadoVendaFaturamento(QWidget* parent = nullptr);

  data::Query Q_Relatorio;
  data::Query Q_RelatorioSintetico;
  data::Query Q_RelatorioSinteticoCliente;
  data::Query Q_Devolucoes;
  data::Query Q_DevolucaoSintetico;
  data::Query Q_DevolucaoSinteticoCliente;
  data::Query Q_Total;
  data::Query Q_ResumoFaturamento;
  data::Query Q_RelatorioSomenteResumo;
  data::Query Q_Empresa;
  data::Query Q_TabelaPreco;

  // Closes `query`, binds every filter parameter, opens it and returns it.
  data::Query& PreparaConsulta(data::Query& query, double dataInicial, double dataFinal);

  // Texts for the filter lines of the layouts' headers and the lists' switches, rebuilt at every run.
  const QString& EmpresasCabecalho() const { return EmpresasCabecalho_; }
  int Empresa() const { return Empresa_; }
  const QString& LinhaProdutoCabecalho() const { return LinhaProdutoCabecalho_; }
  int vFiltraLinhaProduto() const { return vFiltraLinhaProduto_; }
  const QString& TabelaPrecoCabecalho() const { return TabelaPrecoCabecalho_; }
  int TabelaPreco() const { return TabelaPreco_; }

  // Prints or previews the chosen layout; its queries are open.
  virtual void ImprimeRelatorio(Layout layout, Output output);

 protected:
  // Both toolbar buttons; `sender` tells Imprime from Visualiza.
  void B_VisualizaClick(QObject* sender) override;
  void B_ImprimeClick(QObject* sender) override { B_VisualizaClick(sender); }

 private:
  bool convertendo() const;
  void validaMoeda();
  void preparaListas();
  void preparaLinhas();
  void verificaCotacoes();
  Layout abreConsultas();
  [[noreturn]] void semDados();

  QString EmpresasCabecalho_;
  int Empresa_ = 0;
  QString LinhaProdutoCabecalho_;
  int vFiltraLinhaProduto_ = 0;
  QString TabelaPrecoCabecalho_;
  int TabelaPreco_ = 0;
};

// The most recently created window of this statement (the module-wide variable).
extern TF_RDemonstrativoResultadoVendaFaturamento* F_RDemonstrativoResultadoVendaFaturamento;

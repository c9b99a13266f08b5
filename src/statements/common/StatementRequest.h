#pragma once

#include "ui/Interaction.h"

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace statements::common {

// What one statement was asked for: filters, options, currency, head office and header texts. A
// plain value with no widget in it: the window fills it from its panel, `demonstrativo render` from
// its options; the checks, the query parameters and the print run read nothing else. Fields a
// statement does not have keep their defaults.
struct StatementRequest {
  QString titulo;  // the window's caption, the title of the messages

  // Filters. Lists hold one code a line, as typed.
  QString empresas;
  QString linhas;
  QString categoriasSaida;    // sales result statement
  QString categoriasEntrada;  // sales result statement
  QString tabelasPreco;       // billing-based statement
  double linhaProduto = 0;    // the billing statement's customer edition: one product line, 0 for all
  double agente = 0;
  double cliente = 0;
  double pedido = 0;
  double produto = 0;
  double almoxarifado = 0;
  double cfop = 0;  // sales result statement
  QString uf;       // sales result statement
  double regiaoVendas = 0;
  double categoriaPedido = 0;
  double sequencialTipoCliente = 0;
  // The period as typed: "dd/mm/yyyy", with the mask's blanks where nothing was typed.
  QString dataInicial;
  QString dataFinal;

  // Options (items of the option groups, counted from 0).
  int operacoes = 0;  // rdjVendas: sales, transfers, both
  int tipoRelatorio = 1;
  int opcaoValor = 0;
  int formatoQuebra = 0;
  bool agruparData = false;
  bool recuperaIcms = false;
  bool quebraMotivoDevolucao = true;
  bool exibirTabelaPreco = false;

  // Head office: its registration number (empty for none), and its code and name as shown.
  QString cnpjMatriz;
  double matriz = 0;
  QString matrizNome = QStringLiteral("<Todos>");

  // Currency: keep the items of `moeda`, or convert every item into it, at the quote of
  // `dataCotacao` (as typed) or at `valorCotacao`.
  bool converter = false;
  double moeda = 0;
  bool cotacaoPorValor = false;
  QString dataCotacao;
  double valorCotacao = 0;

  // Header pieces that come from the window.
  QImage logotipo;
  QString tituloImposto = QStringLiteral("ICMS");

  // Worked out by the checks: the lists' switches and the header texts.
  struct Selecao {
    int empresa = 0;
    // The product-line list's switch; in the billing statement's customer edition the one line's
    // SEQUENCIAL_LINHA, 0 for all.
    int linha = 0;
    int categoriaSaida = 0;
    int categoriaEntrada = 0;
    int tabelaPreco = 0;
    QString empresas;
    QString linhas;
    QString categoriasSaida;
    QString categoriasEntrada;
    QString tabelasPreco;
    QString moeda;  // "CIFRA - DESCRICAO" of the chosen currency
  } selecao;

  std::optional<double> inicio() const { return dayOf(dataInicial); }
  std::optional<double> fim() const { return dayOf(dataFinal); }

  // The day number of a typed date; none when empty or not a date.
  static std::optional<double> dayOf(const QString& text);
  static QString emptyDate() { return QStringLiteral("  /  /    "); }
};

// A message of the checks: the window shows it (and puts the focus on the named control);
// the command line prints it.
struct Message {
  ui::Icon icon;
  QString title;
  QString text;
  QString focus;  // object name of the control at fault; empty for none
};
using Notify = std::function<void(const Message&)>;

}  // namespace statements::common

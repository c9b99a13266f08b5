/*
 * Extends the base window's toolbar with the consultation commands and reorders a grid's query
 * when a title is clicked. The search click runs through runGuarded into a virtual method, so a
 * descendant's version is the one called. CliqueTitulo rewrites the grid's own query and reopens
 * it, so the new order stays in the statement for later openings.
 */
#include "forms/TF_Consult_Form5.h"

#include "data/Query.h"
#include "forms/Guarded.h"
#include "forms/QueryGrid.h"
#include "forms/StatementLines.h"
#include "forms/TopToolbar.h"
#include "forms/WaitCursor.h"

#include <QFrame>
#include <QToolButton>

namespace forms {

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Single_Form5(parent) {
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
  B_Localiza = Panel_ToolBar->addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                        QStringLiteral("Localiza um registro"), Glyph::Find, B_Sair);
  b_detalhe =
      Panel_ToolBar->addButton(QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                               QStringLiteral("Exibir detalhes do item selecionado"), Glyph::Details, B_Sair);
  b_imprime = Panel_ToolBar->addButton(QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                                       QStringLiteral("Imprimir os dados da consulta"), Glyph::Print, B_Sair);
  b_grafico = Panel_ToolBar->addButton(QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                                       QStringLiteral("Exibir o gráfico da consulta"), Glyph::Chart, B_Sair);
  b_grafico->hide();
  ToolButton1 = Panel_ToolBar->addDivider(QStringLiteral("ToolButton1"), B_Sair);
  connect(B_Localiza, &QToolButton::clicked, this, [this] { runGuarded([this] { B_LocalizaClick(); }); });
}

void TF_Consult_Form5::B_LocalizaClick() { clearActiveControl(); }

void TF_Consult_Form5::CliqueTitulo(QueryGrid& grid, int column) {
  WaitCursor wait;
  data::Query& query = grid.query();
  // value() gives an empty name for a column outside the list, where indexing would be invalid.
  const QString field = query.fieldNames().value(column);
  QStringList lines = query.sql();
  orderByColumn(lines, field);
  query.setSql(lines);
  try {
    query.open();
  } catch (...) {
    // The statement is already replaced here, so the grid is brought in line with the query before
    // the error goes to the caller.
    grid.reload();
    throw;
  }
  grid.reload();
}

}  // namespace forms

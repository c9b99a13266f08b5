/*
 * Turns a memo of typed codes into a list in the IN-clause table plus a header text for the
 * printout. Each key constant pairs a list number with its validation query and the columns to
 * store and to show. aplicaFiltroMultiplo empties the list, then looks up and inserts the codes
 * line by line, and the returned flag tells whether the list applies.
 */
#include "statements/sales/MultiValueFilter.h"

#include "data/Helpers.h"
#include "data/Query.h"
#include "forms/SilentAbort.h"
#include "ui/Interaction.h"

#include <QPlainTextEdit>

namespace statements::sales {

// A company missing from EMPRESAS_PERMITIDAS gets the same message as one that does not exist.
// With only 5 in the memo the header is the razao_social text, "( 05) " and the name, as to_char
// keeps a place for the sign; with 5 and 7 it is "5 - 7".
const MultiValueKey kEmpresas = {
    2,
    "Empresa (%1) não cadastrada!",
    "codigo_empresa",
    "codigo_empresa",
    "codigo_empresa",
    "razao_social",
    "SELECT codigo_empresa, '(' || to_char(codigo_empresa,'09') || ') ' || razao_social razao_social, uf\n"
    "FROM NALVO_FIS.EMPRESA\n"
    "WHERE codigo_empresa IN (select codigo_empresa from NALVO.EMPRESAS_PERMITIDAS)\n"
    "AND codigo_empresa = :codigo_empresa\n"
    "ORDER BY razao_social"};

const MultiValueKey kCategoriasSaida = {
    3,
    "Categoria de Saída (%1) não cadastrada!",
    "CODIGO",
    "CODIGO",
    "CODIGO",
    "DESCRICAO",
    "SELECT SEQUENCIAL_CATEGORIA_PEDIDO CODIGO, SEQUENCIAL_CATEGORIA_PEDIDO || ' - ' || DESCRICAO DESCRICAO\n"
    "FROM NALVO_VEN.CATEGORIA_PEDIDO\n"
    "WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CODIGO"};

const MultiValueKey kCategoriasEntrada = {4,
                                          "Categoria de Entrada (%1) não cadastrada!",
                                          "CODIGO",
                                          "CODIGO",
                                          "CODIGO",
                                          "DESCRICAO",
                                          "SELECT SEQUENCIAL_CATEGORIA_ENTRADA CODIGO, "
                                          "SEQUENCIAL_CATEGORIA_ENTRADA || ' - ' || DESCRICAO DESCRICAO\n"
                                          "FROM NALVO_MAT.CATEGORIA_NOTA_ENTRADA\n"
                                          "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CODIGO"};

// The code typed is not the one stored: CODIGO is the alias of sequencial_linha, while the header
// of several lines shows codigo_linha.
const MultiValueKey kLinhas = {25,
                               "Linha (%1) não cadastrada!",
                               "codigo_linha",
                               "CODIGO",
                               "CODIGO_LINHA",
                               "DESCRICAO",
                               "SELECT codigo_linha, descricao, sigla, sequencial_linha CODIGO\n"
                               "FROM NALVO_VEN.LINHA\n"
                               "WHERE codigo_linha = :codigo_linha"};

MultiValueResult aplicaFiltroMultiplo(const MultiValueKey& key, QPlainTextEdit& memo, data::Query& validation,
                                      QWidget* window) {
  MultiValueResult result;
  // Runs before the empty test, so a memo that has been blanked does not leave its former codes
  // under the key.
  data::LimpaClausulaIn(key.chave);
  const QString text = memo.toPlainText().trimmed();
  if (text.isEmpty() || (key.zeroMeansAll && text == QLatin1String("0"))) {
    result.header = QStringLiteral("<Todas>");
    return result;
  }
  result.flag = 1;
  int count = 0;
  for (const QString& line : memo.toPlainText().split(QLatin1Char('\n'))) {
    if (line.trimmed().isEmpty()) continue;
    // One query serves all the lines, so it is closed before it takes the next value.
    validation.close();
    validation.setString(QString::fromLatin1(key.parameter), line);
    validation.open();
    if (validation.isEmpty()) {
      ui::messageBox(window, ui::Icon::Error, window->windowTitle(),
                     QString::fromUtf8(key.notFound).arg(line));
      memo.setFocus();
      throw forms::SilentAbort();
    }
    data::InsereClausulaIn(
        key.chave, data::Variant::int32(validation.field(QString::fromLatin1(key.storedColumn)).toInt32()));
    if (!result.header.isEmpty()) result.header += QStringLiteral(" - ");
    result.header += validation.asString(QString::fromLatin1(key.lineHeaderColumn));
    ++count;
  }
  // The query is still open on the last code looked up, which here is the only one. Blank lines
  // are not counted, but a code typed twice counts as two.
  if (count == 1) result.header = validation.asString(QString::fromLatin1(key.singleHeaderColumn));
  return result;
}

}  // namespace statements::sales

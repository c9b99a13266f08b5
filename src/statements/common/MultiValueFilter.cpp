/*
 * Turns the text of a code list into IN-clause rows plus the header text describing the selection.
 * The key's old rows are cleared before anything else, so an empty list leaves none behind and
 * returns flag 0. Otherwise each code is looked up through the caller's validation query, and the
 * stored column of the row found is what gets inserted, not the typed text.
 */
#include "statements/common/MultiValueFilter.h"

#include "data/Helpers.h"
#include "data/Query.h"
#include "forms/SilentAbort.h"

namespace statements::common {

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

MultiValueResult aplicaFiltroMultiplo(const MultiValueKey& key, const QString& lines, const QString& control,
                                      data::Query& validation, const StatementRequest& request,
                                      const Notify& notify) {
  MultiValueResult result;
  data::LimpaClausulaIn(key.chave);
  const QString text = lines.trimmed();
  if (text.isEmpty() || (key.zeroMeansAll && text == QLatin1String("0"))) {
    result.header = QStringLiteral("<Todas>");
    return result;
  }
  result.flag = 1;
  int count = 0;
  QStringList memoLines = lines.split(QLatin1Char('\n'));
  // "1\n3\n" splits into three parts, and dropping the last keeps it from counting as a blank
  // line. Only one is dropped: "1\n\n" still holds a blank line, which inserts a 0 under keys with
  // blankLineListsEvery.
  if (memoLines.size() > 1 && memoLines.last().isEmpty()) memoLines.removeLast();
  for (const QString& line : memoLines) {
    if (line.trimmed().isEmpty()) {
      if (key.blankLineListsEvery) data::InsereClausulaIn(key.chave, data::Variant::int32(0));
      continue;
    }
    validation.close();
    validation.setString(QString::fromLatin1(key.parameter), line);
    validation.open();
    if (validation.isEmpty()) {
      notify({ui::Icon::Error, request.titulo, QString::fromUtf8(key.notFound).arg(line), control});
      throw forms::SilentAbort();
    }
    data::InsereClausulaIn(
        key.chave, data::Variant::int32(validation.field(QString::fromLatin1(key.storedColumn)).toInt32()));
    if (!result.header.isEmpty()) result.header += QStringLiteral(" - ");
    result.header += validation.asString(QString::fromLatin1(key.lineHeaderColumn));
    ++count;
  }
  // The query still stands on the single code's row, because blank lines skip the loop before
  // close(). A code listed twice counts as two and keeps the joined header.
  if (count == 1) result.header = validation.asString(QString::fromLatin1(key.singleHeaderColumn));
  return result;
}

}  // namespace statements::common

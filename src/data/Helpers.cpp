/*
 * Looks up company, configuration and server values and maintains the rows of NALVO.CLAUSULA_IN.
 * Apart from Iif, each function builds its own Query on the shared alias, copies out what it needs
 * and lets the Query close on return, so nothing is kept between calls. Only LogotipoEmpresa
 * catches exceptions; elsewhere a database error reaches the caller.
 */
#include "data/Helpers.h"

#include "data/Query.h"

#include <stdexcept>

namespace data {

namespace {

const QString kAlias = QStringLiteral("Data_Base");

}  // namespace

QString NomeEmpresa(double codigo) {
  if (codigo <= 0) return QStringLiteral("<Todas>");
  Query query(kAlias);
  query.sql() << "select RAZAO_SOCIAL NOME from NALVO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa";
  query.setFloat(QStringLiteral("empresa"), codigo);
  query.open();
  return query.isEmpty() ? QString() : query.asString(QStringLiteral("NOME")).toUpper();
}

std::optional<QImage> LogotipoEmpresa() {
  // A missing logo must never stop a report, so every failure just means "no logo".
  try {
    Query query(kAlias);
    // The company is the one the database package reports for the session, so there is nothing to
    // bind.
    query.sql() << "SELECT LOGOTIPO FROM NALVO_FIS.EMPRESA" << " WHERE CODIGO_EMPRESA = NALVO.PKG_NALVO.GET_EMPRESA";
    query.open();
    if (query.isEmpty()) return std::nullopt;
    const Variant logo = query.field(QStringLiteral("LOGOTIPO"));
    if (logo.isNull()) return std::nullopt;
    QImage image;
    // The image format is detected from the bytes themselves; unreadable data gives false.
    if (!image.loadFromData(logo.toBytes())) return std::nullopt;
    return image;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

Variant ValorCampo(const QString& tabela, const QString& campo, const QString& chave, const QString& condicao,
                   const Variant& valor) {
  Query query(kAlias);
  // Names cannot be bind parameters, so they are joined into the text and only the value is bound.
  // An empty value is bound as NULL, and a comparison with NULL matches no row.
  query.sql() << "SELECT " + campo + " FROM " + tabela + " WHERE " + chave + " = :1";
  // The parentheses keep an OR inside the condition from bypassing the key test: "A = 1 OR B = 2"
  // still applies only to rows with the wanted key.
  if (!condicao.isEmpty()) query.sql() << "AND (" + condicao + ")";
  query.setString(QStringLiteral("1"), valor.toString());
  query.open();
  return query.isEmpty() ? Variant::null() : query.field(0);
}

Variant ValorConfiguracao(const QString& campo) {
  Query query(kAlias);
  query.sql() << "SELECT " + campo + " FROM NALVO.CONFIG_NALVO";
  query.open();
  return query.isEmpty() ? Variant::null() : query.field(0);
}

Variant EmpresaAtual() {
  Query query(kAlias);
  query.sql() << "select NALVO.PKG_NALVO.Get_Empresa EMPRESA from dual";
  query.open();
  // Fixes the result's kind at Int32, whatever numeric kind the driver returned.
  return Variant::int32(query.field(QStringLiteral("EMPRESA")).toInt32());
}

double DataServidor() {
  Query query(kAlias);
  query.sql() << "SELECT SYSDATE \"Data\" FROM DUAL";
  query.open();
  return query.field(QStringLiteral("Data")).toDouble();
}

void LimpaClausulaIn(int chave) {
  Query query(kAlias);
  query.sql() << "DELETE NALVO.CLAUSULA_IN WHERE CHAVE = :Chave";
  query.setInteger(QStringLiteral("Chave"), chave);
  query.execSql();
}

void InsereClausulaIn(int chave, const Variant& valor) {
  QString column;
  // Each fragment also closes the column list, so a date yields "( CHAVE , DATA )" once the
  // statement's lines are joined.
  switch (valor.type()) {
    case Variant::Type::Int16:
    case Variant::Type::Int32:
    case Variant::Type::Single:
    case Variant::Type::Double:
    case Variant::Type::Currency:
    case Variant::Type::Byte:
      column = QStringLiteral("NUMERO ) ");
      break;
    case Variant::Type::Date:
      column = QStringLiteral("DATA )");
      break;
    case Variant::Type::Text:
      column = QStringLiteral("CARACTER ) ");
      break;
    default:
      throw std::runtime_error("Tipo de dado inválido!");
  }
  Query query(kAlias);
  query.sql() << "INSERT INTO NALVO.CLAUSULA_IN ( CHAVE , " << column << "VALUES ( :CHAVE , :DADOS )";
  query.setInteger(QStringLiteral("CHAVE"), chave);
  // Always as text: the session's national-language settings turn it back into the column's type.
  query.setString(QStringLiteral("DADOS"), valor.toString());
  query.execSql();
}

// Both a and b are already evaluated when this runs, so the condition cannot shield a failing
// expression in either.
Variant Iif(const Variant& condition, const Variant& a, const Variant& b) { return condition.toBool() ? a : b; }

QString LeParametrosSessao() {
  Query read(kAlias);
  // The asterisks are literal in LIKE; only % is a wildcard. A row named "*BDE*LANG" with value
  // "X" becomes the line "LANG=X", and n_value sets the order of the lines.
  read.sql() << "select * from nalvo.nalvo_session where name like '*BDE*%' order by n_value";
  read.open();
  QString lines;
  for (read.first(); !read.eof(); read.next()) {
    QString name = read.asString(QStringLiteral("NAME"));
    name.remove(QStringLiteral("*BDE*"));
    lines += name + QLatin1Char('=') + read.asString(QStringLiteral("C_VALUE")) + QLatin1Char('\n');
  }
  // Deletion waits until the lines are built, so an error while reading leaves the rows in place
  // for another call.
  Query consume(kAlias);
  consume.sql() << "delete nalvo.nalvo_session where name like '*BDE*%'";
  consume.execSql();
  return lines;
}

}  // namespace data

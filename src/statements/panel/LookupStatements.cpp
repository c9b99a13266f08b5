/*
 * Builds the SQL text that each field's search dialog runs. lookupStatement() chooses a builder by
 * field id, and the builders that depend on the window or on other filters read them from the
 * LookupContext. Numbers are inserted as whole numbers and the head office number as a quoted
 * literal, while lists typed by the user stay out of the text and are matched through rows of
 * NALVO.CLAUSULA_IN. Those rows must therefore be in place before the statement is run. The order
 * of the selected columns matters, because a field's result column is given by position.
 */
#include "statements/panel/LookupStatements.h"

#include "forms/StatementLines.h"

#include <QStringList>

#include <stdexcept>

namespace statements::panel {

namespace {

const QString kPrg = QStringLiteral("/*PRG# 8906*/");

// The cast drops any fraction (12.9 gives "12") and avoids exponent notation: QString::number on
// the double 1234567 would give "1.23457e+06".
QString number(double value) { return QString::number(static_cast<qint64>(value)); }

// Codes already listed in the field, kept as texts under `key` of the IN-clause table.
QString notListed(int key, const QString& code) {
  // Compares as text because the rows hold what stands in the list; a line that is no number
  // simply matches nothing instead of failing a conversion. With no rows under the key, every code
  // passes.
  return QStringLiteral(
             "NOT EXISTS (SELECT 1 FROM NALVO.CLAUSULA_IN CI WHERE CI.CHAVE = %1"
             " AND CI.CARACTER = TO_CHAR(%2))")
      .arg(key)
      .arg(code);
}

QString empresas() {
  // The two-digit format makes the text order follow the code order: 7 is written as 07 and so
  // comes before 10. Only companies permitted by PERMISSAO_EMPRESA are offered.
  return QStringLiteral(
             "SELECT %1 e.codigo_empresa \"Código\", TO_CHAR(e.codigo_empresa, '09') || ' - ' || "
             "e.razao_social "
             "\"Empresa\"\n"
             "FROM NALVO_FIS.EMPRESA e\n"
             "WHERE NALVO.PERMISSAO_EMPRESA(e.codigo_empresa) = 1\n"
             "ORDER BY \"Empresa\"")
      .arg(kPrg);
}

QString agentes() {
  return QStringLiteral(
             "SELECT %1 DISTINCT r.codigo_representante \"Código\", r.razao_social \"Agente\", r.uf\n"
             "FROM NALVO_FIN.REPRESENTANTE r\n"
             "ORDER BY r.razao_social")
      .arg(kPrg);
}

QString clientes(const LookupContext& context) {
  if (context.form == Novo) {
    // The customers are sorted inside a subquery because Oracle allows no ORDER BY directly before
    // UNION ALL. The added row has code 0; choosing it stores "0", which leaveCode() turns into
    // the all-text.
    return QStringLiteral(
               "SELECT %1 * FROM (SELECT c.codigo_cliente \"Código\", c.razao_social \"Nome\", "
               "c.nome_fantazia "
               "Fantasia\n"
               "FROM NALVO_FIN.CLIENTE c\n"
               "ORDER BY c.razao_social)\n"
               "UNION ALL\n"
               "SELECT 0 \"Código\", '<Todos>' \"Nome\", ' ' Fantasia FROM DUAL")
        .arg(kPrg);
  }
  // Both values are passed in one arg() call, so a "%1" inside the configurable column title would
  // not be replaced by mistake.
  QString sql = QStringLiteral(
                    "SELECT %1 DISTINCT CLI.CODIGO_CLIENTE \"Código\", CLI.RAZAO_SOCIAL \"Razão Social\", "
                    "CLI.NOME_FANTAZIA \"Nome Fantasia\", CLI.CGC %2\n"
                    "FROM NALVO_FIN.CLIENTE CLI\n")
                    .arg(kPrg, forms::quotedIdentifier(context.nomenclaturaRegistroExterior));
  // With a head office chosen, only its branches are offered: the first condition drops the head
  // office itself, the second keeps customers that share its number.
  if (context.matrizChosen) {
    sql += QStringLiteral("WHERE CLI.CGC <> CLI.CGC_MATRIZ AND CLI.CGC_MATRIZ = %1\n")
               .arg(sqlLiteral(context.cnpjMatriz));
  }
  return sql + QStringLiteral("ORDER BY CLI.CGC");
}

QString matrizes(const LookupContext& context) {
  // Uses the same join and the same CGC = CGC_MATRIZ condition as the check in leaveHeadOffice(),
  // so a customer picked here is accepted there.
  return QStringLiteral(
             "SELECT %1 DISTINCT C.CODIGO_CLIENTE \"Código\", E.NOME \"Matriz\", C.CGC_MATRIZ %2\n"
             "FROM NALVO_FIN.CLIENTE C INNER JOIN NALVO_VEN.ENTIDADE E ON C.ID_ENTIDADE = E.ID_ENTIDADE\n"
             "WHERE C.CGC = C.CGC_MATRIZ\n"
             "ORDER BY C.CGC_MATRIZ")
      .arg(kPrg, forms::quotedIdentifier(context.nomenclaturaRegistroExterior));
}

QString pedidos(const LookupContext& context) {
  // A filter of 0 adds no condition, and with both at 0 the WHERE is left out altogether. For
  // agent 12 the decode yields 12, so the condition is a plain comparison; the single arg() call
  // fills both places of %1.
  QStringList conditions;
  if (context.agente != 0) {
    conditions << QStringLiteral("p.codigo_representante = decode(%1, 0, p.codigo_representante, %1)")
                      .arg(number(context.agente));
  }
  if (context.cliente != 0) {
    conditions << QStringLiteral("p.codigo_cliente = decode(%1, 0, p.codigo_cliente, %1)")
                      .arg(number(context.cliente));
  }
  QString sql = QStringLiteral(
                    "SELECT %1 p.sequencial_pedido \"Pedido\", p.data_faturamento \"Data Emissão\", "
                    "p.codigo_empresa \"Código Empresa\", p.sequencial_romaneio \"Romaneio\"\n"
                    "FROM NALVO_VEN.PEDIDO p")
                    .arg(kPrg);
  if (!conditions.isEmpty()) sql += QStringLiteral("\nWHERE ") + conditions.join(QStringLiteral("\nAND "));
  return sql;
}

QString linhas(int exclusionKey) {
  QString sql = QStringLiteral(
                    "SELECT %1 l.codigo_linha \"Código\", l.descricao \"Descrição\"\n"
                    "FROM NALVO_VEN.LINHA l")
                    .arg(kPrg);
  // Key 0 lists all product lines; otherwise those already in the field are left out.
  if (exclusionKey != 0)
    sql += QStringLiteral("\nWHERE ") + notListed(exclusionKey, QStringLiteral("l.codigo_linha"));
  return sql;
}

QString produtos(const LookupContext& context) {
  // Offers only products that occur in some order item. The EXISTS bracket is left open here, so
  // that the order condition can still go inside it, and is closed two steps later.
  QString sql =
      QStringLiteral(
          "SELECT %1 p.codigo_produto \"Código\", p.descricao \"Descrição\"\n"
          "FROM NALVO_VEN.PRODUTO p INNER JOIN NALVO_VEN.LINHA l ON l.sequencial_linha = p.sequencial_linha\n"
          "WHERE EXISTS (SELECT 1 FROM NALVO_VEN.ITEM_PEDIDO i WHERE i.sequencial_produto = "
          "p.sequencial_produto")
          .arg(kPrg);
  // Inside the bracket this narrows the products to those of the chosen order, which outside it
  // could not be expressed, as the alias i is unknown there.
  if (context.pedido != 0) sql += QStringLiteral(" AND i.sequencial_pedido = %1").arg(number(context.pedido));
  sql += QStringLiteral(")\n");
  if (context.productLinesKey != 0) {
    // The listed lines are user text: they reach the statement as rows of the IN-clause table.
    sql += QStringLiteral(
               "AND TO_CHAR(l.codigo_linha) IN (SELECT CI.CARACTER FROM NALVO.CLAUSULA_IN CI WHERE CI.CHAVE "
               "= %1)\n")
               .arg(context.productLinesKey);
  }
  // T has a single product line field in place of a list, so its code is compared directly. In N
  // the same field is hidden and is ignored here.
  if (context.form == Tessal && context.linhaProduto != 0) {
    sql += QStringLiteral("AND l.codigo_linha = %1\n").arg(number(context.linhaProduto));
  }
  // Sorts by number, so 9 comes before 10; this needs product codes that convert to numbers.
  return sql + QStringLiteral("ORDER BY TO_NUMBER(p.codigo_produto)");
}

QString almoxarifados() {
  return QStringLiteral(
             "SELECT %1 codigo_almoxarifado \"Código\", nome \"Descrição\", ativo\n"
             "FROM NALVO_MAT.ALMOXARIFADO\n"
             "ORDER BY \"Código\"")
      .arg(kPrg);
}

QString naturezas() {
  // TRUNC cuts the code to its whole part, so 5.1 would be offered as 5.
  return QStringLiteral(
             "SELECT %1 TRUNC(CODIGO_NATUREZA_OPERACAO) \"Código\", NOME \"Descrição\"\n"
             "FROM NALVO_MAT.NATUREZA_OPERACAO\n"
             "ORDER BY NOME")
      .arg(kPrg);
}

QString estados() {
  return QStringLiteral(
      "SELECT /*PRG#0000*/ UF \"UF\", NOME \"Estado\"\n"
      "FROM NALVO_MAT.ESTADO\n"
      "ORDER BY UF");
}

QString categoriasPedido(bool onlyActive) {
  // The second placeholder becomes either a complete WHERE line or nothing. CategoriaPedido offers
  // active categories only, CategoriaSaida all of them.
  return QStringLiteral(
             "SELECT %1 SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", DESCRICAO \"Descrição\"\n"
             "FROM NALVO_VEN.CATEGORIA_PEDIDO CP\n%2"
             "ORDER BY DESCRICAO")
      .arg(kPrg, onlyActive ? QStringLiteral("WHERE cp.ativa = 1\n") : QString());
}

QString categoriasEntrada() {
  return QStringLiteral(
             "SELECT %1 SEQUENCIAL_CATEGORIA_ENTRADA \"Código\", DESCRICAO \"Descrição\"\n"
             "FROM NALVO_MAT.CATEGORIA_NOTA_ENTRADA\n"
             "ORDER BY DESCRICAO")
      .arg(kPrg);
}

QString regioes() {
  return QStringLiteral(
             "SELECT %1 r.sequencial_regiao_venda \"Código\", r.nome \"Descrição\"\n"
             "FROM NALVO_FIN.REGIAO_VENDA r\n"
             "ORDER BY r.nome")
      .arg(kPrg);
}

QString tiposCliente() {
  return QStringLiteral(
             "SELECT %1 codigo_tipo_cliente \"Código\", descricao \"Descrição\"\n"
             "FROM NALVO_FIN.TIPO_CLIENTE t\n"
             "ORDER BY DESCRICAO")
      .arg(kPrg);
}

QString tabelasPreco() {
  // The number is the second column, which is why this field's result column is 2. Price tables
  // already listed are left out by the key from the field's definition, the same one
  // excludeListed() fills.
  return QStringLiteral(
             "SELECT %1 T.descricao \"Descrição\", T.Numero_Tabela \"Número\"\n"
             "FROM NALVO_VEN.TABELA_PRECO T\n"
             "WHERE T.Cancelado = 0\n"
             "AND %2\n"
             "ORDER BY descricao, Numero_Tabela")
      .arg(kPrg,
           notListed(fieldDefinition(FieldId::TabelaPreco).exclusionKey, QStringLiteral("T.Numero_Tabela")));
}

QString moedas() {
  return QStringLiteral(
             "SELECT %1 codigo_indice \"Código\", cifra \"Cifra\", descricao \"Descrição\"\n"
             "FROM NALVO_FIN.INDICE")
      .arg(kPrg);
}

}  // namespace

// Doubling the inner quotes keeps the text one literal: D'Oeste becomes 'D''Oeste'. An empty text
// gives '', which Oracle treats as NULL, so a comparison with it matches no row.
QString sqlLiteral(const QString& text) {
  QString quoted = text;
  quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// Fields with the same source share a builder: Linhas and LinhaProduto list all product lines, and
// both currency fields use moedas(). A new FieldId needs a case here, or its lookup ends in the
// logic_error below.
QString lookupStatement(FieldId id, const LookupContext& context) {
  switch (id) {
    case FieldId::Empresa:
      return empresas();
    case FieldId::Agente:
      return agentes();
    case FieldId::Cliente:
      return clientes(context);
    case FieldId::Matriz:
      return matrizes(context);
    case FieldId::Pedido:
      return pedidos(context);
    case FieldId::Linhas:
    case FieldId::LinhaProduto:
      return linhas(0);
    case FieldId::LinhasProdutos:
      return linhas(fieldDefinition(FieldId::LinhasProdutos).exclusionKey);
    case FieldId::Produto:
      return produtos(context);
    case FieldId::Almoxarifado:
      return almoxarifados();
    case FieldId::Cfop:
      return naturezas();
    case FieldId::Uf:
      return estados();
    case FieldId::CategoriaSaida:
      return categoriasPedido(false);
    case FieldId::CategoriaEntrada:
      return categoriasEntrada();
    case FieldId::RegiaoVendas:
      return regioes();
    case FieldId::CategoriaPedido:
      return categoriasPedido(true);
    case FieldId::TipoCliente:
      return tiposCliente();
    case FieldId::TabelaPreco:
      return tabelasPreco();
    case FieldId::FiltrarMoeda:
    case FieldId::ConverterPara:
      return moedas();
  }
  throw std::logic_error("field without lookup");
}

}  // namespace statements::panel

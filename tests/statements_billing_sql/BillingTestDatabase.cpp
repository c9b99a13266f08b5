/*
 * Builds an in-test database for the billing statements and runs them against it. The schema, the
 * scripts and any extra SQL load in a fixed order; after that a Filters value is turned into
 * IN-clause lists stored in the database plus bound parameters. Normal, reference and quote-check
 * statements share one opening path, which refills keys 2, 4 and 5 on every run. Key 22 is touched
 * only by the purchase-cost step, so its rows stay for later statements and that step has to run
 * before a statement that depends on them.
 */
#include "BillingTestDatabase.h"

#include "data/Query.h"
#include "schema/Schema.h"
#include "statements/common/SqlComposer.h"

#include <QFile>

#include <stdexcept>

namespace billingtest {

namespace {

// Reads a script from the source tree, whose path is compiled in through DM_SOURCE_DIR. A file
// that can't be opened throws, since an empty script would let a test go on without its data.
QByteArray fixture(const QString& name) {
  QFile file(QStringLiteral(DM_SOURCE_DIR "/tests/fixtures/billing/%1.sql").arg(name));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("missing fixture " + name.toStdString());
  return file.readAll();
}

// An absent value becomes null rather than 0, so a quote of 0 stays distinct from no quote.
data::Variant optionalReal(const std::optional<double>& value) {
  return value ? data::Variant::real(*value) : data::Variant::null();
}

}  // namespace

std::unique_ptr<Database> billingDatabase(const QStringList& fixtures, test::Backend backend,
                                          const QByteArray& extraSql) {
  // The lambda captures the arguments by reference, so it may only run while this call lasts.
  return std::make_unique<Database>(
      [&](sqlite3* db) {
        erp::createSchema(db);
        // The base script goes first, then the named ones in the caller's order, so a script can
        // build on rows of those before it.
        for (const QString& name : QStringList{QStringLiteral("base")} + fixtures)
          salestest::exec(db, fixture(name));
        if (!extraSql.isEmpty()) salestest::exec(db, extraSql);
      },
      backend);
}

namespace {

// Fills the IN-clause lists and opens a statement with the request's values of the parameters it takes.
void openStatement(data::Query& query, Database& db, const QStringList& sql, const Filters& f,
                   statements::billing::BillingEdition edition) {
  const bool tessal = edition == statements::billing::BillingEdition::Tessal;
  // Both arrays are indexed by f.vendas, which must be 0, 1 or 2: 0 binds "V" and a blank, 1 a
  // blank and "R", 2 both letters.
  static const char* const kVendas[] = {"V", " ", "V"};
  static const char* const kTransferencia[] = {" ", "R", "R"};
  db.fillInClause(2, f.empresas);
  db.fillInClause(5, f.linhas);
  db.fillInClause(4, f.tabelas);
  using data::Variant;
  // Holds more names than one statement may take. EMPRESA and TABELAPRECO are 0/1 switches that go
  // with the lists filled above. SEQUENCIAL_LINHA depends on the edition: with linha = 2 Tessal
  // binds 2 itself, while the other edition ignores linha and binds 1 if linhas has entries, else
  // 0.
  QMap<QString, Variant> values = {
      {"P_CODIGO_REPRESENTANTE", Variant::real(f.agente)},
      {"CODIGO_CLIENTE", Variant::real(f.cliente)},
      {"SEQUENCIAL_PEDIDO", Variant::real(f.pedido)},
      {"CODIGO_PRODUTO", Variant::real(f.produto)},
      {"P_DATA_INICIAL", Variant::date(f.dataInicial)},
      {"P_DATA_FINAL", Variant::date(f.dataFinal)},
      {"CLIENTE_MATRIZ", f.matriz.isEmpty() ? Variant::null() : Variant::text(f.matriz)},
      {"UTILIZA_QUEBRA_MOTIVO", Variant::real(f.quebraMotivo)},
      {"SEQUENCIAL_LINHA", Variant::real(tessal               ? f.linha
                                         : f.linhas.isEmpty() ? 0
                                                              : 1)},
      {"CODIGO_ALMOXARIFADO", Variant::real(f.almoxarifado)},
      {"SEQUENCIAL_REGIAO_VENDA", Variant::real(f.regiao)},
      {"CATEGORIA_SAIDA", Variant::real(f.categoria)},
      {"SEQUENCIAL_TIPO_CLIENTE", Variant::real(f.tipoCliente)},
      {"VENDAS", Variant::text(QString::fromLatin1(kVendas[f.vendas]))},
      {"TRANSFERENCIA", Variant::text(QString::fromLatin1(kTransferencia[f.vendas]))},
      {"EMPRESA", Variant::real(f.empresas.isEmpty() ? 0 : 1)},
      {"TABELAPRECO", Variant::real(f.tabelas.isEmpty() ? 0 : 1)},
      {"FILTRA_MOEDA", Variant::real(f.converter ? 0 : 1)},
      {"CODIGO_MOEDA", Variant::real(f.moeda)},
      {"DATA_COTACAO", f.dataCotacao ? Variant::date(*f.dataCotacao) : Variant::null()},
      {"VALOR_COTACAO", optionalReal(f.valorCotacao)},
      {"LISTA_TABELA_PRECO", Variant::real(f.listaTabelaPreco)},
  };
  // Totals have no defaults, so a statement that takes one the caller left out ends in the throw
  // below.
  for (auto it = f.totaisVendas.begin(); it != f.totaisVendas.end(); ++it)
    values.insert(it.key(), Variant::real(it.value()));

  query.setSql(sql);
  // The parameters are found in the SQL text itself, so just the ones it names are bound.
  for (const QString& name : statements::common::SqlComposer::parameters(sql.join(QLatin1Char('\n')))) {
    // A parameter without an entry stops the test here instead of opening the statement with it
    // unset.
    if (!values.contains(name)) throw std::logic_error("no value for " + name.toStdString());
    query.setValue(name, values.value(name));
  }
  query.open();
}

std::vector<Row> runStatement(Database& db, const QStringList& sql, const Filters& f,
                              statements::billing::BillingEdition edition) {
  data::Query query;
  openStatement(query, db, sql, f, edition);
  std::vector<Row> rows;
  for (query.first(); !query.eof(); query.next()) {
    Row row;
    // Keys are upper-cased so that tests can look columns up whatever case the query reports.
    for (const QString& name : query.fieldNames()) row.insert(name.toUpper(), query.field(name));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

// The edition is used twice, to choose the SQL and to choose how the product line is bound; both
// must agree.
std::vector<Row> run(Database& db, statements::billing::BillingQuery which, const Filters& filters,
                     statements::billing::BillingEdition edition) {
  return runStatement(db, statements::billing::billingStatement(which, edition), filters, edition);
}

namespace {

salestest::Table tableOf(Database& db, const QStringList& sql, const Filters& filters,
                         statements::billing::BillingEdition edition, const data::Query::RowSource& source) {
  data::Query query;
  // The source is set before the statement opens, because opening is what produces the rows.
  // Parameters are bound either way.
  query.setRowSource(source);
  openStatement(query, db, sql, filters, edition);
  return salestest::rowsOf(query);
}

}  // namespace

salestest::Table table(Database& db, statements::billing::BillingQuery which, const Filters& filters,
                       statements::billing::BillingEdition edition, const data::Query::RowSource& source) {
  return tableOf(db, statements::billing::billingStatement(which, edition), filters, edition, source);
}

// Passes an empty row source, so the rows come from the reference SQL.
salestest::Table referenceTable(Database& db, statements::billing::BillingQuery which, const Filters& filters,
                                statements::billing::BillingEdition edition) {
  return tableOf(db, statements::billing::billingReferenceStatement(which, edition), filters, edition, {});
}

// Returns one code per row in the statement's order; an empty list means the check found no
// currency lacking a factor.
QList<double> currenciesWithoutQuote(Database& db, const Filters& filters,
                                     statements::billing::BillingEdition edition) {
  QList<double> codes;
  for (const Row& row :
       runStatement(db, statements::billing::moedasSemCotacaoStatement(edition), filters, edition))
    codes << row.value(QStringLiteral("CODIGO_INDICE")).toDouble();
  return codes;
}

QMap<QString, double> purchaseCosts(Database& db, const QList<double>& empresas, double dataInicial,
                                    double dataFinal) {
  db.fillInClause(2, empresas);
  // Clears the costs of an earlier call, which would otherwise be read back together with this
  // period's.
  db.fillInClause(22, {});
  data::Query step;
  step.setSql(statements::billing::executaCustoStatement());
  step.setValue(QStringLiteral("P_DATA_INICIAL"), data::Variant::date(dataInicial));
  step.setValue(QStringLiteral("P_DATA_FINAL"), data::Variant::date(dataFinal));
  // The step writes its result under key 22 instead of returning rows, hence the separate query
  // that follows.
  step.execSql();
  data::Query written;
  written.setSql({QStringLiteral("SELECT CARACTER, NUMERO FROM NALVO.CLAUSULA_IN WHERE CHAVE = 22")});
  written.open();
  // A product code written twice would keep only the last cost read. Codes are text keys, so "10"
  // sorts before "9".
  QMap<QString, double> costs;
  for (written.first(); !written.eof(); written.next())
    costs.insert(written.asString(QStringLiteral("CARACTER")),
                 written.field(QStringLiteral("NUMERO")).toDouble());
  return costs;
}

}  // namespace billingtest

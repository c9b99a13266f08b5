#pragma once

#include "data/Database.h"
#include "data/Query.h"
#include "data/sqlite/SqliteDriver.h"
#include "routines/ErpExtension.h"
#include "schema/Schema.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace test {

// A small ERP database for the filter panel: two permitted companies and one that is not, a head
// office with a branch, three product lines (one product without orders), an active and an
// inactive warehouse, a cancelled price table, two currencies with a dollar quote of 5.25.
inline constexpr const char* kPanelFixture = R"sql(
INSERT INTO EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (5, 'ALFA LTDA', 'SP'), (7, 'BETA SA', 'RJ'),
  (9, 'GAMA PROIBIDA', 'MG');
INSERT INTO EMPRESAS_PERMITIDAS VALUES (5), (7);
INSERT INTO CONFIG_NALVO VALUES (1, 1, 55, NULL);
INSERT INTO REPRESENTANTE VALUES (10, 'ZECA REPRESENTACOES', 'SP'), (11, 'ANA VENDAS', 'RJ');
INSERT INTO ENTIDADE VALUES (1, 'MATRIZ ALFA COMERCIO'), (2, 'FILIAL ALFA COMERCIO'), (3, 'AVULSO COMERCIO');
INSERT INTO CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, CGC_MATRIZ, ID_ENTIDADE, UF) VALUES
  (100, 'CLIENTE MATRIZ', 'MATRIZ', '11', '11', 1, 'SP'),
  (101, 'CLIENTE FILIAL', 'FILIAL', '12', '11', 2, 'SP'),
  (102, 'CLIENTE AVULSO', 'AVULSO', '30', '31', 3, 'RJ');
INSERT INTO LINHA VALUES (1, 12, 'LINHA DOZE', 'L12'), (2, 15, 'LINHA QUINZE', 'L15'), (3, 20, 'LINHA VINTE', 'L20');
INSERT INTO PRODUTO VALUES (1, '100', 'PRODUTO CEM', 1, 'UN', 1, 1), (2, '200', 'PRODUTO DUZENTOS', 2, 'UN', 1, 2),
  (3, '300', 'PRODUTO TREZENTOS', 3, 'UN', 1, 3), (4, '400', 'PRODUTO SEM PEDIDO', 1, 'UN', 1, 4);
INSERT INTO CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, OPERACAO, ATIVA) VALUES
  (1, 'VENDA', 'V', 1), (2, 'TRANSFERENCIA ANTIGA', 'R', 0);
INSERT INTO PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,
  SEQUENCIAL_CATEGORIA_PEDIDO, DATA_EMISSAO, DATA_FATURAMENTO) VALUES
  (50, 5, 100, 10, 1, 46000, 46001), (51, 7, 101, 11, 1, 46000, 46002);
INSERT INTO ITEM_PEDIDO VALUES (50, 1, 1, 10, 0), (50, 2, 1, 10, 0), (51, 3, 1, 10, 0);
INSERT INTO ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, ATIVO) VALUES (1, 'CENTRAL', 1), (2, 'DESATIVADO', 0);
INSERT INTO NATUREZA_OPERACAO VALUES (5102, 'VENDA DE MERCADORIA'), (6102, 'VENDA FORA DO ESTADO');
INSERT INTO ESTADO VALUES ('SP', 'SAO PAULO'), ('RJ', 'RIO DE JANEIRO');
INSERT INTO CATEGORIA_NOTA_ENTRADA VALUES (1, 'COMPRA'), (2, 'DEVOLUCAO');
INSERT INTO REGIAO_VENDA VALUES (1, 'SUL'), (2, 'NORTE');
INSERT INTO TIPO_CLIENTE VALUES (8, 3, 'VAREJO');
INSERT INTO TABELA_PRECO VALUES (1, 10, 'TABELA A', 0), (2, 11, 'TABELA B', 0), (3, 12, 'CANCELADA', 1);
INSERT INTO INDICE VALUES (1, 'R$', 'REAL'), (2, 'US$', 'DOLAR');
INSERT INTO COTACAO_INDICE VALUES (2, 1, 5.25);
SELECT PKG_NALVO_SET_EMPRESA(5);
)sql";

// The fixture in memory, lent to the module's connection "Data_Base" as the host lends its handle.
class PanelDb {
 public:
  PanelDb() {
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK) throw std::runtime_error("cannot open the database");
    char* message = nullptr;
    if (sqlite3_erp_init(db_, &message, nullptr) != SQLITE_OK) {
      const std::string text = message != nullptr ? message : "erp init failed";
      sqlite3_free(message);
      throw std::runtime_error(text);
    }
    erp::createSchema(db_);
    exec(kPanelFixture);
    database_ = std::make_unique<data::Database>(QStringLiteral("Data_Base"),
                                                 std::make_shared<data::sqlite::SqliteDriver>());
    database_->setHandle(reinterpret_cast<intptr_t>(db_));
  }
  ~PanelDb() {
    database_.reset();
    sqlite3_close(db_);
  }
  PanelDb(const PanelDb&) = delete;
  PanelDb& operator=(const PanelDb&) = delete;

  void exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
      const std::string text = message != nullptr ? message : "";
      sqlite3_free(message);
      throw std::runtime_error(text + " in: " + sql);
    }
  }

  // The rows of the IN-clause table under a key, as texts of the given column, in the order they were
  // written.
  // The list's values in the order they were listed (read past the dialect: the order is SQLite's
  // rowid, which the table's indexes would not keep).
  QStringList clausulaIn(int chave, const QString& column) {
    const QByteArray sql = QStringLiteral("SELECT %1 FROM temp.CLAUSULA_IN WHERE CHAVE = %2 ORDER BY rowid")
                               .arg(column)
                               .arg(chave)
                               .toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db_));
    QStringList values;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      if (sqlite3_column_type(statement, 0) == SQLITE_FLOAT) {
        // A number as the module shows it: 5, not 5.0.
        values << QString::number(sqlite3_column_double(statement, 0), 'g', 15);
      } else {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        values << (text != nullptr ? QString::fromUtf8(text) : QString());
      }
    }
    sqlite3_finalize(statement);
    return values;
  }

 private:
  sqlite3* db_ = nullptr;
  std::unique_ptr<data::Database> database_;
};

}  // namespace test

// A print reads one state of the database while another user writes: an item is changed by another
// connection between the queries of one print, and every figure printed comes from one state.
#include "PdfText.h"
#include "SalesTestDatabase.h"
#include "data/Database.h"
#include "data/postgres/PostgresDriver.h"
#include "data/sqlite/SqliteDriver.h"
#include "forms/TNumEdit.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"
#include "statements/sales/TF_RDemonstrativoResultadoVendaNovo.h"
#include "support/NamedChild.h"
#include "support/ScriptedInteraction.h"
#include "support/WrappedSessions.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <functional>
#include <memory>

namespace {

// A session that calls `afterStatement` after each statement it runs.
class HookedSession final : public test::ForwardingSession {
 public:
  HookedSession(std::unique_ptr<data::Session> inner, std::function<void(const QString&)> afterStatement)
      : ForwardingSession(std::move(inner)), afterStatement_(std::move(afterStatement)) {}
  data::ResultSet execute(const QString& sql, const data::Parameters& params) override {
    data::ResultSet result = ForwardingSession::execute(sql, params);
    afterStatement_(sql);
    return result;
  }

 private:
  std::function<void(const QString&)> afterStatement_;
};

// Another user's connection to the same database, committing one statement.
void writeAsAnotherUser(salestest::SalesTestDatabase& db, test::Backend backend, const char* embeddedSql,
                        const char* serverSql) {
  if (backend == test::Backend::Embedded) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(sqlite3_db_filename(db.handle(), "main"), &other), SQLITE_OK);
    const int rc = sqlite3_exec(other, embeddedSql, nullptr, nullptr, nullptr);
    EXPECT_EQ(rc, SQLITE_OK) << sqlite3_errmsg(other);
    sqlite3_close(other);
    return;
  }
  PGconn* other = PQconnectdb(db.serverUrl().c_str());
  PGresult* result = PQexec(other, serverSql);
  EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(other);
  PQclear(result);
  PQfinish(other);
}

class RunSnapshot : public ::testing::TestWithParam<test::Backend> {
 protected:
  test::ScriptedInteraction seam;
  QTemporaryDir dir;
  // Two sales of product 9 on 10/03 and 11/03/2026: 10 kg for 100 and 20 kg for 200.
  salestest::SalesTestDatabase db{{QStringLiteral("agrupar_data")}, GetParam()};
  TF_RDemonstrativoResultadoVendaNovo window;

  void SetUp() override {
    // Other connections commit while the module reads, as on a server.
    if (GetParam() == test::Backend::Embedded) salestest::exec(db.handle(), "PRAGMA journal_mode = WAL");
    window.show();
    test::child<QPlainTextEdit>(window, "dbeEmpresa")->setPlainText(QStringLiteral("1"));
    test::child<forms::TNumEdit>(window, "dbeAlmoxarifado")->setValue(1);
    window.cxDataInicial->setDate(salestest::day(2026, 3, 1));
    window.cxDataFinal->setDate(salestest::day(2026, 3, 31));
  }

  // Runs `write` once, right after the first statement of the print that reads the billing view.
  void writeAfterTheFirstQuery(std::function<void()> write) {
    data::Database* database = data::Database::find(QStringLiteral("Data_Base"));
    std::shared_ptr<data::Driver> inner;
    if (GetParam() == test::Backend::Embedded) {
      inner = std::make_shared<data::sqlite::SqliteDriver>();
    } else {
      inner = std::make_shared<data::postgres::PostgresDriver>();
    }
    const intptr_t handle = database->handle();
    std::function<void(const QString&)> afterStatement = [write](const QString& sql) mutable {
      if (write && sql.contains(QStringLiteral("V_RELACAO_FATURAMENTO"), Qt::CaseInsensitive))
        std::exchange(write, nullptr)();
    };
    database->setDriver(std::make_shared<test::WrappingDriver>(
        inner, [afterStatement](std::unique_ptr<data::Session> session) -> std::unique_ptr<data::Session> {
          return std::make_unique<HookedSession>(std::move(session), afterStatement);
        }));
    if (handle != 0) database->setHandle(handle);
  }

  QString visualiza() {
    const QString pdf = dir.filePath(QStringLiteral("statement.pdf"));
    QFile::remove(pdf);
    window.rdgTipoRel->setItemIndex(0);
    window.setPdfOutput(pdf);
    window.B_Visualiza->click();
    EXPECT_TRUE(seam.messages.empty()) << (seam.messages.empty() ? "" : qPrintable(seam.messages[0].text));
    return pdfText(pdf);
  }
};

TEST_P(RunSnapshot, EveryFigureOfAPrintComesFromTheStateItsFirstQueryRead) {
  // The first sale's value goes from 100 to 900 once the sales query has read it, before the
  // product summary and the period totals are read.
  writeAfterTheFirstQuery([this] {
    writeAsAnotherUser(db, GetParam(), "UPDATE ITEM_NOTA SET VALOR_PRODUTO_ITEM = 900 WHERE ID_ITEM_NOTA = 1",
                       "UPDATE nalvo_nfe.item_nota SET valor_produto_item = 900 WHERE id_item_nota = 1");
  });
  const QString text = visualiza();
  // Sales of 300 on 30 kg, in the period row and in the product summary alike.
  const QString vendas = pdfLine(text, QStringLiteral("Total Vendas Período:"));
  const QString produtos = pdfLine(text, QStringLiteral("Total Produtos"));
  EXPECT_TRUE(vendas.startsWith(QStringLiteral("Total Vendas Período: 30 30,000 300,000")))
      << qPrintable(vendas);
  EXPECT_TRUE(produtos.startsWith(QStringLiteral("Total Produtos 30 30,000 300,000")))
      << qPrintable(produtos);
  // The write was committed: the next print reads it (gross 1.100) throughout.
  const QString next = visualiza();
  EXPECT_TRUE(pdfLine(next, QStringLiteral("Total Vendas Período:"))
                  .startsWith(QStringLiteral("Total Vendas Período: 30 30,000 1.100,000")));
  EXPECT_TRUE(pdfLine(next, QStringLiteral("Total Produtos"))
                  .startsWith(QStringLiteral("Total Produtos 30 30,000 1.100,000")));
}

DM_INSTANTIATE_ON_EVERY_BACKEND(RunSnapshot);

}  // namespace

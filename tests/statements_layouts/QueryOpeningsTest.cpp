// Every query a print needs is opened once per Visualiza and once per Imprime, before the layout is
// generated, under the hourglass: statements counted as the driver runs them.
#include "BillingTestDatabase.h"
#include "SalesTestDatabase.h"
#include "SalesWindow.h"
#include "data/Database.h"
#include "data/sqlite/SqliteDriver.h"
#include "forms/TNumEdit.h"
#include "statements/billing/BillingQueries.h"
#include "statements/billing/TF_RDemonstrativoResultadoVendaFaturamento.h"
#include "statements/panel/DateEdit.h"
#include "statements/panel/RadioGroup.h"
#include "statements/sales/SalesQueries.h"
#include "statements/sales/TF_RDemonstrativoResultadoVendaNovo.h"
#include "support/NamedChild.h"
#include "support/ScriptedInteraction.h"
#include "support/WrappedSessions.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// How often each statement ran, by its text, and how often the hourglass showed meanwhile.
struct Counts {
  std::map<QString, int> runs;
  std::map<QString, int> underHourglass;
  void clear() {
    runs.clear();
    underHourglass.clear();
  }
};

// A session counting every statement it runs.
class CountingSession final : public test::ForwardingSession {
 public:
  CountingSession(std::unique_ptr<data::Session> inner, std::shared_ptr<Counts> counts)
      : ForwardingSession(std::move(inner)), counts_(std::move(counts)) {}
  data::ResultSet execute(const QString& sql, const data::Parameters& params) override {
    ++counts_->runs[sql];
    if (test::hourglassShown()) ++counts_->underHourglass[sql];
    return ForwardingSession::execute(sql, params);
  }

 private:
  std::shared_ptr<Counts> counts_;
};

// Puts the counting driver under the test database's connection.
std::shared_ptr<Counts> countStatements(salestest::SalesTestDatabase& db) {
  auto counts = std::make_shared<Counts>();
  data::Database* database = data::Database::find(QStringLiteral("Data_Base"));
  database->setDriver(std::make_shared<test::WrappingDriver>(
      std::make_shared<data::sqlite::SqliteDriver>(),
      [counts](std::unique_ptr<data::Session> session) -> std::unique_ptr<data::Session> {
        return std::make_unique<CountingSession>(std::move(session), counts);
      }));
  database->setHandle(reinterpret_cast<intptr_t>(db.handle()));
  return counts;
}

// The statements a query runs: its own, or those its rows are worked out from.
template <typename Window>
using Sources = std::vector<std::pair<data::Query Window::*, QStringList>>;

template <typename Window>
struct Kind {
  const char* name;
  int tipo;
  std::vector<data::Query Window::*> opened;  // each once per print; the others not at all
};

// Clicks Visualiza (to a PDF file) and Imprime (to a PDF printer) for each kind and checks how
// often each of the statement's queries ran, and that the hourglass showed while they ran and not
// after.
template <typename Window>
void expectEachQueryOnce(Window& window, const std::vector<data::Query Window::*>& all,
                         const std::vector<Kind<Window>>& kinds, Counts& counts,
                         test::ScriptedInteraction& seam, const QTemporaryDir& dir,
                         const Sources<Window>& sources = {}) {
  window.setPdfOutput(dir.filePath(QStringLiteral("visualiza.pdf")));
  window.PrintDialog1.setOutputFormat(QPrinter::PdfFormat);
  window.PrintDialog1.setOutputFileName(dir.filePath(QStringLiteral("imprime.pdf")));
  for (const Kind<Window>& kind : kinds) {
    window.rdgTipoRel->setItemIndex(kind.tipo);
    for (QToolButton* button : {window.B_Visualiza, window.B_Imprime}) {
      SCOPED_TRACE(std::string(kind.name) + (button == window.B_Imprime ? ", Imprime" : ", Visualiza"));
      seam.printAnswers.push_back(true);
      counts.clear();
      button->click();
      ASSERT_TRUE(seam.messages.empty()) << qPrintable(seam.messages[0].text);
      EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
      for (data::Query Window::*query : all) {
        const bool expected = std::find(kind.opened.begin(), kind.opened.end(), query) != kind.opened.end();
        const auto source =
            std::find_if(sources.begin(), sources.end(), [&](const auto& s) { return s.first == query; });
        for (const QString& text :
             source != sources.end() ? source->second : QStringList{(window.*query).text()}) {
          EXPECT_EQ(counts.runs[text], expected ? 1 : 0) << qPrintable(text.left(80));
          EXPECT_EQ(counts.underHourglass[text], expected ? 1 : 0) << qPrintable(text.left(80));
        }
      }
    }
  }
}

TEST(QueryOpenings, TheSalesStatementOpensEachQueryOfAPrintOnce) {
  test::ScriptedInteraction seam;
  QTemporaryDir dir;
  salestest::SalesTestDatabase db({QStringLiteral("agrupar_data")});
  const std::shared_ptr<Counts> counts = countStatements(db);
  using W = TF_RDemonstrativoResultadoVendaNovo;
  W window;
  fillSalesWindow(window, salestest::day(2026, 3, 1), salestest::day(2026, 3, 31));
  window.cbAgruparDataFaturramento->setChecked(true);
  const std::vector<data::Query W::*> all = {
      &W::Q_Relatorio,  &W::Q_RelatorioSintetico, &W::Q_RelatorioSinteticoCliente,
      &W::Q_Devolucoes, &W::Q_DevolucaoSintetico, &W::Q_DevolucaoSinteticoCliente,
      &W::Q_Total,      &W::Q_ResumoProduto};
  using statements::sales::SalesSource;
  const QString items = statements::sales::salesSourceStatement(SalesSource::ItensRelatorio).join('\n');
  expectEachQueryOnce<W>(
      window, all,
      {{"analytic", 0, {&W::Q_Relatorio, &W::Q_Devolucoes, &W::Q_Total, &W::Q_ResumoProduto}},
       {"synthetic", 1, {&W::Q_RelatorioSintetico, &W::Q_DevolucaoSintetico}},
       {"by customer", 2, {&W::Q_RelatorioSinteticoCliente, &W::Q_DevolucaoSinteticoCliente}}},
      *counts, seam, dir,
      // The product summary comes from the analytic rows' pass: the items still run once a print.
      {{&W::Q_Relatorio,
        {items, statements::sales::salesSourceStatement(SalesSource::CabecalhoRelatorio).join('\n')}},
       {&W::Q_ResumoProduto, {items}}});
}

// A message of the selection waits for a click: it shows with the arrow, and the hourglass is gone
// once the statement has given up.
TEST(QueryOpenings, AMessageDuringTheQueriesShowsWithTheArrow) {
  test::ScriptedInteraction seam;
  salestest::SalesTestDatabase db({QStringLiteral("agrupar_data")});
  countStatements(db);
  TF_RDemonstrativoResultadoVendaNovo window;
  fillSalesWindow(window, salestest::day(2026, 3, 31), salestest::day(2026, 3, 1));
  window.B_Visualiza->click();
  ASSERT_EQ(seam.messages.size(), 1u);
  EXPECT_EQ(seam.messages[0].text, QStringLiteral("Data Inicial não pode ser maior que Data Final!"));
  EXPECT_FALSE(seam.messages[0].hourglass);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(QueryOpenings, TheBillingStatementOpensEachQueryOfAPrintOnce) {
  test::ScriptedInteraction seam;
  QTemporaryDir dir;
  const auto db = billingtest::billingDatabase({QStringLiteral("vendas"), QStringLiteral("devolucoes")});
  const std::shared_ptr<Counts> counts = countStatements(*db);
  using W = TF_RDemonstrativoResultadoVendaFaturamento;
  W window;
  window.show();
  test::child<QPlainTextEdit>(window, "dbeEmpresa")->setPlainText(QString());
  test::child<forms::TNumEdit>(window, "dbeAlmoxarifado")->setValue(1);
  window.cxDataInicial->setDate(billingtest::day(2026, 3, 1));
  window.cxDataFinal->setDate(billingtest::day(2026, 3, 31));
  const std::vector<data::Query W::*> all = {
      &W::Q_Relatorio,  &W::Q_RelatorioSintetico, &W::Q_RelatorioSinteticoCliente,
      &W::Q_Devolucoes, &W::Q_DevolucaoSintetico, &W::Q_DevolucaoSinteticoCliente,
      &W::Q_Total,      &W::Q_ResumoFaturamento,  &W::Q_RelatorioSomenteResumo};
  expectEachQueryOnce<W>(
      window, all,
      {{"analytic", 0, {&W::Q_Relatorio, &W::Q_Devolucoes, &W::Q_Total}},
       {"synthetic", 1, {&W::Q_RelatorioSintetico, &W::Q_ResumoFaturamento, &W::Q_DevolucaoSintetico}},
       {"by customer", 2, {&W::Q_RelatorioSinteticoCliente, &W::Q_DevolucaoSinteticoCliente}},
       {"line summary", 3, {&W::Q_RelatorioSomenteResumo}}},
      *counts, seam, dir,
      // The analytic rows are worked out from the items and the filter echo.
      {{&W::Q_Relatorio,
        {statements::billing::billingSourceStatement(statements::billing::BillingSource::ItensRelatorio)
             .join('\n'),
         statements::billing::billingSourceStatement(statements::billing::BillingSource::CabecalhoRelatorio)
             .join('\n')}}});
}

}  // namespace

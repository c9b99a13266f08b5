// `demonstrativo render` run as a user runs it, over a copy of a small ERP database.
#include "BillingTestDatabase.h"
#include "PdfText.h"
#include "RenderTool.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Runs one `sintetico` print with `--rows` and then reads the rows file line by line. Each query
// shows up there as a line with its name, a line of column names, its rows and a blank line, so
// the checks below work by offset from the two name lines.
TEST_F(RenderCommand, WritesThePdfAndTheRowsOfEveryQueryTheRunOpened) {
  writeDatabase({QStringLiteral("agrupar_data")});
  const QString pdf = dir.filePath(QStringLiteral("s.pdf"));
  const QString rows = dir.filePath(QStringLiteral("s.csv"));
  // `statement` supplies the report, company and period but no `--almoxarifado`, so the cost
  // warehouse is passed here.
  const CommandRun run =
      render(statement(pdf, {"--type", "sintetico", "--almoxarifado", "1", "--rows", rows}));
  ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
  EXPECT_TRUE(QFile::exists(pdf));
  QFile file(rows);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  // The sales query (one product), then the returns its summary opened (none in the period).
  const qsizetype sales = lines.indexOf(QStringLiteral("Q_RelatorioSintetico"));
  const qsizetype returns = lines.indexOf(QStringLiteral("Q_DevolucaoSintetico"));
  ASSERT_GE(sales, 0);
  // The name is at `sales`, the column names at +1, the single product row at +2 and the blank
  // line at +3, which puts the next query's name at +4. A fixture with a second product sold would
  // move it to +5. These two checks are fatal because the lines below index the list from both
  // positions.
  ASSERT_EQ(returns, sales + 4);
  EXPECT_TRUE(lines[sales + 1].contains(QStringLiteral(",QUANTIDADE_GERAL,")));
  EXPECT_TRUE(lines[sales + 2].contains(QStringLiteral(",LINGUICA,")));
  EXPECT_TRUE(lines[returns + 1].contains(QStringLiteral("DESCRICAO_TIPO")));
  // With no returns in the period, the line after the column names is already the blank one.
  EXPECT_TRUE(lines[returns + 2].isEmpty());
  // `QStringList::contains` compares whole lines, so the `Q_RelatorioSintetico` line does not
  // count as `Q_Relatorio`, the query of the analytic layout.
  EXPECT_FALSE(lines.contains(QStringLiteral("Q_Relatorio")));
}

// Timing the phases prints the same statement; only the time of printing may differ.
TEST_F(RenderCommand, TimingsGoToStderrAndLeaveTheStatementAsItIs) {
  writeDatabase({QStringLiteral("agrupar_data")});
  // The two runs happen at different moments, so the line carrying "Emissão:" is dropped before
  // comparing. Every other line has to match exactly and in the same order.
  const auto statementText = [](const QString& pdf) {
    QStringList lines = pdfText(pdf).split(QLatin1Char('\n'));
    lines.removeIf([](const QString& line) { return line.contains(QStringLiteral("Emissão:")); });
    return lines;
  };
  const QStringList options = {"--type", "analitico", "--agrupar-data", "--almoxarifado", "1"};
  const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
  const QString timed = dir.filePath(QStringLiteral("timed.pdf"));
  const CommandRun untimed = render(statement(plain, options));
  // The output path and `--timings` are the only differences between the two runs, so a difference
  // in the text can be put down to the timing.
  const CommandRun run = render(statement(timed, options + QStringList{"--timings"}));
  ASSERT_EQ(untimed.exitCode, 0) << qPrintable(untimed.err);
  ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
  EXPECT_FALSE(untimed.err.contains(QStringLiteral("timings:")));
  // The multiline option lets ^ and $ match at each line's ends, so the timing line must be whole
  // but may have other stderr output around it.
  EXPECT_TRUE(run.err.contains(
      QRegularExpression(QStringLiteral("^timings: queries \\d+ ms, generation \\d+ ms, pdf \\d+ ms$"),
                         QRegularExpression::MultilineOption)))
      << qPrintable(run.err);
  // Each query the analytic layout opened, and none it did not.
  EXPECT_TRUE(run.err.contains(QRegularExpression(
      QStringLiteral("^timings by query: Q_Relatorio \\d+ ms, Q_Devolucoes \\d+ ms, Q_Total \\d+ ms, "
                     "Q_ResumoProduto \\d+ ms$"),
      QRegularExpression::MultilineOption)))
      << qPrintable(run.err);
  const QStringList text = statementText(timed);
  // Two empty texts would also compare equal, so first make sure that a statement was really
  // printed.
  EXPECT_TRUE(text.join(QLatin1Char('\n')).contains(QStringLiteral("Total Líquido:")));
  EXPECT_EQ(text, statementText(plain));
}

// The billing-based statement through the same command: its own report kinds and currency options,
// and the other statement's filters refused by name.
TEST_F(RenderCommand, PrintsTheBillingStatementWithItsOwnOptions) {
  writeDatabase(*billingtest::billingDatabase({QStringLiteral("vendas"), QStringLiteral("devolucoes")}));
  // Unlike `statement`, this only appends `more`. An option already in the list must not be
  // repeated there, since the tool takes an option once.
  const auto billing = [&](const QString& pdf, const QStringList& more) {
    return QStringList{"--db",           db,  "--report", "faturamento", "--out", pdf,
                       "--almoxarifado", "1", "--de",     "01/03/2026",  "--ate", "31/03/2026"} +
           more;
  };
  // The last two cases differ only in `--cotacao`: without it the quote comes out as 5,00, and
  // with 4.5 the given quote takes its place. The option is written with a decimal point, the
  // header prints it with a comma and two decimals.
  const struct {
    QStringList options;
    const char* expected;  // a line of the printed statement
  } cases[] = {
      {{"--type", "sintetico"}, "Total Geral:"},
      {{"--type", "resumo"}, "(+) Faturamento"},
      {{"--type", "cliente", "--moeda", "1"}, "Total Cliente:"},
      // The header shows the quote of the day of the currency converted into, not the national one's.
      {{"--type", "sintetico", "--converter", "2"}, "Valor Cotação: 5,00"},
      {{"--type", "sintetico", "--converter", "2", "--cotacao", "4.5"}, "Valor Cotação: 4,50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options.join(' ').toStdString());
    const QString pdf = dir.filePath(QStringLiteral("f.pdf"));
    const CommandRun run = render(billing(pdf, c.options));
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("VEN50"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.expected))) << qPrintable(text);
  }
  // `--cfop` is an option the command knows and lists in its help, so the refusal depends on the
  // report chosen, not on the spelling.
  const CommandRun refused = render(billing(dir.filePath(QStringLiteral("x.pdf")), {"--cfop", "5101"}));
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_TRUE(refused.err.contains(QStringLiteral("--cfop is not a filter of this statement")))
      << qPrintable(refused.err);
  const CommandRun sales = render(statement(dir.filePath(QStringLiteral("y.pdf")), {"--type", "resumo"}));
  EXPECT_EQ(sales.exitCode, 1);  // the sales statement has no line-summary-only kind
}

// The customer edition: cost warehouse 1 unless given, one product line, no price tables and no
// line-summary-only kind; nothing to print prints the empty returns-only statement.
TEST_F(RenderCommand, PrintsTheCustomerEditionWithItsOwnOptions) {
  writeDatabase(*billingtest::billingDatabase({QStringLiteral("vendas"), QStringLiteral("custo_compra")}));
  const QString pdf = dir.filePath(QStringLiteral("t.pdf"));
  // `--de` is left out because the cases start on different days; each caller has to add it
  // exactly once.
  const auto edition = [&](const QStringList& more) {
    return QStringList{"--db", db, "--report", "tessal", "--out", pdf, "--ate", "31/03/2026"} + more;
  };
  const struct {
    QStringList options;
    const char* expected;    // in the printed statement
    const char* unexpected;  // not in it
  } printed[] = {
      {{"--de", "01/03/2026"}, "PRESUNTO", nullptr},
      {{"--de", "01/03/2026", "--type", "analitico", "--linha", "10"}, "LINGUICA", "PRESUNTO"},
      {{"--de", "31/03/2026", "--type", "cliente"}, "Demonstrativo de Resultado de Venda", "LINGUICA"},
  };
  for (const auto& c : printed) {
    SCOPED_TRACE(c.options.join(' ').toStdString());
    // The cases share one path, so the previous PDF is removed to keep its text from being read as
    // this run's.
    QFile::remove(pdf);
    const CommandRun run = render(edition(c.options));
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.expected))) << qPrintable(text);
    // A null `unexpected` would become an empty string, which every text contains, and the check
    // would fail.
    if (c.unexpected) {
      EXPECT_FALSE(text.contains(QString::fromUtf8(c.unexpected))) << qPrintable(text);
    }
  }
  // `--linha` is refused in two ways: as a list, 10,20, and as a single line that is not found,
  // 99.
  const struct {
    QStringList options;
    const char* message;
  } refused[] = {
      {{"--tabela-preco", "101"}, "--tabela-preco is not a filter of this statement"},
      {{"--type", "resumo"}, "--type takes analitico|sintetico|cliente"},
      {{"--linha", "10,20"}, "--linha takes one product line for tessal"},
      {{"--linha", "99"}, "A linha informada não foi encontrada!"},
      {{"--almoxarifado", "7"}, "Almoxarifado de Custo Inválido!"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.message);
    // The printed cases above left a PDF at this path; unless it is removed, the check that a
    // refused run writes none would fail.
    QFile::remove(pdf);
    const CommandRun run = render(edition(QStringList{"--de", "01/03/2026"} + c.options));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << qPrintable(run.err);
    EXPECT_FALSE(QFile::exists(pdf));
  }
}

TEST_F(RenderCommand, StopsWithTheWindowsMessage) {
  writeDatabase({QStringLiteral("agrupar_data")});
  const QString pdf = dir.filePath(QStringLiteral("s.pdf"));
  // `--de`, `--ate` and `--empresa` given here replace the common ones inside `statement`. The
  // last two cases pass warehouse 1 so that the dates or the company is what stops them.
  const struct {
    QStringList options;
    const char* message;
  } cases[] = {
      {{"--almoxarifado", "99"}, "Almoxarifado de Custo Inválido!"},
      {{"--almoxarifado", "1", "--de", "31/03/2026", "--ate", "01/03/2026"},
       "Data Inicial não pode ser maior que Data Final!"},
      {{"--almoxarifado", "1", "--empresa", "999"}, "Empresa (999) não cadastrada!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const CommandRun run = render(statement(pdf, c.options));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << qPrintable(run.err);
    // Nothing in this test prints successfully, so a file here could only come from a run that
    // should have stopped.
    EXPECT_FALSE(QFile::exists(pdf));
  }
}

TEST_F(RenderCommand, RejectsBadOptionsAndListsThemAll) {
  // The help is expected on stdout with exit code 0, while refusals are read from stderr with exit
  // code 1.
  const CommandRun help = render({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--db",        "--report",       "--type",          "--out",
                             "--rows",      "--empresa",      "--agente",        "--cliente",
                             "--pedido",    "--linha",        "--produto",       "--almoxarifado",
                             "--cfop",      "--uf",           "--cat-saida",     "--cat-entrada",
                             "--de",        "--ate",          "--categoria",     "--valor",
                             "--quebra",    "--agrupar-data", "--recupera-icms", "--moeda",
                             "--converter", "--cotacao",      "--tabela-preco",  "--sem-quebra-motivo"}) {
    EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;
  }
  // These lists go straight to `render`, because `statement` would fill in the `--db` that the
  // third one leaves out. The first two carry a report and a type that are not accepted.
  for (const QStringList& bad :
       {QStringList{"--db", db, "--report", "velho", "--out", "x.pdf"},
        QStringList{"--db", db, "--report", "novo", "--out", "x.pdf", "--type", "mensal"},
        QStringList{"--report", "novo", "--out", "x.pdf"}}) {
    EXPECT_EQ(render(bad).exitCode, 1) << qPrintable(bad.join(' '));
  }
}

}  // namespace

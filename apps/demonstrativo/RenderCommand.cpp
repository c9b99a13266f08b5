// demonstrativo render: fills a statement request (of the sales result statement, the
// billing-based one or its customer edition) from the options, runs the checks and the print run of Visualiza
// without a window and writes the layout to a PDF file, a workbook of what it prints, or both (and, when
// asked, the rows of every query the run opened as CSV).
#include "CommandOptions.h"
#include "Commands.h"
#include "ConsoleProgress.h"
#include "CsvRows.h"
#include "Interruption.h"
#include "ModuleLocation.h"
#include "OutputFiles.h"

#include "data/DataModule_Library.h"
#include "data/Formats.h"
#include "data/postgres/PostgresDriver.h"
#include "data/postgres/PostgresSession.h"
#include "data/sqlite/SqliteSession.h"
#include "forms/SilentAbort.h"
#include "forms/StatementWorkbookThread.h"
#include "report/Document.h"
#include "report/Generator.h"
#include "report/Progress.h"
#include "report/Render.h"
#include "statements/billing/BillingStatement.h"
#include "statements/billing/layouts/BillingRun.h"
#include "statements/common/RequisicaoInicial.h"
#include "statements/sales/SalesStatement.h"
#include "statements/sales/layouts/SalesRun.h"
#include "ui/Interaction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

using statements::common::StatementRequest;

constexpr int interruptedExitCode = 130;  // as a shell reports a command stopped by Ctrl+C

// Messages go to stderr and are answered Ok: a validation stop becomes exit code 1.
class ConsoleInteraction final : public ui::Interaction {
 public:
  bool messageShown = false;
  int messageBox(QWidget*, ui::Icon, const QString& title, const QString& text, int buttons) override {
    messageShown = true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    return buttons & ui::Ok ? ui::Ok : buttons & ui::Yes ? ui::Yes : buttons;
  }
  QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  bool printDialog(QWidget*, QPrinter&) override { return false; }
  bool printSetupDialog(QWidget*, QPrinter&) override { return false; }
  void setClipboardText(const QString&) override {}
  bool openWithDesktop(const QString&) override { return false; }
  int execDialog(QWidget*) override { return 0; }
  void beep() override {}
};

double number(const QString& option, const QString& value) {
  bool ok = false;
  const double n = value.toDouble(&ok);
  if (!ok)
    throw std::invalid_argument(option.toStdString() + " needs a number, not '" + value.toStdString() + "'");
  return n;
}

int choice(const QString& option, const QString& value, const QStringList& items) {
  const qsizetype index = items.indexOf(value);
  if (index < 0) {
    throw std::invalid_argument(option.toStdString() + " takes " +
                                items.join(QLatin1Char('|')).toStdString());
  }
  return static_cast<int>(index);
}

QString list(const QString& value) {
  return value.split(QLatin1Char(','), Qt::SkipEmptyParts).join(QLatin1Char('\n'));
}

QString date(const QString& option, const QString& value) {
  const std::optional<double> day = data::Formats::parseDate(value);
  if (!day) throw std::invalid_argument(option.toStdString() + " needs a date dd/mm/yyyy");
  return data::Formats::formatDate(std::floor(*day));
}

// The statements the command prints, by their --report names.
enum class Statement { Novo, Faturamento, Tessal };

// The request an option fills, of one statement or another.
struct Target {
  StatementRequest& request;
  Statement statement;
  bool billing() const { return statement != Statement::Novo; }
};

struct Option {
  const char* name;
  const char* value;  // nullptr: a switch
  const char* help;
  std::function<void(Target&, const QString& option, const QString& value)> apply;
};

// The request of a statement that has the option's filter; the statements do not have the same
// filters.
StatementRequest& having(Target& t, const QString& option, bool has) {
  if (!has) throw std::invalid_argument(option.toStdString() + " is not a filter of this statement");
  return t.request;
}

StatementRequest& novo(Target& t, const QString& option) { return having(t, option, !t.billing()); }

// The billing-based statement and its customer edition.
StatementRequest& faturamento(Target& t, const QString& option) { return having(t, option, t.billing()); }

// The billing-based statement alone.
StatementRequest& faturamentoSomente(Target& t, const QString& option) {
  return having(t, option, t.statement == Statement::Faturamento);
}

// The options that fill the request; --db, --report, --out, --xlsx and --rows are read apart.
const std::vector<Option>& windowOptions() {
  static const std::vector<Option> options = {
      {"--type", "analitico|sintetico|cliente|resumo",
       "report type (default sintetico; resumo: faturamento only)",
       [](Target& t, const QString& o, const QString& v) {
         const QStringList types{"analitico", "sintetico", "cliente", "resumo"};
         t.request.tipoRelatorio = choice(o, v, types.mid(0, t.statement == Statement::Faturamento ? 4 : 3));
       }},
      {"--empresa", "1,2", "companies",
       [](Target& t, const QString&, const QString& v) { t.request.empresas = list(v); }},
      {"--agente", "N", "sales agent",
       [](Target& t, const QString& o, const QString& v) { t.request.agente = number(o, v); }},
      {"--cliente", "N", "customer",
       [](Target& t, const QString& o, const QString& v) { t.request.cliente = number(o, v); }},
      {"--pedido", "N", "order",
       [](Target& t, const QString& o, const QString& v) { t.request.pedido = number(o, v); }},
      {"--linha", "10,12", "product lines (tessal: one product line)",
       [](Target& t, const QString& o, const QString& v) {
         if (t.statement != Statement::Tessal) {
           t.request.linhas = list(v);
         } else if (v.contains(QLatin1Char(','))) {
           throw std::invalid_argument(o.toStdString() + " takes one product line for tessal");
         } else {
           t.request.linhaProduto = number(o, v);
         }
       }},
      {"--produto", "N", "product",
       [](Target& t, const QString& o, const QString& v) { t.request.produto = number(o, v); }},
      {"--almoxarifado", "N", "cost warehouse",
       [](Target& t, const QString& o, const QString& v) { t.request.almoxarifado = number(o, v); }},
      {"--cfop", "N", "CFOP (novo)",
       [](Target& t, const QString& o, const QString& v) { novo(t, o).cfop = number(o, v); }},
      {"--uf", "SP", "customer state (novo)",
       [](Target& t, const QString& o, const QString& v) { novo(t, o).uf = v; }},
      {"--cat-saida", "1,2", "exit categories (novo)",
       [](Target& t, const QString& o, const QString& v) { novo(t, o).categoriasSaida = list(v); }},
      {"--cat-entrada", "1,2", "entry categories (novo)",
       [](Target& t, const QString& o, const QString& v) { novo(t, o).categoriasEntrada = list(v); }},
      {"--de", "dd/mm/yyyy", "first day (default today)",
       [](Target& t, const QString& o, const QString& v) { t.request.dataInicial = date(o, v); }},
      {"--ate", "dd/mm/yyyy", "last day (default today)",
       [](Target& t, const QString& o, const QString& v) { t.request.dataFinal = date(o, v); }},
      {"--categoria", "vendas|transferencias|ambos", "operations (default vendas)",
       [](Target& t, const QString& o, const QString& v) {
         t.request.operacoes = choice(o, v, {"vendas", "transferencias", "ambos"});
       }},
      {"--valor", "gerencial|comercial", "value (novo; default gerencial)",
       [](Target& t, const QString& o, const QString& v) {
         novo(t, o).opcaoValor = choice(o, v, {"gerencial", "comercial"});
       }},
      {"--quebra", "cliente|uf|cfop|agente", "analytic break (novo; default cliente)",
       [](Target& t, const QString& o, const QString& v) {
         novo(t, o).formatoQuebra = choice(o, v, {"cliente", "uf", "cfop", "agente"});
       }},
      {"--agrupar-data", nullptr, "group by billing date (novo)",
       [](Target& t, const QString& o, const QString&) { novo(t, o).agruparData = true; }},
      {"--recupera-icms", nullptr, "ICMS recovered, zero ICMS (novo)",
       [](Target& t, const QString& o, const QString&) { novo(t, o).recuperaIcms = true; }},
      {"--moeda", "N", "keep only this currency's items (faturamento, tessal; default the national one)",
       [](Target& t, const QString& o, const QString& v) {
         faturamento(t, o).converter = false;
         t.request.moeda = number(o, v);
       }},
      {"--converter", "N", "convert every item into this currency (faturamento, tessal)",
       [](Target& t, const QString& o, const QString& v) {
         faturamento(t, o).converter = true;
         t.request.moeda = number(o, v);
         // As the window's currency field does on leaving it: the chosen currency's quote of the
         // day fills the quote value, unless a quote was given.
         if (!t.request.cotacaoPorValor)
           t.request.valorCotacao = statements::common::cotacaoDoDia(t.request.moeda).value_or(0);
       }},
      {"--cotacao", "V", "with this quote value instead of the day's quote (faturamento, tessal)",
       [](Target& t, const QString& o, const QString& v) {
         faturamento(t, o).cotacaoPorValor = true;
         t.request.valorCotacao = number(o, v);
       }},
      {"--tabela-preco", "1,2", "price tables (faturamento)",
       [](Target& t, const QString& o, const QString& v) {
         faturamentoSomente(t, o).tabelasPreco = list(v);
       }},
      {"--sem-quebra-motivo", nullptr, "returns not broken by motive (faturamento, tessal)",
       [](Target& t, const QString& o, const QString&) { faturamento(t, o).quebraMotivoDevolucao = false; }},
  };
  return options;
}

QString usage() {
  QString text = QStringLiteral(
      "usage: demonstrativo render --db FILE|URL --report novo|faturamento|tessal [--out FILE.pdf] [--xlsx "
      "FILE.xlsx] [--rows FILE.csv] [--timings] [options]\n"
      "\n"
      "Prints a sales result statement over the ERP database FILE to a PDF, as Visualiza does.\n"
      "  --db FILE|URL                       the ERP database (never created), or a PostgreSQL server's\n"
      "                                      (postgresql://... or service=NAME)\n"
      "  --report novo|faturamento|tessal    the statement: novo, the sales result statement; faturamento, "
      "the billing-based one; tessal, the billing-based one's customer edition (purchase costs of the "
      "period, one product line, no price tables)\n"
      "  --out FILE.pdf                      the PDF to write\n"
      "  --xlsx FILE.xlsx                    the workbook of the same run to write: the statement as printed "
      "and its detail rows flat (sheet Dados); --out, --xlsx or both\n"
      "  --rows FILE.csv                     also write the rows of every query the run opened, one section "
      "per query (text a spreadsheet would run as a formula, such as =A1, written as \"'=A1\")\n"
      "  --timings                           print the time of the queries, the generation and the PDF to "
      "stderr (tessal: also its purchase-cost step, part of the queries), and the time of each query\n");
  for (const Option& o : windowOptions()) {
    const QString left =
        QString::fromLatin1(o.name) + (o.value ? QLatin1Char(' ') + QString::fromLatin1(o.value) : QString());
    text += QStringLiteral("  %1 %2\n").arg(left, -34).arg(QString::fromUtf8(o.help));
  }
  return text;
}

int usageError(const QString& message) {
  std::fprintf(stderr, "demonstrativo render: %s\n%s", qPrintable(message), qPrintable(usage()));
  return 1;
}

// The queries of each statement, in the order their rows are written.
using NamedQueries = std::vector<std::pair<const char*, data::Query*>>;

NamedQueries queriesOf(statements::sales::SalesStatement& w) {
  return {{"Q_Relatorio", &w.Q_Relatorio},
          {"Q_RelatorioSintetico", &w.Q_RelatorioSintetico},
          {"Q_RelatorioSinteticoCliente", &w.Q_RelatorioSinteticoCliente},
          {"Q_Devolucoes", &w.Q_Devolucoes},
          {"Q_DevolucaoSintetico", &w.Q_DevolucaoSintetico},
          {"Q_DevolucaoSinteticoCliente", &w.Q_DevolucaoSinteticoCliente},
          {"Q_Total", &w.Q_Total},
          {"Q_ResumoProduto", &w.Q_ResumoProduto}};
}

NamedQueries queriesOf(statements::billing::BillingStatement& w) {
  return {{"Q_Relatorio", &w.Q_Relatorio},
          {"Q_RelatorioSintetico", &w.Q_RelatorioSintetico},
          {"Q_RelatorioSinteticoCliente", &w.Q_RelatorioSinteticoCliente},
          {"Q_RelatorioSomenteResumo", &w.Q_RelatorioSomenteResumo},
          {"Q_Devolucoes", &w.Q_Devolucoes},
          {"Q_DevolucaoSintetico", &w.Q_DevolucaoSintetico},
          {"Q_DevolucaoSinteticoCliente", &w.Q_DevolucaoSinteticoCliente},
          {"Q_Total", &w.Q_Total},
          {"Q_ResumoFaturamento", &w.Q_ResumoFaturamento}};
}

void writeRows(const NamedQueries& queries, OutputFile& file) {
  QString out;
  for (const auto& [name, query] : queries) {
    if (!query->active()) continue;
    // The whole result, not what the analytic layout left filtered to its last billing date.
    query->setFiltered(false);
    out += QString::fromLatin1(name) + QLatin1Char('\n') + queryRowsCsv(*query) + QLatin1Char('\n');
  }
  file.write(out.toUtf8());
}

using ChosenOptions = std::vector<std::pair<const Option*, QString>>;

// The time of each of the statement's queries the run opened, on one line: where the queries' time
// goes (the rest of it is the checks and the window's own lookups).
void printQueryTimes(const NamedQueries& queries) {
  std::string line;
  for (const auto& [name, query] : queries) {
    if (!query->active()) continue;
    line += (line.empty() ? "timings by query: " : ", ") + std::string(name) + ' ' +
            std::to_string(query->openDuration().count()) + " ms";
  }
  if (!line.empty()) std::fprintf(stderr, "%s\n", line.c_str());
}

// Fills the statement's request, runs the checks and the print run of Visualiza, writes the PDF,
// the workbook and the rows beside their targets (those asked for: paths may be empty), timing the
// queries (with the checks), the layout's generation, the PDF writing and the wait for the workbook
// (made on a second thread from the generation's bands), showing its progress; 1 when anything stopped it,
// and report::Cancelled out of it on Ctrl+C. The targets are replaced only by the caller, once all are
// complete.
template <typename Run, typename Printed>
int renderStatement(Printed& statement, Statement which, const ChosenOptions& chosen, const QString& out,
                    const QString& xlsx, OutputFile* rows, bool timings, const ConsoleInteraction& console) {
  // As the window opens: today's dates and the current company, as a user sees them; the customer
  // edition's window starts with cost warehouse 1.
  StatementRequest request = statements::common::requisicaoInicial(which != Statement::Novo);
  if (which == Statement::Tessal) request.almoxarifado = 1;
  Target target{request, which};
  for (const auto& [option, value] : chosen) option->apply(target, QString::fromLatin1(option->name), value);
  const statements::common::Notify notify = [](const statements::common::Message& message) {
    ui::messageBox(nullptr, message.icon, message.title, message.text);
  };
  ConsoleProgress progress;
  QElapsedTimer clock;
  clock.start();
  try {
    progress.queriesRunning();
    const std::unique_ptr<Run> run = statements::common::abreExecucao<Run>(statement, request, notify);
    const qint64 queries = clock.restart();
    run->report().progress = &progress;
    // The workbook takes its rows from the same generation as the pages.
    std::optional<forms::StatementWorkbookThread> workbook;
    if (!xlsx.isEmpty()) workbook.emplace(run->report(), xlsx);
    const report::Document document = report::generate(run->report());
    if (workbook) workbook->pagesDone();  // written on its thread while the PDF is
    const qint64 generation = clock.restart();
    if (!out.isEmpty())
      report::writePdf(document, out, [&progress](int page, int pageCount) {
        return progress.pageWritten(page, pageCount);
      });
    const qint64 pdf = clock.restart();
    if (workbook) workbook->finish();
    if (timings) {
      std::fprintf(stderr, "timings: queries %lld ms, generation %lld ms, pdf %lld ms",
                   static_cast<long long>(queries), static_cast<long long>(generation),
                   static_cast<long long>(pdf));
      if (workbook) std::fprintf(stderr, ", xlsx %lld ms", static_cast<long long>(clock.elapsed()));
      if constexpr (requires { statement.duracaoCustoMs(); }) {
        if (which == Statement::Tessal)
          std::fprintf(stderr, " (purchase costs %lld ms of the queries)",
                       static_cast<long long>(statement.duracaoCustoMs()));
      }
      std::fputc('\n', stderr);
      printQueryTimes(queriesOf(statement));
    }
  } catch (const forms::SilentAbort&) {
    // A check stopped the run; its message is on stderr already.
    return 1;
  }
  const bool printed = !console.messageShown && (out.isEmpty() || QFileInfo(out).size() > 0) &&
                       (xlsx.isEmpty() || QFileInfo(xlsx).size() > 0);
  if (printed && rows) writeRows(queriesOf(statement), *rows);
  return printed ? 0 : 1;
}

}  // namespace

int runRender(const QStringList& args) {
  QString db, reportName, out, xlsx, rows;
  bool timings = false;
  ChosenOptions chosen;
  command_options::GivenOptions given;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
      std::fputs(qPrintable(usage()), stdout);
      return 0;
    }
    if (arg == QLatin1String("--timings")) {
      timings = true;
      given.emplace_back(arg, QString());
      continue;
    }
    QString* own = arg == QLatin1String("--db")       ? &db
                   : arg == QLatin1String("--report") ? &reportName
                   : arg == QLatin1String("--out")    ? &out
                   : arg == QLatin1String("--xlsx")   ? &xlsx
                   : arg == QLatin1String("--rows")   ? &rows
                                                      : nullptr;
    const Option* option = nullptr;
    for (const Option& o : windowOptions())
      if (arg == QLatin1String(o.name)) option = &o;
    if (own == nullptr && option == nullptr) return usageError("unknown option " + arg);
    QString value;
    if (own != nullptr || option->value != nullptr) {
      if (i + 1 >= args.size()) return usageError("missing value after " + arg);
      value = args[++i];
    }
    given.emplace_back(arg, value);
    if (own != nullptr) {
      *own = value;
    } else {
      chosen.emplace_back(option, value);
    }
  }
  if (db.isEmpty()) return usageError("--db FILE|URL is required");
  const QStringList reports{"novo", "faturamento", "tessal"};
  if (!reports.contains(reportName)) return usageError("--report novo|faturamento|tessal is required");
  const auto which = static_cast<Statement>(reports.indexOf(reportName));
  if (out.isEmpty() && xlsx.isEmpty()) return usageError("--out FILE.pdf or --xlsx FILE.xlsx is required");
  if (!data::postgres::PostgresDriver::isServerName(db) && !QFileInfo(db).isFile())
    return usageError("no database file " + db);
  // Every file is checked before anything is read or written: a mistyped path must not cost the
  // database, the other output or a device.
  std::optional<OutputFile> pdf, workbook, csv;
  if (!out.isEmpty()) pdf.emplace(QStringLiteral("--out"), out);
  if (!xlsx.isEmpty()) workbook.emplace(QStringLiteral("--xlsx"), xlsx);
  if (!rows.isEmpty()) csv.emplace(QStringLiteral("--rows"), rows);
  try {
    command_options::checkRenderOptions(given);
    if (pdf)
      pdf->check(
          {{QStringLiteral("--db"), db}, {QStringLiteral("--xlsx"), xlsx}, {QStringLiteral("--rows"), rows}});
    if (workbook) workbook->check({{QStringLiteral("--db"), db}, {QStringLiteral("--rows"), rows}});
    if (csv) csv->check({{QStringLiteral("--db"), db}});
  } catch (const std::invalid_argument& error) {
    return usageError(QString::fromUtf8(error.what()) + QStringLiteral("; nothing was written"));
  }

  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "demonstrativo";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  ConsoleInteraction console;
  ui::setInteraction(&console);

  // The module's own connection over the file, with its after-connect steps.
  data::TDataModule_Library module;
  module.Database1.setParams(toolConnectionParameters(db));
  std::vector<OutputFile*> outputs;
  for (std::optional<OutputFile>* file : {&pdf, &workbook, &csv})
    if (*file) outputs.push_back(&**file);
  int code = 1;
  try {
    command_options::checkRenderCodesExist(given);
    const QString pdfAside = pdf ? pdf->beginWriting() : QString();
    const QString xlsxAside = workbook ? workbook->beginWriting() : QString();
    OutputFile* const rowsFile = csv ? &*csv : nullptr;
    if (rowsFile) rowsFile->beginWriting();
    Interruption interruption;
    const auto* session = dynamic_cast<const data::sqlite::SqliteSession*>(&module.Database1.session());
    interruption.alsoStop(session != nullptr ? session->handle() : nullptr);
    const auto* serverSession =
        dynamic_cast<const data::postgres::PostgresSession*>(&module.Database1.session());
    interruption.alsoCancel(serverSession != nullptr ? serverSession->cancelRequest() : nullptr);
    if (which == Statement::Novo) {
      statements::sales::SalesStatement statement;
      code = renderStatement<statements::sales::layouts::SalesRun>(statement, which, chosen, pdfAside,
                                                                   xlsxAside, rowsFile, timings, console);
    } else {
      statements::billing::BillingStatement statement(which == Statement::Tessal
                                                          ? statements::billing::BillingEdition::Tessal
                                                          : statements::billing::BillingEdition::Faturamento);
      code = renderStatement<statements::billing::layouts::BillingRun>(statement, which, chosen, pdfAside,
                                                                       xlsxAside, rowsFile, timings, console);
    }
    // A Ctrl+C after the last page still keeps the earlier files.
    if (code == 0 && Interruption::requested()) throw report::Cancelled();
    if (code == 0) commitAll(outputs);
  } catch (const report::Cancelled&) {
    code = interruptedExitCode;
  } catch (const std::exception& error) {
    // A query stopped by Ctrl+C fails as interrupted: the interruption is the news, not its error.
    if (!Interruption::requested()) std::fprintf(stderr, "demonstrativo render: %s\n", error.what());
    code = 1;
  }
  if (code != 0 && Interruption::requested()) {
    std::fprintf(stderr, "demonstrativo render: interrupted\n");
    code = interruptedExitCode;
  }
  if (code != 0) std::fprintf(stderr, "demonstrativo render: %s\n", qPrintable(whatWasWritten(outputs)));
  ui::setInteraction(nullptr);
  return code;
}
